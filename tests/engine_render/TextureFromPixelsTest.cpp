// Textures made from decoded pixels a band of rows at a time hold exactly what a texture made from the whole
// picture at once holds, whatever the picture's height and format.
#include <SDL.h>

#include <vector>

#include "engine/render/TextureCache.h"
#include "support/SceneFixture.h"

namespace {

using tk::SurfacePtr;
using tk::Texture2D;

class TextureFromPixelsTest : public SceneFixture {
  protected:
    SDL_Renderer* sdl() { return tk::TextureCache::getInstance().getRenderer(); }

    // A picture of soft, half-transparent stripes in `format`.
    static SurfacePtr picture(int w, int h, Uint32 format) {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = SDL_MapRGBA(
                    surface->format, Uint8(x * 7), Uint8(y * 3), Uint8(x ^ y), Uint8((x + y) * 5));
        return surface;
    }

    // The pixels of `texture` drawn alone over opaque grey.
    std::vector<Uint32> drawn(const Texture2D& texture) {
        const int w = texture.pixelsWide(), h = texture.pixelsHigh();
        auto target = Texture2D::createTarget(sdl(), w, h);
        SDL_Texture* previous = SDL_GetRenderTarget(sdl());
        SDL_SetRenderTarget(sdl(), target->sdlTexture());
        SDL_SetRenderDrawColor(sdl(), 90, 90, 90, 255);
        SDL_RenderClear(sdl());
        SDL_RenderCopy(sdl(), texture.sdlTexture(), nullptr, nullptr);
        std::vector<Uint32> pixels(size_t(w) * size_t(h));
        SDL_RenderReadPixels(sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
        SDL_SetRenderTarget(sdl(), previous);
        return pixels;
    }
};

TEST_F(TextureFromPixelsTest, BandsHoldWhatTheWholePictureHolds) {
    struct Case {
        int w, h;
        Uint32 format;
    };
    // Under a band, a few bands and a part band; the decoder's own format, another with alpha, and one
    // SDL converts.
    for (const Case& c : {Case{48, 7, SDL_PIXELFORMAT_ABGR8888}, Case{300, 97, SDL_PIXELFORMAT_ABGR8888},
                          Case{129, 64, SDL_PIXELFORMAT_ARGB8888}, Case{64, 70, SDL_PIXELFORMAT_RGB888}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " " +
                     SDL_GetPixelFormatName(c.format));
        SurfacePtr whole = picture(c.w, c.h, c.format);
        const auto expected = Texture2D::createFromSurface(sdl(), whole.get());
        const auto banded = Texture2D::createFromPixels(sdl(), picture(c.w, c.h, c.format));
        ASSERT_NE(banded, nullptr);
        EXPECT_EQ(banded->pixelsWide(), c.w);
        EXPECT_EQ(banded->pixelsHigh(), c.h);
        EXPECT_EQ(drawn(*banded), drawn(*expected));
    }
    EXPECT_EQ(Texture2D::createFromPixels(sdl(), nullptr), nullptr);
    EXPECT_EQ(Texture2D::createFromPixels(nullptr, picture(4, 4, SDL_PIXELFORMAT_ABGR8888)), nullptr);
}

}  // namespace
