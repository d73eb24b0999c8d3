// The scroll view under injected touches and the stepped clock: drags, ends with and without bounce, the
// glide, jumps, the wheel, clipping, the scroll bar, and buttons and menus inside that a drag turns into a
// scroll.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "support/SceneFixture.h"

using namespace tk;
using tk::ui::Button;
using tk::ui::ScrollDirection;
using tk::ui::ScrollView;

namespace {

// A 300 x 100 view with its bottom-left corner at (100, 100) onto a 900 x 100 container (or 100 x 300
// onto 100 x 900 when vertical).
class ScrollViewTest : public SceneFixture {
  protected:
    // The atlas is loaded before any test body runs, since buttons and arrow sprites find their
    // pictures by frame name. The scene is already running when a test adds its view.
    void SetUp() override {
        SceneFixture::SetUp();
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/atlas.plist");
        scene = Scene::create();
        runScene(scene);
    }

    // Both shapes leave the same room: 300 shown out of 900, so the offset along the axis runs
    // from 0 down to 300 - 900 = -600. The call overwrites `view`, so a test that wants a second
    // view must first take the old one out of the scene.
    ScrollView* makeView(ScrollDirection direction, bool bounce) {
        view = ScrollView::create();
        view->setDirection(direction);
        const bool horizontal = direction == ScrollDirection::HORIZONTAL;
        view->setContentSize(horizontal ? Size(300, 100) : Size(100, 300));
        view->setInnerContainerSize(horizontal ? Size(900, 100) : Size(100, 900));
        view->setBounceEnabled(bounce);
        view->setPosition(100, 100);
        scene->addChild(view);
        return view;
    }

    // The container's place within the view, not on the screen: 0 is the left or bottom end, -600
    // the right or top end.
    float offsetX() const { return view->getInnerContainerPosition().x; }
    float offsetY() const { return view->getInnerContainerPosition().y; }

    // A drag with one frame of `dt` between the moves, as a real finger gives them.
    void slowDrag(Vec2 from, Vec2 to, int moves, float dt) {
        touchBegin(from);
        // The moves divide the way evenly and the last lands on `to`: 350 to 250 in 4 moves goes
        // through 325, 300, 275 and 250. Time passes before each move, so the drag has a speed as
        // well as a distance.
        for (int i = 1; i <= moves; ++i) {
            step(dt);
            touchMove(from + (to - from) * (float(i) / float(moves)));
        }
        // The release comes one frame after the last move and at the same point, so it adds time
        // but no distance.
        step(dt);
        touchEnd(to);
    }

    void wheel(Vec2 at, Vec2 notches) {
        Director::getInstance()->getEventDispatcher()->dispatchMouseScroll(at, notches);
    }

