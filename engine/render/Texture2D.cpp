// Texture creation over SDL_Renderer, from decoded images or surfaces.
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <atomic>

#include "engine/render/ImageDecoding.h"

namespace tk {

namespace {
std::atomic<uint64_t> nextTextureSerial{1};
}

Texture2D::Texture2D(SDL_Texture* texture, int width, int height)
    : texture_(texture), width_(width), height_(height), serial_(nextTextureSerial++) {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
}

Texture2D::~Texture2D() { SDL_DestroyTexture(texture_); }

std::shared_ptr<Texture2D> Texture2D::createFromFile(SDL_Renderer* renderer, const std::string& path) {
    return createFromSurface(renderer, decodeImageFile(path).get());
}

std::shared_ptr<Texture2D> Texture2D::createFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    return std::shared_ptr<Texture2D>(new Texture2D(texture, surface->w, surface->h));
}

namespace {

SDL_Texture* createArgb(SDL_Renderer* renderer, int access, int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height);
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::createTarget(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture = createArgb(renderer, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return nullptr;
    return std::shared_ptr<Texture2D>(new Texture2D(texture, width, height));
}

std::shared_ptr<Texture2D> Texture2D::createStreaming(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture = createArgb(renderer, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return nullptr;
    return std::shared_ptr<Texture2D>(new Texture2D(texture, width, height));
}

}  // namespace tk
