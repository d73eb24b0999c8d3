// An off-screen output: a software SDL renderer drawing into a memory surface, needing no display.
// Used by tests and benchmarks; the frame can be read back pixel by pixel or saved as PNG.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;

namespace tk {

class HeadlessDisplay {
  public:
    // Null when SDL cannot create the surface or its renderer.
    static std::unique_ptr<HeadlessDisplay> create(int width, int height);
    ~HeadlessDisplay();
    HeadlessDisplay(const HeadlessDisplay&) = delete;
    HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

    Renderer& renderer() { return *renderer_; }
    int width() const;
    int height() const;
    // The colour of an output pixel (x right, y down); transparent black outside.
    Color4B pixel(int x, int y) const;
    // The whole output, ARGB, row by row from the top.
    std::vector<uint32_t> pixels() const;
    bool savePng(const std::string& path);

  private:
    HeadlessDisplay(SDL_Surface* surface, SDL_Renderer* sdl);
    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace tk
