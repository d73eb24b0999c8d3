// Sprites drawn headless: atlas frames (plain, rotated in the atlas, flipped), files, tint and opacity,
// tiling, bounding boxes of rotated nodes, and atlas files that are missing or corrupt.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/ColorMatch.h"
#include "support/SceneFixture.h"

using namespace tk;

namespace {

// The colours painted in the test pictures. Red also serves as an opaque backdrop further down.
constexpr Color4B kRed{220, 30, 30, 255}, kBlue{30, 60, 220, 255}, kYellow{240, 220, 20, 255};

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 6) {
    return nearColor(actual, expected, tolerance);
}

class SpriteDrawing : public SceneFixture {
  protected:
    // The scene is created but not run: each test fills it first and calls runScene itself, so the
    // first frame already holds all its sprites.
    void SetUp() override {
        SceneFixture::SetUp();
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/atlas.plist");
        scene_ = Scene::create();
    }
    Sprite* place(Sprite* sprite, Vec2 at, float scale = 1) {
        // The expectation records the failure, and the early return keeps a null sprite from being
        // touched here. The caller then gets null back.
        EXPECT_NE(sprite, nullptr);
        if (!sprite) return nullptr;
        sprite->setPosition(at);
        sprite->setScale(scale);
        scene_->addChild(sprite);
        return sprite;
    }
    Scene* scene_ = nullptr;
};

TEST_F(SpriteDrawing, AtlasFramesAndFilesDrawTheirPixels) {
    place(Sprite::createWithSpriteFrameName("red.png"), {100, 100});
    // At scale 4 the 16 point wide picture covers 64 points, so 16 to either side of the centre is
    // the middle of each coloured half.
    place(Sprite::create("images/halves.png"), {300, 300}, 4);
    // Stored turned in the atlas; drawn upright: blue on the left, yellow on the right.
    place(Sprite::createWithSpriteFrameName("arrow.png"), {500, 500}, 2);
    place(Sprite::createWithSpriteFrameName("arrow.png"), {500, 700}, 2)->setFlippedX(true);
    runScene(scene_);
    savePng("sprites");

    EXPECT_TRUE(near(pixelAt({100, 100}), kRed));
    EXPECT_TRUE(near(pixelAt({88, 88}), kRed));
    EXPECT_TRUE(near(pixelAt({300 - 16, 300}), kBlue));
    EXPECT_TRUE(near(pixelAt({300 + 16, 300}), kYellow));
    EXPECT_TRUE(near(pixelAt({500 - 16, 500}), kBlue));
    EXPECT_TRUE(near(pixelAt({500 + 16, 500}), kYellow));
    EXPECT_TRUE(near(pixelAt({500 - 16, 700}), kYellow));
    EXPECT_TRUE(near(pixelAt({500 + 16, 700}), kBlue));
    // A frame 16 high at scale 2 reaches 16 points above its centre, so 20 above is bare
    // background. A frame drawn still turned would be 32 high and cover this point.
    EXPECT_TRUE(near(pixelAt({500, 500 + 20}), {0, 0, 0, 255})) << "the frame is 16 high at scale 2";
}

