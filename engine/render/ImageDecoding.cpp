// Image decoding through SDL_image, serialised by one lock.
#include "engine/render/ImageDecoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace tk {

namespace {

// Constant-initialised, so it outlives every cache that may still wait for a decode at exit.
std::mutex decoderLock;

// Whether a PNG's header (signature, then the IHDR chunk's big-endian width and height) names a size
// beyond `maxSide`; false for other formats, which are checked once decoded.
bool pngHeaderTooLarge(const std::string& bytes, int maxSide) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0) return false;
    auto word = [&bytes](std::size_t at) {
        uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const auto limit = static_cast<uint32_t>(maxSide);
    return word(16) > limit || word(20) > limit;
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

SurfacePtr decodeImageFile(const std::string& path) {
    const std::lock_guard<std::mutex> hold(decoderLock);
    return SurfacePtr(IMG_Load(path.c_str()));
}

bool isDecodableImage(const std::string& bytes, int maxSide) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    if (pngHeaderTooLarge(bytes, maxSide)) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return false;
    const std::lock_guard<std::mutex> hold(decoderLock);
    const SurfacePtr surface(IMG_Load_RW(stream, 1));
    return surface && surface->w > 0 && surface->h > 0 && surface->w <= maxSide && surface->h <= maxSide;
}

}  // namespace tk
