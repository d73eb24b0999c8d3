// A GPU/software texture owned by one SDL renderer: loaded from an image file or an SDL surface, or made as
// a render target; knows its pixel size and whether it tiles (repeat wrap) when drawn over a larger rect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Types.h"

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

    // Tiled sprites repeat this texture instead of stretching it.
    void setRepeat(bool repeat) { repeat_ = repeat; }
    bool isRepeat() const { return repeat_; }

  private:
    Texture2D(SDL_Texture* texture, int width, int height);
    SDL_Texture* texture_;
    int width_, height_;
    uint64_t serial_;
    bool repeat_ = false;
};

}  // namespace tk
