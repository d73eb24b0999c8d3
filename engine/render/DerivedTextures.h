// Textures made from others and kept while they are drawn: upright copies scaled and tinted once (SDL's
// software renderer resamples a scaled copy from wherever a clip cuts it, while a kept copy drawn pixel for
// pixel looks the same however a redrawn region cuts it; and it blends an untinted copy several times
// faster than a tinted one) and tiled areas (one copy instead of a quad per tile).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace tk {

class Texture2D;

class DerivedTextures {
  public:
    // All kept textures together hold at most this many pixels (4 bytes each, 3 MB): room for the scaled
    // copies of a screen; pulsing cards are drawn from their composed images.
    static constexpr long long MAX_PIXELS = 750'000;
    // The largest texture kept (three quarters of a 768 x 1024 screen); it may fill the whole room.
    static constexpr long long MAX_PIXELS_EACH = 750'000;
    // A texture not drawn in this many frames is dropped.
    static constexpr long FRAMES_KEPT = 90;
    enum Kind : int { SCALED, TILED };
    // What a texture is made of: the kind, the source texture's serial, four numbers the kind gives
    // meaning to (a source rectangle, a tile size), the texture's size and the tint (RGBA) drawn into it.
    using Key = std::tuple<int, uint64_t, int, int, int, int, int, int, uint32_t>;

    // Whether a texture of `width` x `height` pixels is kept at all.
    static bool keeps(int width, int height) {
        return width > 0 && height > 0 && (long long)width * height <= MAX_PIXELS_EACH;
    }
    // The kept texture of `key`, now counted as drawn; null when there is none.
    SDL_Texture* find(const Key& key);
    // Keeps `texture` under `key` (dropping the least recently drawn ones to make room) and returns it.
    SDL_Texture* keep(const Key& key, std::shared_ptr<Texture2D> texture);
    // Ages the textures, dropping those not drawn for FRAMES_KEPT frames.
    void nextFrame();
    void clear();

  private:
    struct Kept {
        std::shared_ptr<Texture2D> texture;
        long lastDrawn;
    };
    static long long pixelsOf(const Kept& kept);

    std::map<Key, Kept> kept_;
    long long pixels_ = 0;
    long frame_ = 0;
};

}  // namespace tk
