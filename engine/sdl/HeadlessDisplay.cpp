// Software renderer over an ARGB memory surface.
#include "engine/sdl/HeadlessDisplay.h"

#include <SDL.h>

#include <cstring>

namespace tk {

// Drawing goes through SDL's software renderer into a surface in memory, and the pixels are read
// back from there. create() makes the surface first and the renderer on top of it, then hands both
// to the object, whose destructor frees them; a size of zero or less, or a failure in SDL, gives
// null. Both pixel readers flush SDL's queued drawing before they touch the memory.
std::unique_ptr<HeadlessDisplay> HeadlessDisplay::create(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<HeadlessDisplay>(new HeadlessDisplay(surface, sdl));
}

HeadlessDisplay::HeadlessDisplay(SDL_Surface* surface, SDL_Renderer* sdl)
    : surface_(surface), sdl_(sdl), renderer_(std::make_unique<Renderer>(sdl)) {}

HeadlessDisplay::~HeadlessDisplay() {
    // Reset by hand: members are destroyed only after this body, when the SDL renderer it was
    // given would already be gone.
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
}

int HeadlessDisplay::width() const { return surface_->w; }
int HeadlessDisplay::height() const { return surface_->h; }

Color4B HeadlessDisplay::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    SDL_RenderFlush(sdl_);
    // The pitch counts bytes and may exceed width * 4, so the row is found in bytes before x
    // counts pixels.
    auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

std::vector<uint32_t> HeadlessDisplay::pixels() const {
    SDL_RenderFlush(sdl_);
    std::vector<uint32_t> out(size_t(surface_->w) * size_t(surface_->h));
    for (int y = 0; y < surface_->h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        // Leaves out any row padding: at 3 x 2, row 1 goes as 12 bytes to element 3.
        std::memcpy(out.data() + size_t(y) * size_t(surface_->w), row, size_t(surface_->w) * 4);
    }
    return out;
}

bool HeadlessDisplay::savePng(const std::string& path) { return renderer_->saveOutputPng(path); }

}  // namespace tk
