// The frames of an atlas picture, each kept compressed on its own and unpacked into a texture of its own when
// a sprite shows it: a screen shows few of an atlas's frames, and the whole picture is some 15 MB of pixels.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace tk {

class Texture2D;

class PackedFrames {
  public:
    // Packs the regions (stored pixel rectangles; any part outside the picture reads as transparent) of the
    // picture in the file at `path`; null when it is missing or not a decodable image. Any thread. An 8-bit
    // RGBA PNG is read a row at a time, holding only the rows of the regions not yet packed (a band of an
    // atlas's frames, not its whole picture); any other picture is decoded whole first.
    static std::shared_ptr<PackedFrames> packFile(const std::string& path,
                                                  const std::vector<SDL_Rect>& regions);

    size_t size() const { return frames_.size(); }
    const SDL_Rect& region(size_t index) const { return frames_[index].region; }
    // A new texture of region `index` (ARGB, what SDL's software renderer draws fastest); null when the
    // renderer refuses it.
    std::shared_ptr<Texture2D> unpack(SDL_Renderer* renderer, size_t index) const;

    struct Frame {
        SDL_Rect region;
        std::vector<uint8_t> packed;  // zlib of the region's ARGB pixels, row after row
    };

  private:
    explicit PackedFrames(std::vector<Frame> frames) : frames_(std::move(frames)) {}
    std::vector<Frame> frames_;
};

}  // namespace tk
