// Image decoding through SDL_image from memory.
#include "engine/render/ImageDecoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstddef>

namespace tk {

bool isDecodableImage(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return false;
    SDL_Surface* surface = IMG_Load_RW(stream, 1);
    const bool decoded = surface && surface->w > 0 && surface->h > 0;
    SDL_FreeSurface(surface);
    return decoded;
}

}  // namespace tk