    Scene* scene = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, DragMovesTheContainerAlongItsAxisOnlyAndStopsAtTheEndsWithoutBounce) {
    makeView(ScrollDirection::HORIZONTAL, false);
    // The 20 points upwards are there to show that movement across the axis is dropped.
    drag({300, 150}, {200, 170});
    EXPECT_FLOAT_EQ(offsetX(), -100)
        << "the whole way from the press, not only the part after the start distance";
    EXPECT_FLOAT_EQ(offsetY(), 0);
    // From -100, 230 points to the right would reach 130 if nothing held the container at 0.
    drag({150, 150}, {380, 150});
    EXPECT_FLOAT_EQ(offsetX(), 0) << "held at the left end";
    // Three pulls of 280 add up to -840, well past the -600 where the container's right edge meets
    // the view's.
    drag({390, 150}, {110, 150});
    drag({390, 150}, {110, 150});
    drag({390, 150}, {110, 150});
    EXPECT_FLOAT_EQ(offsetX(), -600) << "held at the right end";
    stepFor(1);
    EXPECT_FLOAT_EQ(offsetX(), -600);
}

TEST_F(ScrollViewTest, BounceStretchesPastAnEndWithResistanceAndSpringsBack) {
    makeView(ScrollDirection::HORIZONTAL, true);
    EXPECT_GT(Director::getInstance()->quietFor(), 0) << "a resting view wakes nobody";
    touchBegin({150, 150});
    touchMove({250, 150});
    EXPECT_FLOAT_EQ(offsetX(), 50) << "half the drag past the end";
    EXPECT_EQ(Director::getInstance()->quietFor(), 0) << "a drag is followed every frame";
    touchEnd({250, 150});
    // A tenth of a second has to fall inside the spring: a jump straight home would fail the lower
    // bound, a spring that never started the upper one.
    step(0.1f);
    EXPECT_GT(offsetX(), 0);
    EXPECT_LT(offsetX(), 50);
    EXPECT_EQ(Director::getInstance()->quietFor(), 0) << "so is the spring back";
    stepFor(1);
    EXPECT_FLOAT_EQ(offsetX(), 0);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_GT(Director::getInstance()->quietFor(), 0) << "quiet again at rest";

    // The same stretch at the other end: the drag pulls 100 points to the left of -600, and the
    // spring must return to -600 rather than to 0.
    view->jumpToRight();
    drag({150, 150}, {50, 150});
    stepFor(1);
    EXPECT_FLOAT_EQ(offsetX(), -600) << "springs back to the right end too";
}

TEST_F(ScrollViewTest, ReleasedDragGlidesOnSlowsDownAndStaysWithinTheEnds) {
    makeView(ScrollDirection::HORIZONTAL, false);
    // 100 points in four frames of 1/30 s is a speed of about 750 points a second, enough for the
    // glide to show in the very next frame.
    slowDrag({350, 150}, {250, 150}, 4, 1.0f / 30);
    const float released = offsetX();
    EXPECT_FLOAT_EQ(released, -100);
    step(1.0f / 30);
    EXPECT_LT(offsetX(), released) << "glides on in the drag's direction";
    // Three seconds are more than the glide needs; the extra step below then proves that the
    // offset no longer changes.
    stepFor(3, 1.0f / 30);
    EXPECT_FALSE(view->isScrolling());
    const float rest = offsetX();
    EXPECT_GE(rest, -600);
    step(0.1f);
    EXPECT_FLOAT_EQ(offsetX(), rest);

    // A finger that stops before lifting leaves no glide.
    touchBegin({300, 150});
    step(1.0f / 30);
    touchMove({280, 150});
    // Half a second of frames without a move lets the speed of the last 20 points run out before
    // the finger lifts. The check below allows one point of drift.
    stepFor(0.5f, 1.0f / 30);
    touchEnd({280, 150});
    const float held = offsetX();
    stepFor(0.5f, 1.0f / 30);
    EXPECT_NEAR(offsetX(), held, 1);
}

TEST_F(ScrollViewTest, JumpsShowEitherEndAtOnceAndAVerticalViewStartsAtItsTop) {
    makeView(ScrollDirection::HORIZONTAL, true);
    view->jumpToRight();
    EXPECT_FLOAT_EQ(offsetX(), -600);
    view->jumpToLeft();
    EXPECT_FLOAT_EQ(offsetX(), 0);

    // Both views would stand at the same place, so the first has to go before touches can be meant
    // for the second.
    view->removeFromParent();
    makeView(ScrollDirection::VERTICAL, true);
    // The container is 900 high in a view of 300, so its bottom must lie 600 below the view's
    // bottom for the tops to meet.
    EXPECT_FLOAT_EQ(offsetY(), -600) << "the container's top at the view's top";
    drag({150, 300}, {150, 380});
    EXPECT_FLOAT_EQ(offsetY(), -520) << "dragging up shows what lies below";
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(offsetY(), 0);
    view->jumpToTop();
    EXPECT_FLOAT_EQ(offsetY(), -600);
}

TEST_F(ScrollViewTest, WheelScrollsTheViewUnderThePointerWithinItsEnds) {
    makeView(ScrollDirection::VERTICAL, true);
    wheel({150, 200}, {0, -1});
    EXPECT_FLOAT_EQ(offsetY(), -600 + ScrollView::WHEEL_STEP)
        << "wheel towards the user shows what lies below";
    // Five notches back after one forward would overshoot the top by four steps. Bounce is on
    // here, and the wheel must still stop dead at the end.
    wheel({150, 200}, {0, 5});
    EXPECT_FLOAT_EQ(offsetY(), -600) << "no stretching past the top";
    wheel({50, 200}, {0, -1});
    EXPECT_FLOAT_EQ(offsetY(), -600) << "the pointer outside the view";

    view->removeFromParent();
    makeView(ScrollDirection::HORIZONTAL, true);
    // A horizontal view takes the vertical wheel along its own axis, and a negative notch lowers x
    // where it raised y in the vertical view.
    wheel({150, 150}, {0, -2});
    EXPECT_FLOAT_EQ(offsetX(), -2 * ScrollView::WHEEL_STEP);
    // A sideways notch has the opposite sign: -1 brings the offset from two steps back to one.
    wheel({150, 150}, {-1, 0});
    EXPECT_FLOAT_EQ(offsetX(), -ScrollView::WHEEL_STEP);
}

TEST_F(ScrollViewTest, ChildrenAreClippedToTheViewForDrawingAndTouches) {
    makeView(ScrollDirection::HORIZONTAL, false);
    // A sprite without a picture, as large as the whole container, so blue would show up to x 1000
    // if the view did not clip it at 400.
    Sprite* wide = Sprite::create();
    wide->setTextureRect(Rect(0, 0, 900, 100));
    wide->setColor({0, 0, 255});
    wide->setAnchorPoint({0, 0});
    view->addChild(wide);
    EXPECT_EQ(wide->getParent(), view->getInnerContainer());
    int clicks = 0;
    Button* button = Button::create("red.png", "", "", ui::TextureResType::PLIST);
    ASSERT_NE(button, nullptr);
    // The container starts at screen x 100, so the button's centre is at 600 while the view ends
    // at 400.
    button->setPosition(500, 50);  // beyond the view's right edge at first
    button->addClickEventListener([&](Ref*) { ++clicks; });
    view->addChild(button);
    step(0);
    EXPECT_EQ(pixelAt({250, 150}).b, 255);
    EXPECT_EQ(pixelAt({450, 150}).b, 0) << "right of the view";
    EXPECT_EQ(pixelAt({250, 250}).b, 0) << "above the view";

    tap({600, 150});
    EXPECT_EQ(clicks, 0) << "the button lies where the view clips it";
    view->jumpToRight();
    // Container origin 100 plus button 500 minus offset 600 puts the centre at 0, left of the
    // view's edge at 100.
    tap({100 + 500 - 600, 150});
    EXPECT_EQ(clicks, 0) << "scrolled out to the left";
    view->jumpToLeft();
    drag({300, 150}, {100, 150});
    // After 200 points of scroll the centre is at 400, right at the view's edge, and a tap there
    // must count.
    tap({100 + 500 - 200, 150});
    EXPECT_EQ(clicks, 1) << "scrolled into view";
}

TEST_F(ScrollViewTest, PressOnAButtonOrMenuItemInsideBecomesAScrollOnceItHasMovedAFewPoints) {
    makeView(ScrollDirection::HORIZONTAL, true);
    std::vector<Button::TouchEventType> events;
    int clicks = 0, activations = 0;
    Button* button = Button::create("red.png", "", "", ui::TextureResType::PLIST);
    ASSERT_NE(button, nullptr);
    button->setPosition(100, 50);
    button->addTouchEventListener([&](Ref*, Button::TouchEventType type) { events.push_back(type); });
    button->addClickEventListener([&](Ref*) { ++clicks; });
    view->addChild(button);
    Sprite* normal = Sprite::createWithSpriteFrameName("arrow.png");
    Sprite* selected = Sprite::createWithSpriteFrameName("arrow.png");
    auto* item = MenuItemSprite::create(normal, selected, [&](Ref*) { ++activations; });
    item->setPosition(200, 50);
    view->addChild(Menu::create(item));
    step(0);

    const Vec2 onButton{200, 150}, onItem{300, 150};
    // Along the axis the finger stays two points short of the start distance; the 6 points across
    // it must not turn the tap into a scroll.
    drag(onButton, onButton + Vec2(ScrollView::SCROLL_START_DISTANCE - 2, 6));
    EXPECT_EQ(clicks, 1) << "a small wobble is still a tap";
    EXPECT_FLOAT_EQ(offsetX(), 0);

    // Dropping the events of the tap leaves only those of the second press, so the ENDED from the
    // first cannot spoil the count below.
    events.clear();
    drag(onButton, onButton - Vec2(60, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(offsetX(), -60);
    EXPECT_FALSE(button->isHighlighted());
    // Calling back() on an empty vector is undefined, so the test stops here if no event came.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), Button::TouchEventType::CANCELED);
    EXPECT_EQ(std::count(events.begin(), events.end(), Button::TouchEventType::ENDED), 0);

    view->jumpToLeft();
    drag(onItem, onItem + Vec2(3, 0));
    EXPECT_EQ(activations, 1);
    // Once the scroll has taken the press over, the item loses it for good: going back to the
    // starting point neither selects nor activates it.
    touchBegin(onItem);
    touchMove(onItem - Vec2(40, 0));
    EXPECT_FALSE(item->isSelected());
    touchMove(onItem);  // back over the item: still a scroll
    EXPECT_FALSE(item->isSelected());
    touchEnd(onItem);
    EXPECT_EQ(activations, 1);
}

TEST_F(ScrollViewTest, ScrollBarShowsThePartInViewWithItsWidthColourAndOpacity) {
    makeView(ScrollDirection::HORIZONTAL, true);
    view->setScrollBarWidth(5);
    view->setScrollBarPositionFromCorner({5, 5});
    view->setScrollBarColor(Color3B::WHITE);
    view->setScrollBarOpacity(200);
    Sprite* bar = view->getScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->getContentSize().height, 5);
    // The track is the view's width less the 5 point margin at both ends, 300 - 10 = 290, and the
    // bar takes 300 / 900 of it.
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 290.0f / 3) << "a third of the track: a third is in view";
    EXPECT_FLOAT_EQ(bar->getPositionX(), 5);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 5);
    EXPECT_EQ(bar->getOpacity(), 200);
    view->jumpToRight();
    // At the right end the bar touches the far margin, 300 - 5 = 295.
    EXPECT_FLOAT_EQ(bar->getPositionX() + bar->getContentSize().width, 295);

    // A width of 200 is raised to the view's 300, which leaves a scroll range of 0; the offset
    // therefore has to come back from -600 by itself.
    view->setInnerContainerSize({200, 100});
    EXPECT_FALSE(bar->isVisible()) << "nothing to scroll: the container is never smaller than the view";
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, 300);
    EXPECT_FLOAT_EQ(offsetX(), 0);
}

}  // namespace
