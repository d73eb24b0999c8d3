// Image decoding through SDL_image, serialised by one lock.
#include "engine/render/ImageDecoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <mutex>

namespace tk {

namespace {

// Constant-initialised, so it outlives every cache that may still wait for a decode at exit.
std::mutex decoderLock;

// A PNG starts with its signature, then the IHDR chunk: big-endian width and height at 16 and 20, bit
// depth at 24 and colour type at 25.
constexpr std::size_t PNG_HEADER_BYTES = 26;

bool isPngHeader(const std::string& bytes) {
    static const char SIGNATURE[] = "\x89PNG\r\n\x1a\n";
    return bytes.size() >= PNG_HEADER_BYTES && bytes.compare(0, 8, SIGNATURE, 8) == 0;
}

uint32_t bigEndianWord(const std::string& bytes, std::size_t at) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Whether a PNG's header names a size beyond `maxSide`; false for other formats, which are checked once
// decoded.
bool pngHeaderTooLarge(const std::string& bytes, int maxSide) {
    if (!isPngHeader(bytes)) return false;
    const auto limit = static_cast<uint32_t>(maxSide);
    return bigEndianWord(bytes, 16) > limit || bigEndianWord(bytes, 20) > limit;
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

SurfacePtr decodeImageFile(const std::string& path) {
    const std::lock_guard<std::mutex> hold(decoderLock);
    return SurfacePtr(IMG_Load(path.c_str()));
}

bool plainPngSize(const std::string& path, int& width, int& height, bool& alpha) {
    std::string header(PNG_HEADER_BYTES, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(header.data(), std::streamsize(header.size())) || !isPngHeader(header)) return false;
    constexpr char RGB = 2, RGBA = 6;
    const uint32_t w = bigEndianWord(header, 16), h = bigEndianWord(header, 20);
    if (header[24] != 8 || (header[25] != RGB && header[25] != RGBA) || w == 0 || h == 0 || w > INT_MAX ||
        h > INT_MAX)
        return false;
    alpha = header[25] == RGBA;
    width = int(w);
    height = int(h);
    return true;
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
