// Textures by file: loaded once through the resource search path and shared by every sprite. Textures
// belong to the SDL renderer they were made for; attaching another renderer empties the cache.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

struct SDL_Renderer;

namespace tk {

class TextureCache {
  public:
    static TextureCache& getInstance();

    void setRenderer(SDL_Renderer* renderer);
    SDL_Renderer* getRenderer() const { return renderer_; }

    // The texture of a package (or absolute) file; null when it is missing or not an image.
    std::shared_ptr<Texture2D> addImage(const std::string& file);
    // A cached texture, or null; does not load.
    std::shared_ptr<Texture2D> getTextureForKey(const std::string& file) const;
    void removeTextureForKey(const std::string& file);
    // Drops the textures no sprite, frame or label holds any more.
    void removeUnusedTextures();
    void removeAllTextures();

  private:
    TextureCache() = default;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;  // by full path
};

}  // namespace tk
