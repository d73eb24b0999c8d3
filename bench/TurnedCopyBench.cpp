// A turned, tinted sprite on the software renderer: a round 512 x 512 light in a 2048-pixel-wide picture
// (as in an atlas), turning 2 degrees and recoloured every frame, through the engine; SDL's own turned
// and tinted copy of it (what the engine drew before); and the floor, one blended copy of the turned,
// tinted pixels made before the frames.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TurnedCopy.h"
#include "engine/sdl/HeadlessDisplay.h"

using namespace tk;

namespace {

constexpr int kWidth = 768, kHeight = 1024, kSide = 512, kPictureWidth = 2048;

struct Setup {
    std::unique_ptr<HeadlessDisplay> display;
    std::shared_ptr<Texture2D> picture;

    Setup() {
        display = HeadlessDisplay::create(kWidth, kHeight);
        SDL_Renderer* sdl = display->renderer().sdlRenderer();
        SurfacePtr pixels(
            SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kSide + 2, 32, SDL_PIXELFORMAT_RGBA32));
        // Rays fading out to a circle: clear outside it.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const double dx = x + 0.5 - kSide / 2.0, dy = y + 0.5 - kSide / 2.0;
                const double r = std::hypot(dx, dy) / (kSide / 2.0);
                const bool ray = int((std::atan2(dy, dx) + M_PI) * 12 / M_PI) % 2 == 0;
                const int alpha = std::clamp(int(255 * (1 - r) * (ray ? 1 : 0.4)), 0, 255);
                static_cast<Uint32*>(pixels->pixels)[(y + 1) * pixels->pitch / 4 + x + 1] =
                    SDL_MapRGBA(pixels->format, 255, 255, 255, Uint8(alpha));
            }
        picture = Texture2D::fillOrCreate(sdl, Texture2D::createToFill(sdl, kPictureWidth, kSide + 2),
                                          std::move(pixels));
    }
    SDL_Renderer* sdl() { return display->renderer().sdlRenderer(); }
};

Setup& setup() {
    static Setup made;
    return made;
}

Color4B tintOf(long frame) {
    auto channel = [&](double phase) {
        return uint8_t(std::clamp(int(std::sin(phase) * 127 + 128), 0, 255));
    };
    const double at = double(frame) * 0.05;
    return {channel(at), channel(at + 2.1), channel(at + 4.2), 255};
}

void clear(SDL_Renderer* sdl) {
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 20, 30, 60, 255);
    SDL_RenderClear(sdl);
}

void BM_TurnedTintedLightEngine(benchmark::State& state) {
    Setup& s = setup();
    Renderer& renderer = s.display->renderer();
    clear(s.sdl());
    const QuadSource source{s.picture.get(), {1, 1, kSide, kSide}, false, false, false};
    long frame = 0;
    for (auto _ : state) {
        const double turn = double(++frame) * 2 * M_PI / 180;
        const float c = float(std::cos(turn)), sn = float(std::sin(turn));
        renderer.drawQuad(source, {-kSide / 2.f, -kSide / 2.f, kSide, kSide},
                          {c, -sn, sn, c, kWidth / 2.f, kHeight / 2.f}, tintOf(frame));
        SDL_RenderFlush(s.sdl());
    }
}

void BM_TurnedTintedLightSdl(benchmark::State& state) {
    Setup& s = setup();
    clear(s.sdl());
    SDL_Texture* texture = s.picture->sdlTexture();
    const SDL_Rect src{1, 1, kSide, kSide};
    const SDL_FRect dst{(kWidth - kSide) / 2.f, (kHeight - kSide) / 2.f, kSide, kSide};
    long frame = 0;
    for (auto _ : state) {
        const Color4B tint = tintOf(++frame);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_RenderCopyExF(s.sdl(), texture, &src, &dst, double(frame) * 2, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(s.sdl());
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
}

void BM_TurnedTintedLightFloor(benchmark::State& state) {
    // The pixels the engine draws for one frame, made before the frames: what is left is SDL's blend.
    Setup& s = setup();
    clear(s.sdl());
    void* texels = nullptr;
    int pitch = 0;
    SDL_LockTexture(s.picture->sdlTexture(), nullptr, &texels, &pitch);
    TurnedCopy turned;
    turned.texels = static_cast<const uint32_t*>(texels);
    turned.texelsPerRow = pitch / 4;
    turned.srcX = 1, turned.srcY = 1, turned.srcW = kSide, turned.srcH = kSide;
    turned.box = {(kWidth - kSide) / 2.f, (kHeight - kSide) / 2.f, kSide, kSide};
    turned.angle = 30;
    turned.tint = tintOf(1);
    turned.reach = visibleReach(turned.texels, turned.texelsPerRow, 1, 1, kSide, kSide) + 1;
    int x0, y0, x1, y1;
    turned.bounds(x0, y0, x1, y1);
    SDL_Texture* made =
        SDL_CreateTexture(s.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, x1 - x0, y1 - y0);
    void* pixels = nullptr;
    int madePitch = 0;
    SDL_LockTexture(made, nullptr, &pixels, &madePitch);
    turned.writeRows(x0, y0, x1 - x0, y1 - y0, static_cast<uint32_t*>(pixels), madePitch / 4);
    SDL_UnlockTexture(made);
    SDL_UnlockTexture(s.picture->sdlTexture());
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    const SDL_Rect at{x0, y0, x1 - x0, y1 - y0};
    for (auto _ : state) {
        SDL_RenderCopy(s.sdl(), made, nullptr, &at);
        SDL_RenderFlush(s.sdl());
    }
    SDL_DestroyTexture(made);
}

}  // namespace

BENCHMARK(BM_TurnedTintedLightEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnedTintedLightSdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnedTintedLightFloor)->Unit(benchmark::kMicrosecond);
