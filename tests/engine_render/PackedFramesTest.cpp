// Atlas frames kept packed: each unpacked texture holds exactly its region of the picture (read a row at a
// time or decoded whole, clipped to the picture), a damaged picture packs nothing, and a frame's texture is
// made when a sprite shows it and let go once none has for a while.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <vector>

#include "engine/render/PackedFrames.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/SceneFixture.h"

namespace {

using tk::PackedFrames;
using tk::SurfacePtr;

// The tests compare two independent readings of one file: pixelsOf reads back what PackedFrames
// unpacked, and expectedRegion cuts the same rectangle out of what SDL_image decodes. Both give
// ARGB rows without padding, so the vectors can be compared directly.
class PackedFramesTest : public SceneFixture {
  protected:
    SDL_Renderer* sdl() { return tk::TextureCache::getInstance().getRenderer(); }

    // A picture of soft, half-transparent stripes saved as a PNG of `format`'s channels.
    std::string writePicture(const std::string& name, int w, int h, Uint32 format) {
        // A format without alpha ignores the last value given to SDL_MapRGBA, so the same loop
        // writes an opaque picture for it.
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = SDL_MapRGBA(
                    surface->format, Uint8(x * 7), Uint8(y * 3), Uint8(x ^ y), Uint8((x + y) * 5));
        const std::string path = writablePath() + name;
        // A failed save is reported here, but the path is still returned.
        EXPECT_EQ(IMG_SavePNG(surface.get(), path.c_str()), 0) << IMG_GetError();
        return path;
    }

    // The ARGB pixels of `texture`, copied as they are.
    std::vector<Uint32> pixelsOf(const tk::Texture2D& texture) {
        const int w = texture.pixelsWide(), h = texture.pixelsHigh();
        auto target = tk::Texture2D::createTarget(sdl(), w, h);
        // The renderer is shared with the engine, so its target is kept and put back once the
        // pixels have been read.
        SDL_Texture* previous = SDL_GetRenderTarget(sdl());
        SDL_SetRenderTarget(sdl(), target->sdlTexture());
        // Without blending, the copy carries colour and alpha over unchanged. With it,
        // half-transparent pixels would be mixed with the target and no longer match the file.
        SDL_SetTextureBlendMode(texture.sdlTexture(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl(), texture.sdlTexture(), nullptr, nullptr);
        SDL_SetTextureBlendMode(texture.sdlTexture(), SDL_BLENDMODE_BLEND);
        std::vector<Uint32> pixels(size_t(w) * size_t(h));
        // This reads the current target, so it has to come before the previous one is restored.
        // The row length is w * 4 bytes, matching the tightly packed vector.
        SDL_RenderReadPixels(sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
        SDL_SetRenderTarget(sdl(), previous);
        return pixels;
    }

    // Region `r` of the picture at `path` as SDL_image decodes it, in ARGB.
    static std::vector<Uint32> expectedRegion(const std::string& path, const SDL_Rect& r) {
        // `r` must lie inside the picture, since the loops below do not check it; the caller
        // passes a rectangle that is already clipped.
        SurfacePtr decoded(IMG_Load(path.c_str()));
        SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        std::vector<Uint32> pixels;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                pixels.push_back(static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x]);
        return pixels;
    }
};

TEST_F(PackedFramesTest, EachFrameHoldsExactlyItsRegionOfThePictureClippedToIt) {
    // The picture is 100 by 70. {3, 50, 97, 21} ends one row below it and is cut to 20 rows, {90,
    // 60, 30, 30} is cut to 10 by 10, and {200, 0, 5, 5} misses it. The others overlap, so one
    // pixel may belong to several frames.
    const std::vector<SDL_Rect> regions = {{0, 0, 40, 30},   {35, 10, 20, 60}, {3, 50, 97, 21},
                                           {90, 60, 30, 30}, {0, 0, 100, 70},  {200, 0, 5, 5}};
    // An RGBA PNG is read a row at a time, an RGB one decoded whole.
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        const std::string path = writePicture("picture.png", 100, 70, format);
        const auto packed = PackedFrames::packFile(path, regions);
        ASSERT_NE(packed, nullptr);
        // A region outside the picture still keeps its place in the list, so an index means the
        // same region before and after packing.
        ASSERT_EQ(packed->size(), regions.size());
        for (size_t i = 0; i < regions.size(); ++i) {
            SCOPED_TRACE(i);
            SDL_Rect clipped;
            const SDL_Rect picture{0, 0, 100, 70};
            if (!SDL_IntersectRect(&regions[i], &picture, &clipped)) {
                EXPECT_EQ(packed->region(i).w, 0) << "wholly outside the picture";
                EXPECT_EQ(packed->unpack(sdl(), i), nullptr);
                continue;
            }
            EXPECT_TRUE(SDL_RectEquals(&packed->region(i), &clipped));
            const auto texture = packed->unpack(sdl(), i);
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->pixelsWide(), clipped.w);
            EXPECT_EQ(texture->pixelsHigh(), clipped.h);
            EXPECT_EQ(pixelsOf(*texture), expectedRegion(path, clipped));
        }
        std::filesystem::remove(path);
    }
}

