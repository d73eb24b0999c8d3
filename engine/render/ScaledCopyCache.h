// Upright texture copies drawn at another size than their texture region, scaled once and kept. SDL's
// software renderer resamples a scaled copy from wherever a clip cuts it; a kept copy drawn pixel for
// pixel looks the same however a redrawn region cuts it, and costs less than scaling it every frame.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

namespace tk {

class Texture2D;

class ScaledCopyCache {
  public:
    // All kept copies together hold at most this many pixels (4 bytes each); a larger copy is not kept.
    static constexpr long long MAX_PIXELS = 2'000'000;
    // A copy not drawn in this many frames is dropped.
    static constexpr long FRAMES_KEPT = 90;

    static bool keeps(int width, int height) { return (long long)width * height <= MAX_PIXELS / 4; }
    // The region `source` of `texture` scaled to `width` x `height`, made now or kept from before; null when
    // it cannot be made. Making one draws into a target texture of `sdl`: the render target stays as it
    // was, its clip is reset.
    SDL_Texture* copyOf(SDL_Renderer* sdl, const Texture2D& texture, const SDL_Rect& source, int width,
                        int height);
    // Ages the copies, dropping those not drawn for FRAMES_KEPT frames.
    void nextFrame();

  private:
    using Key = std::tuple<uint64_t, int, int, int, int, int, int>;  // texture, source, size
    struct Copy {
        std::shared_ptr<Texture2D> texture;
        long lastUsed;
    };
    static long long pixelsOf(const Copy& copy);
    void makeRoomFor(long long pixels);

    std::map<Key, Copy> copies_;
    long long pixels_ = 0;
    long frame_ = 0;
};

}  // namespace tk
