// The bar progress display: which part of its sprite each percentage, midpoint and change rate uncovers,
// and that drawing really stops at that edge.
#include "engine/render/ProgressBar.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

// The texture rect gives the bar its whole size, so the rects expected below are in the sprite's
// own units. With only the red channel set, the pixel checks can read a covered spot as r 0.
tk::ProgressBar* barOf(float width, float height) {
    tk::Sprite* fill = tk::Sprite::create();
    fill->setTextureRect(tk::Rect(0, 0, width, height));
    fill->setColor({255, 0, 0});
    return tk::ProgressBar::create(fill);
}

using ProgressBarTest = SceneFixture;

TEST_F(ProgressBarTest, ThePercentageUncoversTheSpriteFromTheMidpointAlongTheChangeRate) {
    struct Case {
        const char* what;
        float percentage;
        tk::Vec2 midpoint, rate;
        tk::Rect visible;
    };
    // Percentage times rate gives the share shown on an axis, and the midpoint places it. From the
    // right, 25 % of 200 is 50 wide and midpoint 1 pushes it to x 150. Rate 0 leaves an axis
    // whole, hence the height of 20.
    const Case cases[] = {
        {"from the left", 25, {0, 0}, {1, 0}, {0, 0, 50, 20}},
        {"from the right", 25, {1, 0}, {1, 0}, {150, 0, 50, 20}},
        {"from the middle both ways", 50, {0.5f, 0.5f}, {1, 1}, {50, 5, 100, 10}},
        {"upwards", 50, {0, 0}, {0, 1}, {0, 0, 200, 10}},
        {"empty", 0, {0, 0}, {1, 0}, {0, 0, 0, 20}},
        {"more than full is full", 150, {0, 0}, {1, 0}, {0, 0, 200, 20}},
        {"less than empty is empty", -5, {0, 0}, {1, 0}, {0, 0, 0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tk::ProgressBar* bar = barOf(200, 20);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        EXPECT_EQ(bar->getVisibleRect(), c.visible);
        EXPECT_GE(bar->getPercentage(), 0);
        EXPECT_LE(bar->getPercentage(), 100);
    }
    EXPECT_EQ(tk::ProgressBar::create(nullptr), nullptr);
}

TEST_F(ProgressBarTest, OnlyTheUncoveredPartIsDrawn) {
    tk::Scene* scene = tk::Scene::create();
    tk::ProgressBar* bar = barOf(400, 40);
    bar->setPosition(384, 512);  // spans x 184 ... 584
    // No midpoint or rate is set, so this rests on the defaults filling from the left: half of 400
    // puts the edge at x 384, between the probes at 370 and 400.
    bar->setPercentage(50);
    scene->addChild(bar);
    runScene(scene);
    EXPECT_EQ(pixelAt({200, 512}).r, 255);
    EXPECT_EQ(pixelAt({370, 512}).r, 255);
    EXPECT_EQ(pixelAt({400, 512}).r, 0);
    EXPECT_EQ(pixelAt({570, 512}).r, 0);
    bar->setPercentage(0);
    step(0);
    EXPECT_EQ(pixelAt({200, 512}).r, 0);
}

}  // namespace
