// Texture cache keyed by the resolved full path.
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <chrono>
#include <system_error>

#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"

namespace tk {

// Keeps two maps keyed by resolved full path: textures_ holds the textures handed out, ahead_ the
// pictures still on their way. An ahead_ entry starts in decodeAhead as a future on a worker
// thread, may be given a texture to fill by makeTexturesToFill, and turns into a finished texture
// in textureOf, called from makeTexturesAhead or addImage. addImage then moves the result into
// textures_. Only the decoding runs on workers; the maps have no lock, so the methods belong on
// one thread.
TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

void TextureCache::setRenderer(SDL_Renderer* renderer) {
    if (renderer != renderer_) {
        textures_.clear();
        // Pixels still decoding stay; textures made ahead belong to the old renderer.
        std::erase_if(ahead_, [](const auto& entry) { return entry.second.texture != nullptr; });
        // The recorded size stays, so makeTexturesToFill can prepare another texture with the new
        // renderer.
        for (auto& [path, ahead] : ahead_) ahead.toFill.reset();
    }
    renderer_ = renderer;
}

std::shared_ptr<Texture2D> TextureCache::addImage(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        warnOnce("the image '" + file + "' is missing");
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    std::shared_ptr<Texture2D> texture;
    // The entry leaves ahead_ whatever comes of it: a failed decode gives null here, and the next
    // addImage reads the file itself.
    if (auto ahead = ahead_.extract(path)) {
        texture = textureOf(ahead.mapped());
    } else {
        texture = Texture2D::createFromFile(renderer_, path);
    }
    if (texture) {
        textures_[path] = texture;
    } else if (renderer_) {
        // Without a renderer no texture can be expected, so only a failure with one is reported.
        warnOnce("the image '" + path + "' cannot be read");
    }
    return texture;
}

std::shared_ptr<Texture2D> TextureCache::getTextureForKey(const std::string& file) const {
    auto it = textures_.find(FileUtils::getInstance()->fullPathForFilename(file));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& file) {
    textures_.erase(FileUtils::getInstance()->fullPathForFilename(file));
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 means that the map holds the last reference.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    discardDecodesAhead();
}

void TextureCache::decodeAhead(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty() || textures_.count(path) || ahead_.count(path)) return;
    Ahead& ahead = ahead_[path];
    // A width of 0 marks the size as unknown, and makeTexturesToFill skips such entries.
    if (!plainPngSize(path, ahead.width, ahead.height, ahead.alpha)) ahead.width = ahead.height = 0;
    try {
        // A deferred task would never report ready to makeTexturesAhead, hence the explicit async
        // policy. The path is captured by copy because the worker outlives this call.
        ahead.pixels = std::async(std::launch::async, [path] {
            SurfacePtr pixels = decodeImageFile(path);
            SDL_TLSCleanup();  // a failed decode leaves SDL's error text in this thread's own storage
            return pixels;
        });
    } catch (const std::system_error&) {
        // No thread to be had: addImage decodes the file itself.
        ahead_.erase(path);
    }
}

std::shared_ptr<Texture2D> TextureCache::textureOf(Ahead& ahead) {
    // get() waits for the worker and leaves the future invalid, so the pixels are taken only once.
    if (!ahead.texture && ahead.pixels.valid())
        ahead.texture = Texture2D::fillOrCreate(renderer_, std::move(ahead.toFill), ahead.pixels.get());
    return ahead.texture;
}

void TextureCache::makeTexturesAhead() {
    if (!renderer_) return;
    for (auto& [path, ahead] : ahead_) {
        // wait_for needs a valid future, so valid() is tested first; the zero timeout merely
        // polls.
        if (ahead.pixels.valid() &&
            ahead.pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            textureOf(ahead);
    }
}

void TextureCache::makeTexturesToFill() {
    for (auto& [path, ahead] : ahead_) {
        if (!ahead.texture && !ahead.toFill && ahead.width > 0)
            ahead.toFill = Texture2D::createToFill(renderer_, ahead.width, ahead.height, ahead.alpha);
    }
}

void TextureCache::discardDecodesAhead() { ahead_.clear(); }

bool TextureCache::isDecodingAhead(const std::string& file) const {
    return ahead_.count(FileUtils::getInstance()->fullPathForFilename(file)) > 0;
}

}  // namespace tk
