// Render textures and screen capture helpers: pictures drawn off screen keep transparency where nothing
// was drawn, are saved as PNG, leave the screen's drawing alone, and fail cleanly without a renderer.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

using namespace tk;

namespace {

// Channels are ints, not bytes, so that alpha can hold -1, a value no 8-bit pixel has.
struct Rgba {
    int r, g, b, a;
};

// The pixel at (x, y) of a PNG file, y down; alpha -1 when the file does not load.
Rgba pngPixel(const std::string& path, int x, int y) {
    SDL_Surface* png = IMG_Load(path.c_str());
    if (!png) return {0, 0, 0, -1};
    // On a little-endian machine this format lays the bytes out as r, g, b, a, whatever layout the
    // PNG was loaded in, so the indexes below hold for any file.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(png);
    // Rows are stepped by pitch, which may be more than width * 4; x and y must lie inside the
    // picture.
    auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    // The four bytes are copied out before the surface that owns them is freed.
    Rgba pixel{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return pixel;
}

class RenderTextureTest : public SceneFixture {
  protected:
    // Scaled up, the sprite is 32 points wide around `at`: at x 16 its blue half covers 0..16 and
    // its yellow half 16..32.
    Sprite* halves(Vec2 at) {
        Sprite* sprite = Sprite::create("images/halves.png");
        sprite->setScale(2);
        sprite->setPosition(at);
        return sprite;
    }
};

TEST_F(RenderTextureTest, DrawnPictureIsSavedWithTransparencyWhereNothingWasDrawn) {
    RenderTexture* picture = RenderTexture::create(64, 32);
    ASSERT_NE(picture, nullptr);
    Sprite* sprite = halves({16, 16});  // covers x 0..32 of the picture
    ASSERT_NE(sprite, nullptr);
    picture->draw(sprite);  // before begin: nothing
    picture->begin();
    picture->draw(sprite);
    EXPECT_EQ(picture->saveToFile("inside.png"), "") << "not while drawing";
    picture->end();

    const std::string path = picture->saveToFile("picture.png");
    ASSERT_EQ(path, writablePath() + "picture.png");
    // The columns fall one in each region: 4 in the blue half, 28 in the yellow one, 56 beyond the
    // sprite's edge at 32.
    Rgba left = pngPixel(path, 4, 16), right = pngPixel(path, 28, 16), empty = pngPixel(path, 56, 16);
    EXPECT_EQ(left.a, 255);
    EXPECT_GT(left.b, left.r) << "blue half on the left";
    EXPECT_GT(right.r, right.b) << "yellow half on the right";
    EXPECT_EQ(empty.a, 0);

    // The name is already a full path here, and its folder does not exist; failure is reported as
    // an empty path.
    EXPECT_EQ(picture->saveToFile(writablePath() + "no/such/dir/picture.png"), "");
}

TEST_F(RenderTextureTest, DrawingOffScreenLeavesTheScreenAlone) {
    Scene* scene = Scene::create();
    scene->addChild(halves({384, 512}));
    runScene(scene);
    // Eight points left of the sprite's centre is inside its blue half, so a lost or repainted
    // sprite would change this reading.
    const Color4B before = pixelAt({384 - 8, 512});
    RenderTexture* picture = RenderTexture::create(32, 32);
    ASSERT_NE(picture, nullptr);
    picture->begin();
    picture->draw(halves({100, 100}));
    picture->end();
    step(0);
    const Color4B after = pixelAt({384 - 8, 512});
    EXPECT_EQ(after.r, before.r);
    EXPECT_EQ(after.b, before.b);
    // The off-screen sprite was drawn at (100, 100), so a draw that leaked to the screen would
    // show up around this point.
    EXPECT_EQ(pixelAt({100, 100}).b, Color4B(0, 0, 0, 255).b) << "the picture's drawing stays in the picture";
}

TEST_F(RenderTextureTest, ARegionOfOnePictureIsCroppedIntoAnother) {
    RenderTexture* source = RenderTexture::create(64, 32);
    ASSERT_NE(source, nullptr);
    source->begin();
    source->draw(halves({16, 16}));  // blue x 0..16, yellow x 16..32, empty beyond
    source->end();

    // The yellow half's upper part, placed at (4, 2) of a second picture.
    Sprite* crop = source->createCropSprite({16, 16, 16, 16});
    ASSERT_NE(crop, nullptr);
    EXPECT_FLOAT_EQ(crop->getContentSize().width, 16);
    crop->setPosition(4, 2);
    RenderTexture* target = RenderTexture::create(24, 24);
    ASSERT_NE(target, nullptr);
    target->begin();
    target->draw(crop);
    target->end();
    const std::string path = target->saveToFile("crop.png");
    // The PNG counts rows from the top and the picture from the bottom: height 2 + 8 = 10 in a
    // picture 24 high is row 14.
    const Rgba yellow = pngPixel(path, 10, 24 - 2 - 8), outside = pngPixel(path, 2, 2);
    EXPECT_EQ(yellow.a, 255);
    EXPECT_GT(yellow.r, yellow.b);
    EXPECT_EQ(outside.a, 0);

    // The region asks for x 56..76 and height 40 of a 64 by 32 picture, so 64 - 56 = 8 columns and
    // 32 rows remain.
    Sprite* edge = source->createCropSprite({56, 0, 20, 40});
    ASSERT_NE(edge, nullptr);
    EXPECT_FLOAT_EQ(edge->getContentSize().width, 8) << "cut to the picture";
    EXPECT_FLOAT_EQ(edge->getContentSize().height, 32);
    // Column 63 is the last one; a region starting at 64 has nothing left to cut to.
    EXPECT_EQ(source->createCropSprite({64, 0, 10, 10}), nullptr);
}

TEST_F(RenderTextureTest, WithoutARendererNothingIsMadeAndCaptureFailsAtOnce) {
    Director::getInstance()->setRenderer(nullptr);
    EXPECT_EQ(RenderTexture::create(16, 16), nullptr);
    // No frame is stepped before the count is checked, so the callback has to run inside
    // captureScreen itself, and just once.
    int reports = 0;
    captureScreen(
        [&](bool ok, const std::string& path) {
            ++reports;
            EXPECT_FALSE(ok);
            EXPECT_EQ(path, writablePath() + "shot.png");
        },
        "shot.png");
    EXPECT_EQ(reports, 1);
}

}  // namespace
