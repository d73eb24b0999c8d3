// Test helper: pictures made in memory for drawing tests.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

// A picture with soft, half-transparent edges, so that scaling and blending show in its pixels.
inline std::shared_ptr<tk::Texture2D> softPicture(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            const Uint8 alpha = Uint8(std::min(255, 60 + edge * 40));
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = SDL_MapRGBA(
                surface->format, Uint8(x * 255 / w), Uint8(y * 255 / h), Uint8((x + y) % 256), alpha);
        }
    auto texture = tk::Texture2D::createFromSurface(tk::TextureCache::getInstance().getRenderer(), surface);
    SDL_FreeSurface(surface);
    return texture;
}
