// Texture creation over SDL_Renderer, from decoded images or surfaces.
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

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
    return createFromPixels(renderer, decodeImageFile(path));
}

std::shared_ptr<Texture2D> Texture2D::createFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    return std::shared_ptr<Texture2D>(new Texture2D(texture, surface->w, surface->h));
}

namespace {

// Rows copied at a time by createFromPixels: 256 KiB of a 2048-pixel-wide atlas.
constexpr int kRowsPerBand = 32;

// Hands the whole pages within [begin, end) back to the system; they read as zeros if touched again.
void releasePages(Uint8* begin, Uint8* end) {
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::createFromPixels(SDL_Renderer* renderer, SurfacePtr pixels) {
    if (!renderer || !pixels) return nullptr;
    SDL_Surface* surface = pixels.get();
    SDL_RendererInfo info;
    const bool direct = SDL_GetRendererInfo(renderer, &info) == 0 &&
                        SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !SDL_MUSTLOCK(surface) &&
                        !(surface->flags & SDL_PREALLOC) &&
                        std::find(info.texture_formats, info.texture_formats + info.num_texture_formats,
                                  surface->format->format) != info.texture_formats + info.num_texture_formats;
    // Any other format is converted by SDL, which needs the whole picture.
    if (!direct) return createFromSurface(renderer, surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, surface->format->format, SDL_TEXTUREACCESS_STATIC,
                                             surface->w, surface->h);
    if (!texture) return nullptr;
    auto* rows = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < surface->h; y += kRowsPerBand) {
        const int band = std::min(kRowsPerBand, surface->h - y);
        const SDL_Rect area{0, y, surface->w, band};
        Uint8* first = rows + std::ptrdiff_t(y) * surface->pitch;
        if (SDL_UpdateTexture(texture, &area, first, surface->pitch) != 0) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        releasePages(first, first + std::ptrdiff_t(band) * surface->pitch);
    }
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