TEST_F(SpriteDrawing, ContentSizeIsTheFramesOriginalSize) {
    Sprite* arrow = Sprite::createWithSpriteFrameName("arrow.png");
    ASSERT_NE(arrow, nullptr);
    // The width and height are those of the upright picture, although the atlas stores it turned.
    EXPECT_EQ(arrow->getContentSize(), Size(32, 16));
    EXPECT_EQ(arrow->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(SpriteDrawing, TintAndOpacityModulateTheTexture) {
    struct Case {
        Color3B color;
        uint8_t opacity;
        Color4B expected;
    };
    // The texture is white, so each pixel should be the tint itself, and with opacity 128 over
    // black it should be 255 * 128 / 255 = 128.
    const Case cases[] = {
        {{255, 255, 255}, 255, {255, 255, 255, 255}},
        {{255, 0, 0}, 255, {255, 0, 0, 255}},
        {{26, 26, 26}, 255, {26, 26, 26, 255}},
        {{255, 255, 255}, 128, {128, 128, 128, 255}},  // over the black clear colour
        {{0, 0, 255}, 0, {0, 0, 0, 255}},
    };
    float x = 60;
    for (const Case& c : cases) {
        Sprite* s = place(Sprite::create("images/white.png"), {x, 200}, 4);
        s->setColor(c.color);
        s->setOpacity(c.opacity);
        x += 60;
    }
    runScene(scene_);
    // The same walk from 60 in steps of 60 as above, so each case is read at the centre of its own
    // sprite. A change to one loop needs the same change in the other.
    x = 60;
    for (const Case& c : cases) {
        EXPECT_TRUE(near(pixelAt({x, 200}), c.expected, 3)) << "at x " << x;
        x += 60;
    }
}

TEST_F(SpriteDrawing, EmptySpriteWithRectDrawsItsColourAndRepeatingTextureTiles) {
    Sprite* plate = place(Sprite::create(), {200, 600});
    // A sprite made without a picture gets its size from this rect, and its colour then fills it.
    plate->setTextureRect({0, 0, 40, 20});
    plate->setColor({0, 200, 0});
    auto texture = TextureCache::getInstance().addImage("images/halves.png");
    ASSERT_TRUE(texture);
    // Repeating has to be on for a rect wider than the texture to tile: 64 points over a picture
    // 16 wide gives four copies.
    texture->setRepeat(true);
    Sprite* tiled = place(Sprite::createWithTexture(texture), {400, 600});
    tiled->setAnchorPoint({0, 0});
    tiled->setTextureRect({0, 0, 64, 8});
    runScene(scene_);

    EXPECT_EQ(plate->getContentSize(), Size(40, 20));
    EXPECT_TRUE(near(pixelAt({200, 600}), {0, 200, 0, 255}, 2));
    for (int tile = 0; tile < 4; ++tile) {
        // Offsets 4 and 12 are the middles of the two halves of a tile, so tile 1 is read at 420
        // for blue and at 428 for yellow.
        EXPECT_TRUE(near(pixelAt({400.f + 16 * tile + 4, 604}), kBlue)) << "tile " << tile;
        EXPECT_TRUE(near(pixelAt({400.f + 16 * tile + 12, 604}), kYellow)) << "tile " << tile;
    }
}

TEST_F(SpriteDrawing, APictureWithoutAlphaCoversWhenOpaqueAndBlendsWhenFaded) {
    // This pixel format has 32 bits but no alpha channel, so the texture itself says nothing about
    // how to blend; only the sprite's opacity does.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 30, 60, 220));
    auto texture = Texture2D::createFromSurface(TextureCache::getInstance().getRenderer(), surface);
    // The surface goes before anything is drawn, so the texture must not depend on its pixels any
    // longer.
    SDL_FreeSurface(surface);
    ASSERT_TRUE(texture);
    scene_->addChild(LayerColor::create(kRed));
    place(Sprite::createWithTexture(texture), {100, 100}, 4);
    place(Sprite::createWithTexture(texture), {300, 100}, 4)->setOpacity(128);
    place(Sprite::createWithTexture(texture), {500, 100}, 4)->setRotation(45);
    place(Sprite::createWithTexture(texture), {100, 300}, 4)->setColor({255, 0, 0});
    runScene(scene_);
    EXPECT_TRUE(near(pixelAt({100, 100}), kBlue, 0));
    // Opacity 128 mixes channel by channel: red is (30 * 128 + 220 * 127) / 255, about 125, green
    // about 45 and blue about 125.
    EXPECT_TRUE(near(pixelAt({300, 100}), {125, 45, 125, 255}, 3)) << "half over the red backdrop";
    EXPECT_TRUE(near(pixelAt({500, 100}), kBlue, 0));
    // The 64 point square turned by 45 degrees becomes a diamond reaching about 45 points from its
    // centre. The point 30 left and 30 down lies within its bounding box but outside the diamond,
    // so the backdrop must show there unchanged.
    EXPECT_TRUE(near(pixelAt({500 - 30, 100 - 30}), kRed, 0))
        << "the corners a turn leaves stay as they were";
    // The tint multiplies each channel: red 30 stays, green 60 and blue 220 become 0.
    EXPECT_TRUE(near(pixelAt({100, 300}), {30, 0, 0, 255}, 1)) << "tinted";
}

TEST_F(SpriteDrawing, SeeThroughFillsCoverThePixelsOfSdlsFillsAndBlendAsThey) {
    // Fills at fractions of a pixel, thinner than one, wider than the texture they are drawn from, and
    // partly off the screen, over an opaque backdrop; beside the same fills made by SDL on its own.
    const Color4B backdrop{40, 60, 90, 255};
    struct Fill {
        Rect rect;  // design space, y up
        Color4B color;
    } const fills[] = {
        {{10.3f, 20.7f, 50.2f, 30.6f}, {70, 70, 70, 200}},
        {{100.5f, 100.5f, 0.4f, 20.2f}, {250, 20, 20, 100}},
        {{200.9f, 150.1f, 333.3f, 260.8f}, {20, 250, 20, 60}},
        {{-20.6f, 900.4f, 80.2f, 200.3f}, {0, 0, 0, 128}},
        {{150.2f, 180.3f, 120.4f, 40.5f}, {70, 70, 70, 200}},
    };
    scene_->addChild(LayerColor::create(backdrop));
    for (const Fill& fill : fills) {
        LayerColor* layer = LayerColor::create(fill.color, fill.rect.size.width, fill.rect.size.height);
        layer->setPosition(fill.rect.origin);
        scene_->addChild(layer);
    }
    runScene(scene_);
    // Keeps the engine's frame so that it can be compared, pixel by pixel, with the reference
    // picture SDL draws next.
    const std::vector<uint32_t> drawn = display().pixels();

    const int w = display().width(), h = display().height();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, backdrop.r, backdrop.g, backdrop.b, 255);
    SDL_RenderClear(sdl);
    // SDL's default for fills is to overwrite, so without this mode the see-through colours would
    // replace the backdrop. It comes after the clear, which lays down the opaque backdrop.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    for (const Fill& fill : fills) {
        const Rect& r = fill.rect;
        // SDL counts y downwards from the top, so the rect's top edge becomes height - y - rect
        // height. With a height of 1024 the first fill starts at 1024 - 20.7 - 30.6 = 972.7.
        const SDL_FRect area{r.origin.x, float(h) - r.origin.y - r.size.height, r.size.width, r.size.height};
        SDL_SetRenderDrawColor(sdl, fill.color.r, fill.color.g, fill.color.b, fill.color.a);
        SDL_RenderFillRectF(sdl, &area);
    }
    // SDL may hold drawing commands back in a batch; the surface is read directly below, so they
    // must have been carried out by then.
    SDL_RenderFlush(sdl);
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = drawn[size_t(y) * size_t(w) + size_t(x)];
            // The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a
            // pixel to find the start of a row.
            const uint32_t b = static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
            // Takes the four 8 bit channels apart, since a difference of one in a high channel
            // would look huge if whole pixels were subtracted.
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        }
    // The renderer draws into the surface, so it has to be destroyed first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    EXPECT_LE(worst, 1) << "the same pixels, blended alike but for rounding";
}

