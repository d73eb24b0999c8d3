// A GPU/software texture owned by one SDL renderer: loaded from an image file or an SDL surface, or made as
// a render target; knows its pixel size and whether it tiles (repeat wrap) when drawn over a larger rect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/render/ImageDecoding.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tk {

class Texture2D {
  public:
    // Null when the file is missing or not a decodable image.
    static std::shared_ptr<Texture2D> createFromFile(SDL_Renderer* renderer, const std::string& path);
    // Null when the surface is null or the renderer refuses it. The surface stays the caller's.
    static std::shared_ptr<Texture2D> createFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // A texture for a picture of `width` x `height` RGBA32 (or, without `alpha`, RGB24) pixels still to be
    // decoded, to be filled by fillOrCreate. Only on SDL's software renderer, which keeps textures in this
    // process (null elsewhere): SDL fills a new texture with zeros, and those pages go back to the system at
    // once, so that the texture takes no memory until its pixels come.
    static std::shared_ptr<Texture2D> createToFill(SDL_Renderer* renderer, int width, int height,
                                                   bool alpha = true);
    // `toFill` holding `pixels` when they are RGBA32 (RGB24 for a texture without alpha) of its size,
    // copied (as ARGB, what the software renderer draws fastest, or RGB888, what it makes of RGB24) a band
    // of rows at a time with each copied band handed back to the system (the picture and its texture never
    // both take their whole size); otherwise a texture made from the pixels. Null when the pixels are.
    static std::shared_ptr<Texture2D> fillOrCreate(SDL_Renderer* renderer, std::shared_ptr<Texture2D> toFill,
                                                   SurfacePtr pixels);
    // An RGBA texture that can be drawn into (render texture); null when the renderer has no targets.
    static std::shared_ptr<Texture2D> createTarget(SDL_Renderer* renderer, int width, int height);
    // An ARGB texture whose pixels are replaced from memory each time (SDL_UpdateTexture); null on failure.
    static std::shared_ptr<Texture2D> createStreaming(SDL_Renderer* renderer, int width, int height);

    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    SDL_Texture* sdlTexture() const { return texture_; }
    // Unique among the textures of a run: tells a new texture from a freed one at the same address.
    uint64_t serial() const { return serial_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {float(width_), float(height_)}; }

    // Whether the pixels may change after the texture is made: render targets and textures replaced from
    // memory do; pictures (also those filled after they were made) never.
    bool pixelsChange() const { return pixelsChange_; }

    // Tiled sprites repeat this texture instead of stretching it.
    void setRepeat(bool repeat) { repeat_ = repeat; }
    bool isRepeat() const { return repeat_; }

  private:
    Texture2D(SDL_Texture* texture, int width, int height, bool pixelsChange = false);
    SDL_Texture* texture_;
    int width_, height_;
    uint64_t serial_;
    bool pixelsChange_;
    bool repeat_ = false;
};

}  // namespace tk
