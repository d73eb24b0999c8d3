// Director: no-border design-resolution maths, pixel/design conversion, scene replacement, animation stop.
#include <gtest/gtest.h>

#include "EngineTestFixture.h"

using namespace tk;

using DirectorTest = EngineTest;

// The larger of the two frame-to-design ratios becomes the scale, so the frame is filled and the
// other axis is cropped evenly. For 1080 x 1920 the ratios are 1.41 and 1.875; the visible width
// is 1080 / 1.875 = 576 and the origin (768 - 576) / 2 = 96.
TEST_F(DirectorTest, NoBorderPolicyForThreeByFourAndSixteenByNineFrames) {
    struct Case {
        float fw, fh, scale;
        Size visible;
        Vec2 origin;
    };
    const Case cases[] = {
        {768, 1024, 1.0f, {768, 1024}, {0, 0}},
        {1536, 2048, 2.0f, {768, 1024}, {0, 0}},
        // 1080 x 1920 portrait: height decides, the sides are cropped.
        {1080, 1920, 1.875f, {576, 1024}, {96, 0}},
        // 1920 x 1080 landscape: width decides, top and bottom are cropped.
        {1920, 1080, 2.5f, {768, 432}, {0, 296}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fw << "x" << c.fh);
        // The scale depends on frame and design size together, so every case sets both before
        // checking.
        director()->setFrameSize(c.fw, c.fh);
        director()->setDesignResolutionSize(768, 1024, ResolutionPolicy::NO_BORDER);
        EXPECT_FLOAT_EQ(director()->getDesignScale(), c.scale);
        EXPECT_NEAR(director()->getVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(director()->getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_NEAR(director()->getVisibleOrigin().x, c.origin.x, 1e-3);
        EXPECT_NEAR(director()->getVisibleOrigin().y, c.origin.y, 1e-3);
        // Cropping changes the visible size only; the window size stays the design size.
        EXPECT_EQ(director()->getWinSize(), Size(768, 1024));

        // The frame's top-left pixel shows the visible area's top-left corner; round trip back.
        Vec2 topLeft = director()->convertToGL({0, 0});
        EXPECT_NEAR(topLeft.x, c.origin.x, 1e-3);
        EXPECT_NEAR(topLeft.y, c.origin.y + c.visible.height, 1e-3);
        // Pixel y runs down and design y runs up. At scale 2.5 the pixel (123, 456) becomes (49.2,
        // 728 - 182.4 = 545.6), and converting back has to undo both scale and flip.
        Vec2 pixel = director()->convertToUI(director()->convertToGL({123, 456}));
        EXPECT_NEAR(pixel.x, 123, 1e-2);
        EXPECT_NEAR(pixel.y, 456, 1e-2);
    }
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectInTheNextFrameAndCleansUpTheOldScene) {
    // Writes a scene's name with + on entering and - on leaving into a log owned by the test, so
    // the log shows the order across scenes.
    struct Probe : Scene {
        std::string* log;
        std::string name;
        void onEnter() override {
            Scene::onEnter();
            *log += name + "+";
        }
        void onExit() override {
            *log += name + "-";
            Scene::onExit();
        }
    };
    std::string log;
    auto make = [&](const std::string& name) {
        auto* scene = new Probe();
        scene->log = &log;
        scene->name = name;
        scene->init();
        scene->autorelease();
        return scene;
    };
    Probe* first = make("a");
    director()->runWithScene(first);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(log, "a+");

    int oldTimerFired = 0;
    // Interval 0 fires in every frame, so the count tells in how many frames the old scene was
    // still served.
    first->schedule([&](float) { ++oldTimerFired; }, 0, "tick");
    Probe* second = make("b");
    director()->replaceScene(second);
    // replaceScene only notes the new scene; the running one stays until the next step, where the
    // old scene leaves before the new one enters.
    EXPECT_EQ(director()->getRunningScene(), first);
    step(0.1f);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(log, "a+a-b+");
    step(0.1f, 2);
    EXPECT_EQ(oldTimerFired, 1);  // only the frame before the swap
    Director::reset();            // ends "b" while `log` is still alive
    EXPECT_EQ(log, "a+a-b+b-");
}

TEST_F(DirectorTest, StoppedAnimationFreezesTheClock) {
    Scene* scene = runScene();
    int fired = 0;
    scene->scheduleOnce([&](float) { ++fired; }, 0.1f, "t");
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    // These 0.3 s would be more than enough for the 0.1 s timer. It survives the stop and fires on
    // the first step after the restart.
    step(0.1f, 3);
    EXPECT_EQ(fired, 0);
    director()->startAnimation();
    step(0.1f);
    EXPECT_EQ(fired, 1);
}
