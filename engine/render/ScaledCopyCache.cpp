// Scaled copies: made by SDL's own scaled copy of the whole region (so they sample the texture exactly as
// an uncut scaled draw does), dropped when unused or when room is needed, oldest first.
#include "engine/render/ScaledCopyCache.h"

#include "engine/render/Texture2D.h"

namespace tk {

long long ScaledCopyCache::pixelsOf(const Copy& copy) {
    return (long long)copy.texture->pixelsWide() * copy.texture->pixelsHigh();
}

SDL_Texture* ScaledCopyCache::copyOf(SDL_Renderer* sdl, const Texture2D& texture, const SDL_Rect& source,
                                     int width, int height) {
    if (!keeps(width, height)) return nullptr;
    const Key key{texture.serial(), source.x, source.y, source.w, source.h, width, height};
    if (auto kept = copies_.find(key); kept != copies_.end()) {
        kept->second.lastUsed = frame_;
        return kept->second.texture->sdlTexture();
    }
    makeRoomFor((long long)width * height);
    std::shared_ptr<Texture2D> copy = Texture2D::createTarget(sdl, width, height);
    if (!copy) return nullptr;
    SDL_Texture* from = texture.sdlTexture();
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(from, &blend);
    // Every pixel of the copy is written as it is in the texture: no tint, no blending.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    const bool made =
        SDL_SetRenderTarget(sdl, copy->sdlTexture()) == 0 && SDL_RenderCopy(sdl, from, &source, nullptr) == 0;
    SDL_SetRenderTarget(sdl, previous);
    SDL_SetTextureBlendMode(from, blend);
    if (!made) return nullptr;
    SDL_SetTextureBlendMode(copy->sdlTexture(), blend);
    pixels_ += (long long)width * height;
    return copies_.emplace(key, Copy{std::move(copy), frame_}).first->second.texture->sdlTexture();
}

void ScaledCopyCache::makeRoomFor(long long pixels) {
    while (!copies_.empty() && pixels_ + pixels > MAX_PIXELS) {
        auto oldest = copies_.begin();
        for (auto it = copies_.begin(); it != copies_.end(); ++it)
            if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        pixels_ -= pixelsOf(oldest->second);
        copies_.erase(oldest);
    }
}

void ScaledCopyCache::nextFrame() {
    ++frame_;
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (frame_ - it->second.lastUsed <= FRAMES_KEPT) {
            ++it;
            continue;
        }
        pixels_ -= pixelsOf(it->second);
        it = copies_.erase(it);
    }
}

}  // namespace tk
