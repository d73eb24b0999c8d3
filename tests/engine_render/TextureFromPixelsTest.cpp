// Textures made before their pixels are decoded and filled a band of rows at a time hold exactly what a
// texture made from the whole picture at once holds; pixels that do not fit them make a texture of their own;
// pictures with alpha are kept as ARGB either way.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/render/TextureCache.h"
#include "support/SceneFixture.h"

namespace {

using tk::SurfacePtr;
using tk::Texture2D;

// Builds the same computed picture twice, turns one copy into a texture in one step and pours the
// other into a texture made beforehand, then compares the two by drawing each and reading the
// pixels back. Comparing drawn results lets textures of different internal layouts be judged
// alike. All drawing goes through the texture cache's renderer, whose render target is borrowed
// and put back. A second test checks the functions that read a PNG's size against a stored image,
// a PNG saved on the spot, a text file and a missing path.
class TextureFromPixelsTest : public SceneFixture {
  protected:
    SDL_Renderer* sdl() { return tk::TextureCache::getInstance().getRenderer(); }

    // A picture of soft, half-transparent stripes in `format`.
    static SurfacePtr picture(int w, int h, Uint32 format) {
        // Pixels are written below as whole Uint32 values, so other pixel sizes are converted from
        // an RGB888 picture. RGB888 has no alpha but still takes four bytes a pixel, which ends
        // the recursion after one step.
        if (SDL_BYTESPERPIXEL(format) != 4)
            return SurfacePtr(
                SDL_ConvertSurfaceFormat(picture(w, h, SDL_PIXELFORMAT_RGB888).get(), format, 0));
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
        // The pitch counts bytes, hence the division by 4 to index Uint32 pixels. The casts wrap:
        // at x = 37 red is 259, stored as 3.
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
        // Over an opaque ground, a difference in alpha shows up as a difference in colour.
        SDL_RenderCopy(sdl(), texture.sdlTexture(), nullptr, nullptr);
        std::vector<Uint32> pixels(size_t(w) * size_t(h));
        // Reads whichever target is current, so it has to run before the previous one is restored.
        SDL_RenderReadPixels(sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
        SDL_SetRenderTarget(sdl(), previous);
        return pixels;
    }
};

TEST_F(TextureFromPixelsTest, AFilledTextureHoldsWhatTheWholePictureHolds) {
    struct Case {
        int w, h;
        Uint32 format;
        int madeW, madeH;  // the texture made beforehand
    };
    // Under a band, a few bands and a part band; pixels of another format or size than expected.
    for (const Case& c :
         {Case{48, 7, SDL_PIXELFORMAT_RGBA32, 48, 7}, Case{300, 97, SDL_PIXELFORMAT_RGBA32, 300, 97},
          Case{129, 64, SDL_PIXELFORMAT_ARGB8888, 129, 64}, Case{64, 70, SDL_PIXELFORMAT_RGB888, 64, 70},
          Case{300, 97, SDL_PIXELFORMAT_RGB24, 300, 97}, Case{64, 70, SDL_PIXELFORMAT_RGBA32, 64, 71}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " " +
                     SDL_GetPixelFormatName(c.format));
        SurfacePtr whole = picture(c.w, c.h, c.format);
        const auto expected = Texture2D::createFromSurface(sdl(), whole.get());
        const bool alpha = c.format != SDL_PIXELFORMAT_RGB24;
        const auto toFill = Texture2D::createToFill(sdl(), c.madeW, c.madeH, alpha);
        ASSERT_NE(toFill, nullptr) << "the scene tests draw with SDL's software renderer";
        const auto filled = Texture2D::fillOrCreate(sdl(), toFill, picture(c.w, c.h, c.format));
        ASSERT_NE(filled, nullptr);
        // The prepared texture itself comes back only for RGBA32 or RGB24 pixels of the prepared
        // size. Comparing heights is enough because the widths agree in each case: 64 x 70 pixels
        // offered to a 64 x 71 texture must yield a new one.
        EXPECT_EQ(
            filled == toFill,
            (c.format == SDL_PIXELFORMAT_RGBA32 || c.format == SDL_PIXELFORMAT_RGB24) && c.madeH == c.h);
        EXPECT_FALSE(filled->pixelsChange()) << "a picture, kept as scaled copies like any other";
        EXPECT_EQ(filled->pixelsWide(), c.w);
        EXPECT_EQ(filled->pixelsHigh(), c.h);
        EXPECT_EQ(drawn(*filled), drawn(*expected));
        Uint32 format = 0;
        SDL_QueryTexture(filled->sdlTexture(), &format, nullptr, nullptr, nullptr);
        // RGB888 and RGB24 have no alpha mask, so their texture format is left open.
        if (whole->format->Amask) {
            EXPECT_EQ(format, SDL_PIXELFORMAT_ARGB8888)
                << "kept in the layout the software renderer blends fastest";
        }
    }
    // Without pixels there is nothing to fall back on, and without a renderer no texture can be
    // made: both give null.
    EXPECT_EQ(Texture2D::fillOrCreate(sdl(), Texture2D::createToFill(sdl(), 4, 4), nullptr), nullptr);
    EXPECT_EQ(Texture2D::createToFill(nullptr, 4, 4), nullptr);
}

TEST_F(TextureFromPixelsTest, OnlyAn8BitRgbOrRgbaPngTellsItsSizeAhead) {
    int w = 0, h = 0;
    bool alpha = false;
    EXPECT_TRUE(tk::rgbaPngSize(fixturePath("images/atlas.png"), w, h));
    EXPECT_EQ(w, 48);
    EXPECT_EQ(h, 32);
    EXPECT_TRUE(tk::plainPngSize(fixturePath("images/atlas.png"), w, h, alpha));
    EXPECT_TRUE(alpha);
    const std::string rgb = writablePath() + "rgb.png", text = writablePath() + "text.png";
    {
        SurfacePtr opaque = picture(5, 3, SDL_PIXELFORMAT_RGB24);
        ASSERT_EQ(IMG_SavePNG(opaque.get(), rgb.c_str()), 0);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // it is read. Its 54 bytes exceed the 33 of a PNG signature and IHDR chunk, so length
        // alone cannot cause the refusal.
        std::ofstream(text) << "not a picture at all, but long enough to hold a header";
    }
    EXPECT_TRUE(tk::plainPngSize(rgb, w, h, alpha));
    // The flag was left true by the atlas, so this shows that the call writes false and does not
    // merely leave it alone.
    EXPECT_FALSE(alpha);
    EXPECT_EQ(w, 5);
    // The RGB file is refused here although the plain reader accepts it: this one insists on
    // alpha.
    for (const std::string& path : {rgb, text, writablePath() + "missing.png"})
        EXPECT_FALSE(tk::rgbaPngSize(path, w, h)) << path;
    for (const std::string& path : {text, writablePath() + "missing.png"})
        EXPECT_FALSE(tk::plainPngSize(path, w, h, alpha)) << path;
}

}  // namespace