TEST_F(SpriteDrawing, RotatedNodeHasTurnedBoundsAndPixels) {
    Sprite* arrow = place(Sprite::createWithSpriteFrameName("arrow.png"), {300, 300}, 2);
    arrow->setRotation(90);  // clockwise: the blue left half ends on top
    runScene(scene_);
    // The arrow is 32 x 16 at scale 2, that is 64 x 32, and a quarter turn swaps the sides to 32 x
    // 64 about the same centre.
    Rect box = arrow->getBoundingBox();
    EXPECT_NEAR(box.size.width, 32, 0.01);
    EXPECT_NEAR(box.size.height, 64, 0.01);
    EXPECT_NEAR(box.getMidX(), 300, 0.01);
    EXPECT_TRUE(near(pixelAt({300, 300 + 16}), kBlue));
    EXPECT_TRUE(near(pixelAt({300, 300 - 16}), kYellow));

    Sprite* halves = place(Sprite::create("images/halves.png"), {500, 300}, 4);
    halves->setRotation(-90);  // counter-clockwise: the blue left half ends at the bottom
    // Draws another frame so that the sprite added after runScene is on the display before its
    // pixels are read.
    step(0);
    EXPECT_TRUE(near(pixelAt({500, 300 - 16}), kBlue));
    EXPECT_TRUE(near(pixelAt({500, 300 + 16}), kYellow));

    arrow->setRotation(45);
    // At 45 degrees both sides contribute their length over the square root of two: 96 / 1.414,
    // about 67.9. The box follows from the node's transform, so no frame is needed first.
    EXPECT_NEAR(arrow->getBoundingBox().size.width, (64 + 32) / std::sqrt(2.f), 0.05);
}

