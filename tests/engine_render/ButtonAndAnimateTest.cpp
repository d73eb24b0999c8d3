// The button widget under injected touches, and frame animation on the stepped clock.
#include <gtest/gtest.h>

#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "support/SceneFixture.h"

using namespace tk;
using tk::ui::Button;

namespace {

// Drives a button and a frame animation through the scene fixture, with injected touches and a
// clock that moves only by steps. Each test starts with one button at (200, 200) in a new scene;
// its listeners write to events_ and clicks_, which the tests then compare with the touches they
// sent. The atlas has to be loaded before the button is created, because the button names its
// pictures by frame.
class ButtonAndAnimate : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/atlas.plist");
        scene_ = Scene::create();
        button_ = Button::create("red.png", "arrow.png", "", ui::TextureResType::PLIST);
        // A fatal check, so that the rest of the set-up does not use a null button.
        ASSERT_NE(button_, nullptr);
        button_->setPosition(200, 200);
        button_->addTouchEventListener(
            [this](Ref*, Button::TouchEventType type) { events_.push_back(type); });
        button_->addClickEventListener([this](Ref*) { ++clicks_; });
        scene_->addChild(button_);
        runScene(scene_);
    }
    Scene* scene_ = nullptr;
    Button* button_ = nullptr;
    std::vector<Button::TouchEventType> events_;
    int clicks_ = 0;
};

using Type = Button::TouchEventType;

TEST_F(ButtonAndAnimate, ButtonReportsTouchesAndClicksOnlyWhenEndedInside) {
    button_->setPressedActionEnabled(true);
    touchBegin({200, 200});
    EXPECT_TRUE(button_->isHighlighted());
    EXPECT_TRUE(button_->getRendererClicked()->isVisible());
    EXPECT_FALSE(button_->getRendererNormal()->isVisible());
    EXPECT_FLOAT_EQ(button_->getRendererClicked()->getScale(), 1.1f);
    // Five points away from where it began, yet still inside the button, so it counts as a click.
    touchEnd({205, 195});
    EXPECT_EQ(clicks_, 1);
    EXPECT_TRUE(button_->getRendererNormal()->isVisible());

    drag({200, 200}, {400, 400});
    EXPECT_EQ(clicks_, 1) << "released outside: no click";
    // The first two events belong to the click above. The drag adds a begin and four moves, and
    // its release outside gives CANCELED where the click gave ENDED.
    EXPECT_EQ(events_, (std::vector<Type>{Type::BEGAN, Type::ENDED, Type::BEGAN, Type::MOVED, Type::MOVED,
                                          Type::MOVED, Type::MOVED, Type::CANCELED}));
    tap({400, 400});
    EXPECT_EQ(events_.size(), 8u) << "a touch that begins outside is not the button's";
}

TEST_F(ButtonAndAnimate, DisabledOrHiddenButtonTakesNoTouch) {
    button_->setEnabled(false);
    tap({200, 200});
    EXPECT_TRUE(button_->getRendererNormal()->isVisible()) << "no disabled image: the normal one stands in";
    button_->setEnabled(true);
    // Hides the parent, not the button: an enabled button under a hidden ancestor must ignore
    // touches too.
    scene_->setVisible(false);
    tap({200, 200});
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(clicks_, 0);
}

TEST_F(ButtonAndAnimate, ButtonMayRemoveItselfFromItsClick) {
    button_->addClickEventListener([](Ref* sender) { static_cast<Node*>(sender)->removeFromParent(); });
    tap({200, 200});
    // Runs a frame after the removal, so that leftover use of the button would come to light.
    step(0.1f);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ButtonAndAnimate, AnimateShowsEachFrameForItsDelay) {
    auto& cache = SpriteFrameCache::getInstance();
    SpriteFrame* red = cache.getSpriteFrameByName("red.png");
    SpriteFrame* arrow = cache.getSpriteFrameByName("arrow.png");
    Sprite* effect = Sprite::createWithSpriteFrame(red);
    scene_->addChild(effect);
    // The null frame is dropped, which leaves two. Two frames of 0.1 seconds, played twice, make
    // the 0.4 seconds checked below.
    Animation* animation = Animation::createWithSpriteFrames({red, arrow, nullptr}, 0.1f, 2);
    ASSERT_EQ(animation->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    effect->runAction(Animate::create(animation));

    // Red fills the time from 0 to 0.1, so the first step already lands on arrow; the second loop
    // then brings red and arrow again.
    const SpriteFrame* expected[] = {arrow, red, arrow};
    for (const SpriteFrame* frame : expected) {
        step(0.1f);
        EXPECT_TRUE(effect->isFrameDisplayed(frame));
    }
    step(0.1f);
    EXPECT_TRUE(effect->isFrameDisplayed(arrow)) << "the last frame stays";
    EXPECT_EQ(effect->getNumberOfRunningActions(), 0u);
}

}  // namespace