TEST_F(PackedFramesTest, ADamagedOrMissingPicturePacksNothing) {
    const std::string path = writePicture("damaged.png", 64, 300, SDL_PIXELFORMAT_RGBA32);
    // Half the file is gone, but the region asked for lies in the first 8 of 300 rows. The picture
    // must be refused even though the damage is far below what is wanted.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    EXPECT_EQ(PackedFrames::packFile(path, {{0, 0, 8, 8}}), nullptr);
    EXPECT_EQ(PackedFrames::packFile(writablePath() + "nowhere.png", {{0, 0, 8, 8}}), nullptr);
}

TEST_F(PackedFramesTest, AFrameTextureIsMadeWhenShownAndLetGoWhenNoSpriteHasShownItForAWhile) {
    auto& frames = tk::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("images/atlas.plist");
    tk::SpriteFrame* red = frames.getSpriteFrameByName("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->madeTexture(), nullptr) << "nothing is made before a sprite shows it";
    // The new sprite is also held by the autorelease pool. Resetting this pointer is therefore not
    // enough to destroy it; the pool has to be cleared too, as is done below.
    tk::RefPtr<tk::Sprite> sprite(tk::Sprite::createWithSpriteFrame(red));
    ASSERT_NE(red->madeTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture().get(), red->madeTexture());
    EXPECT_TRUE(sprite->isFrameDisplayed(red));
    // A single sweep could spare the texture just for having been asked for recently. After three,
    // only the sprite can be what keeps it.
    for (int sweep = 0; sweep < 3; ++sweep) frames.dropUnshownTextures();
    EXPECT_NE(red->madeTexture(), nullptr) << "kept while a sprite holds it";
    sprite.reset();
    tk::AutoreleasePool::getInstance().clear();
    // One sweep is enough here, because the texture was last asked for before the three sweeps
    // above.
    frames.dropUnshownTextures();
    EXPECT_EQ(red->madeTexture(), nullptr) << "let go: no sprite holds it, none asked since the last sweep";

    // Making the sprite asks for the texture again. That is why the next sweep spares it, although
    // the sprite is gone by then, and only the one after lets it go.
    sprite = tk::RefPtr<tk::Sprite>(tk::Sprite::createWithSpriteFrame(red));
    ASSERT_NE(sprite->getTexture(), nullptr) << "made again";
    EXPECT_EQ(sprite->getContentSize().width, 32);
    sprite.reset();
    tk::AutoreleasePool::getInstance().clear();
    frames.dropUnshownTextures();
    EXPECT_NE(red->madeTexture(), nullptr) << "asked for since the last sweep: kept until the next";
    frames.dropUnshownTextures();
    EXPECT_EQ(red->madeTexture(), nullptr);
    // The cache is a shared instance, so the frames are taken out again and do not stay behind for
    // other tests. `red` must not be used after this.
    frames.removeSpriteFramesFromFile("images/atlas.plist");
}

}  // namespace