TEST_F(SpriteDrawing, MissingOrCorruptAtlasAddsNothing) {
    auto& frames = SpriteFrameCache::getInstance();
    // Three ways to fail: a damaged list, a file that does not exist and a file of another kind.
    // None may throw or count as loaded.
    frames.addSpriteFramesWithFile("images/corrupt.plist");
    frames.addSpriteFramesWithFile("images/nowhere.plist");
    frames.addSpriteFramesWithFile("images/white.png");  // not a plist at all
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("images/corrupt.plist"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("images/nowhere.png"), nullptr);

    // The fixture loaded this atlas, so red.png was available until now; removing by file must
    // take its frames along.
    frames.removeSpriteFramesFromFile("images/atlas.plist");
    EXPECT_EQ(frames.getSpriteFrameByName("red.png"), nullptr);
}

TEST_F(SpriteDrawing, ScreenCaptureWritesTheNextFrameAsADecodablePng) {
    // With y pointing up, the top of the screen is at 1024, so this puts the sprite in the top
    // left corner.
    place(Sprite::createWithSpriteFrameName("red.png"), {16, 1024 - 16});
    runScene(scene_);
    Renderer* renderer = Director::getInstance()->getRenderer();
    struct Result {
        int calls = 0;
        bool ok = false;
        std::string path;
    } result;
    // Counting the calls, not only keeping the last one, shows whether a single request is
    // answered twice. The lambda writes to `result` by reference, so that must outlive every
    // pending request.
    auto record = [&](bool ok, const std::string& path) { result = {result.calls + 1, ok, path}; };
    renderer->requestCapture(writablePath() + "screenshot.png", record);
    EXPECT_EQ(result.calls, 0) << "served with the next frame, not at once";
    step(0);
    // A second frame must not serve the same request again, hence exactly one call below.
    step(0);
    ASSERT_EQ(result.calls, 1);
    EXPECT_TRUE(result.ok);
    SDL_Surface* png = IMG_Load(result.path.c_str());
    ASSERT_NE(png, nullptr) << result.path;
    EXPECT_EQ(png->w, 768);
    EXPECT_EQ(png->h, 1024);
    // On a little-endian machine this format lays the bytes out as red, green, blue, alpha, which
    // is the order they are read in below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
    // Row 8 from the top, then 8 pixels of 4 bytes each: a point well inside the red sprite. An
    // upside-down picture would have black here.
    auto* top = static_cast<const uint8_t*>(rgba->pixels) + 8 * rgba->pitch + 8 * 4;
    EXPECT_TRUE(near({top[0], top[1], top[2], top[3]}, kRed))
        << "the top left of the picture is the top left";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);

    // The folder does not exist, so writing fails, and the callback must still come, with false.
    renderer->requestCapture(writablePath() + "no/such/dir/shot.png", record);
    step(0);
    EXPECT_EQ(result.calls, 2);
    EXPECT_FALSE(result.ok);
}

TEST(PlistGeometry, ParsesPointsAndRectsAndRejectsGarbage) {
    Rect r;
    EXPECT_TRUE(parsePlistRect("{{1,2},{30,40}}", r));
    EXPECT_EQ(r, Rect(1, 2, 30, 40));
    // Spaces, fractions and negative numbers are all accepted.
    EXPECT_TRUE(parsePlistRect("{{ 1.5, -2 }, { 3 , 4 }}", r));
    EXPECT_EQ(r, Rect(1.5f, -2, 3, 4));
    // Nothing at all, a missing number, one too many, letters, and "nan", which common number
    // parsers would accept.
    for (const char* bad : {"", "{{1,2},{3}}", "{{1,2},{3,4,5}}", "{{a,b},{c,d}}", "{{1,2},{nan,4}}"}) {
        EXPECT_FALSE(parsePlistRect(bad, r)) << bad;
    }
    Vec2 p;
    EXPECT_TRUE(parsePlistPoint("{-3,4}", p));
    EXPECT_EQ(p, Vec2(-3, 4));
    EXPECT_FALSE(parsePlistPoint("{1}", p));
}

}  // namespace
