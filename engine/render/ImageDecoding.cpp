// Image decoding through SDL_image, serialised by one lock.
#include "engine/render/ImageDecoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstddef>
#include <mutex>

namespace tk {

namespace {

// Constant-initialised, so it outlives every cache that may still wait for a decode at exit.
std::mutex decoderLock;

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

SurfacePtr decodeImageFile(const std::string& path) {
    const std::lock_guard<std::mutex> hold(decoderLock);
    return SurfacePtr(IMG_Load(path.c_str()));
}

bool isDecodableImage(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return false;
    const std::lock_guard<std::mutex> hold(decoderLock);
    const SurfacePtr surface(IMG_Load_RW(stream, 1));
    return surface && surface->w > 0 && surface->h > 0;
}

}  // namespace tk
