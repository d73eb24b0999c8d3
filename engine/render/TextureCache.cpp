// Texture cache keyed by the resolved full path.
#include "engine/render/TextureCache.h"

#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"

namespace tk {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

void TextureCache::setRenderer(SDL_Renderer* renderer) {
    if (renderer != renderer_) textures_.clear();
    renderer_ = renderer;
}

std::shared_ptr<Texture2D> TextureCache::addImage(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        warnOnce("the image '" + file + "' is missing");
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    auto texture = Texture2D::createFromFile(renderer_, path);
    if (texture) {
        textures_[path] = texture;
    } else if (renderer_) {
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
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace tk
