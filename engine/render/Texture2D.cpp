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

// What SDL's software renderer draws into (its window surface, render targets): it blends ARGB onto ARGB in
// a fast loop and every other layout (PNGs decode as RGBA) in a generic one, about 2.5 times slower.
constexpr Uint32 DRAWING_FORMAT = SDL_PIXELFORMAT_ARGB8888;
// What SDL makes of an RGB24 picture (a PNG without alpha) on the software renderer.
constexpr Uint32 OPAQUE_FORMAT = SDL_PIXELFORMAT_RGB888;

// The layout a picture's pixels must have to fill a texture of `format` a band at a time.
Uint32 fillingLayout(Uint32 format) {
    return format == OPAQUE_FORMAT ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
}

bool keepsTexturesInProcess(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

Texture2D::Texture2D(SDL_Texture* texture, int width, int height, bool pixelsChange)
    : texture_(texture),
      width_(width),
      height_(height),
      serial_(nextTextureSerial++),
      pixelsChange_(pixelsChange) {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
}

Texture2D::~Texture2D() { SDL_DestroyTexture(texture_); }

std::shared_ptr<Texture2D> Texture2D::createFromFile(SDL_Renderer* renderer, const std::string& path) {
    int width = 0, height = 0;
    bool alpha = false;
    auto toFill =
        plainPngSize(path, width, height, alpha) ? createToFill(renderer, width, height, alpha) : nullptr;
    return fillOrCreate(renderer, std::move(toFill), decodeImageFile(path));
}

std::shared_ptr<Texture2D> Texture2D::createFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    // On the software renderer, pictures with alpha are kept in the drawing format.
    SurfacePtr converted;
    if (surface->format->Amask && surface->format->format != DRAWING_FORMAT &&
        keepsTexturesInProcess(renderer)) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, DRAWING_FORMAT, 0));
        if (!converted) return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted ? converted.get() : surface);
    if (!texture) return nullptr;
    return std::shared_ptr<Texture2D>(new Texture2D(texture, surface->w, surface->h));
}

namespace {

// Rows copied at a time by fillOrCreate: 256 KiB of a 2048-pixel-wide atlas.
constexpr int ROWS_PER_BAND = 32;

// Hands the whole pages within [begin, end) back to the system; they read as zeros when touched again.
void releasePages(void* begin, void* end) {
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::createToFill(SDL_Renderer* renderer, int width, int height,
                                                   bool alpha) {
    if (!keepsTexturesInProcess(renderer) || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, alpha ? DRAWING_FORMAT : OPAQUE_FORMAT,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return nullptr;
    auto made = std::shared_ptr<Texture2D>(new Texture2D(texture, width, height));
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    releasePages(pixels, static_cast<Uint8*>(pixels) + std::ptrdiff_t(height) * pitch);
    SDL_UnlockTexture(texture);
    return made;
}

std::shared_ptr<Texture2D> Texture2D::fillOrCreate(SDL_Renderer* renderer, std::shared_ptr<Texture2D> toFill,
                                                   SurfacePtr pixels) {
    if (!pixels) return nullptr;
    SDL_Surface* from = pixels.get();
    void* locked = nullptr;
    int pitch = 0;
    Uint32 format = 0;
    if (!toFill || from->w != toFill->width_ || from->h != toFill->height_ ||
        SDL_QueryTexture(toFill->texture_, &format, nullptr, nullptr, nullptr) != 0 ||
        from->format->format != fillingLayout(format) || SDL_MUSTLOCK(from) ||
        SDL_LockTexture(toFill->texture_, nullptr, &locked, &pitch) != 0)
        return createFromSurface(renderer, from);
    const bool owned = !(from->flags & SDL_PREALLOC);
    for (int y = 0; y < from->h; y += ROWS_PER_BAND) {
        const int rows = std::min(ROWS_PER_BAND, from->h - y);
        Uint8* band = static_cast<Uint8*>(from->pixels) + std::ptrdiff_t(y) * from->pitch;
        SDL_ConvertPixels(from->w, rows, from->format->format, band, from->pitch, format,
                          static_cast<Uint8*>(locked) + std::ptrdiff_t(y) * pitch, pitch);
        if (owned) releasePages(band, band + std::ptrdiff_t(rows) * from->pitch);
    }
    SDL_UnlockTexture(toFill->texture_);
    return toFill;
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
    return std::shared_ptr<Texture2D>(new Texture2D(texture, width, height, true));
}

std::shared_ptr<Texture2D> Texture2D::createStreaming(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture = createArgb(renderer, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return nullptr;
    return std::shared_ptr<Texture2D>(new Texture2D(texture, width, height, true));
}

}  // namespace tk
