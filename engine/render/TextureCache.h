// Textures by file: loaded once through the resource search path and shared by every sprite. Textures
// belong to the SDL renderer they were made for; attaching another renderer empties the cache. Pictures
// needed soon can be decoded ahead on worker threads; the texture is still made on the calling thread,
// since SDL renderers are not thread-safe.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>

#include "engine/render/ImageDecoding.h"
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
    // Drops every texture and every decode ahead.
    void removeAllTextures();

    // Starts decoding `file` on a worker thread, so that its addImage later takes the picture without
    // reading the file. Nothing for a file that is cached, already being decoded or missing.
    void decodeAhead(const std::string& file);
    // Makes the textures of the decodes ahead that have finished, without waiting for the others; addImage
    // then only hands them out.
    void makeTexturesAhead();
    // Makes, where the renderer can, the textures that the pictures being decoded ahead will fill (see
    // Texture2D::createToFill). SDL fills a new texture with zeros, briefly taking its size: best done while
    // the pictures are still being decoded, on a frame after the first, since it takes some milliseconds.
    void makeTexturesToFill();
    // Forgets the pictures decoded ahead that no addImage has taken (waiting for those still running).
    void discardDecodesAhead();
    bool isDecodingAhead(const std::string& file) const;

  private:
    TextureCache() = default;
    SDL_Renderer* renderer_ = nullptr;
    // A picture decoded ahead: its pixels while they are being decoded (with its size when it is an RGB(A)
    // PNG, and the texture made for them beforehand), then (once made) its texture.
    struct Ahead {
        std::future<SurfacePtr> pixels;
        int width = 0, height = 0;
        bool alpha = false;
        std::shared_ptr<Texture2D> toFill;
        std::shared_ptr<Texture2D> texture;
    };
    // The texture of a picture decoded ahead, waiting for its decoding if need be; null when it is not one.
    std::shared_ptr<Texture2D> textureOf(Ahead& ahead);

    std::map<std::string, std::shared_ptr<Texture2D>> textures_;  // by full path
    std::map<std::string, Ahead> ahead_;                          // by full path; not yet in textures_
};

}  // namespace tk
