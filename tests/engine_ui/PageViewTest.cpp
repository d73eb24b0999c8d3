// The page view under injected drags and wheel turns on the stepped clock: turning, snapping back, the
// page events, clipping to its box and the indicator, the page keys; and the two-state toggle item.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/PageView.h"
#include "support/SceneFixture.h"

using namespace tk;
using tk::ui::PageView;

namespace {

// Drives a three-page view with synthetic drags, wheel turns, touches and keys, then steps the
// clock and checks the page index, the recorded events, the container's offset and sampled pixels.
// The index moves as soon as a turn is decided, while the arrival event waits for the glide to
// end, so most checks settle the clock first and a few look deliberately before that. Each page is
// filled with one pure colour, so a single pixel tells which page is drawn. A separate suite taps
// a toggle menu item through its states.
const Color3B kPageColours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// Holds a 400 x 300 view at (100, 100), so it covers x from 100 to 500; the tests pick points
// inside or outside that span. Both event lists start empty for each test, because the framework
// builds a new fixture object every time.
class PageViewTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene = Scene::create();
        view = PageView::create();
        view->setContentSize({400, 300});
        view->setPosition(100, 100);
        for (const Color3B& colour : kPageColours) {
            Node* page = Node::create();
            Sprite* fill = Sprite::create();
            fill->setTextureRect({0, 0, 400, 300});
            fill->setAnchorPoint({0, 0});
            fill->setColor(colour);
            page->addChild(fill);
            view->addPage(page);
        }
        // TURNING marks an arrival; whatever else the view reports goes to the headings. Both
        // record the index current at the moment of the event.
        view->addEventListener([this](Ref*, PageView::EventType type) {
            (type == PageView::EventType::TURNING ? events : headings).push_back(view->getCurrentPageIndex());
        });
        scene->addChild(view);
        runScene(scene);
    }
    // A y of -1 moves to the next page, +1 to the previous one.
    void wheel(Vec2 at, float y) {
        Director::getInstance()->getEventDispatcher()->dispatchMouseScroll(at, {0, y});
    }
    // Half a second in steps of 0.05 must outlast a glide, since the tests read the view as being
    // at rest afterwards.
    void settle() { stepFor(0.5f, 0.05f); }

    Scene* scene = nullptr;
    PageView* view = nullptr;
    std::vector<int> events;    // the current page at each arrival
    std::vector<int> headings;  // and at the start of each glide
};

TEST_F(PageViewTest, DragPastTheThresholdTurnsAndAShortDragSnapsBack) {
    drag({400, 250}, {300, 250});  // 100 of 400: beyond 15 %
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_TRUE(events.empty()) << "reported on arrival, not at release";
    settle();
    EXPECT_EQ(events, std::vector<int>{1});
    // The container slides left by one view width per page: page 1 lies at -400.
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionX(), -400);

    // 10 % is under the threshold. Snapping back still ends in an arrival, so page 1 is reported a
    // second time.
    drag({300, 250}, {340, 250});  // 40 of 400: back to where it was
    settle();
    EXPECT_EQ(events, (std::vector<int>{1, 1}));
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionX(), -400);

    drag({200, 250}, {450, 250});
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    // 90 of 400 is over the threshold, but there is no earlier page to turn to. The return to page
    // 0 is the fourth arrival, after 1, 1 and 0.
    drag({400, 250}, {490, 250});  // before the first page: stays on it
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionX(), 0);

    drag({50, 250}, {0, 250});  // begins outside the view
    settle();
    // Still the four arrivals from before: a drag begun outside adds none.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(PageViewTest, WheelTurnsOnePageOverTheViewAndStopsAtTheEnds) {
    wheel({300, 200}, -1);
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    wheel({300, 200}, -1);
    wheel({600, 200}, -1);  // outside the view
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    wheel({300, 200}, -1);
    settle();
    EXPECT_EQ(events, (std::vector<int>{1, 2})) << "no turn beyond the last page";
    wheel({300, 200}, 1);
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 1);

    // Turning touch off is expected to hold back the wheel as well as drags.
    view->setTouchEnabled(false);
    wheel({300, 200}, 1);
    drag({400, 250}, {100, 250});
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
}

TEST_F(PageViewTest, AQuickSpinHeadsForEachPageAtOnceAndArrivesOnlyOnTheLast) {
    wheel({300, 200}, -1);
    step(0.05f);
    EXPECT_TRUE(view->isPageInView(0)) << "still near the first page";
    // The second turn counts from the page being headed for, not from the one still mostly in
    // view: it goes on to 2, not to 1 again.
    wheel({300, 200}, -1);
    EXPECT_EQ(headings, (std::vector<int>{1, 2})) << "each glide reported as it starts";
    EXPECT_TRUE(events.empty());
    step(0.05f);
    EXPECT_TRUE(view->isPageInView(1)) << "passing the middle page";
    settle();
    EXPECT_EQ(events, std::vector<int>{2}) << "the interrupted glide never arrived";
    EXPECT_TRUE(view->isPageInView(2));
    EXPECT_FALSE(view->isPageInView(1)) << "at rest on the last page";
}

TEST_F(PageViewTest, OnePageIsInViewAtRestAndTheOneADragOrAGlideBringsInJoinsIt) {
    auto inView = [this] {
        std::vector<int> pages;
        // Asks about -1 and 3 as well, indices that belong to no page, so the expected lists also
        // show that these are answered with false.
        for (int i = -1; i <= 3; ++i)
            if (view->isPageInView(i)) pages.push_back(i);
        return pages;
    };
    EXPECT_EQ(inView(), std::vector<int>{0});
    touchBegin({300, 250});
    EXPECT_EQ(inView(), std::vector<int>{0}) << "held, not yet moved";
    touchMove({299, 250});
    EXPECT_EQ(inView(), (std::vector<int>{0, 1})) << "a pixel of the next page";
    touchMove({310, 250});
    EXPECT_EQ(inView(), std::vector<int>{0}) << "before the first page: nothing beside it";
    // Released 10 pixels from where it began, 2.5 % of the width, so the view returns to page 0.
    touchEnd({310, 250});
    settle();

    view->scrollToPage(2);
    step(0.1f);
    // Only the number is checked, because which two pages show depends on how far the glide has
    // come.
    EXPECT_EQ(inView().size(), 2u) << "two pages at a time while gliding past";
    settle();
    EXPECT_EQ(inView(), std::vector<int>{2});
}

TEST_F(PageViewTest, ScrollToPageClampsAndOnlyTheCurrentPageIsDrawn) {
    // 7 is clamped to the last index, 2, and gives a single arrival there.
    view->scrollToPage(7);
    settle();
    EXPECT_EQ(events, std::vector<int>{2});
    view->setCurrentPageIndex(1);
    // Advances no time, so the jump has to show without any glide.
    step(0);
    EXPECT_EQ(events.size(), 1u) << "a jump reports nothing";
    const Color4B inside = pixelAt({300, 250});
    EXPECT_EQ(inside.g, 255);
    EXPECT_EQ(inside.r, 0);
    // With page 1 current, page 2 begins at x = 500, so blue at 550 would mean that the clip had
    // failed.
    const Color4B right = pixelAt({550, 250});  // where page 2 lies, outside the view's box
    EXPECT_EQ(right.b, 0);
}

TEST_F(PageViewTest, IndicatorShowsOneDotPerPageTheCurrentInTheSelectedColour) {
    EXPECT_TRUE(view->getIndicatorNodes().empty());
    view->setIndicatorEnabled(true);
    // Colour and spacing are set after the dots exist, so both have to reach dots already made.
    view->setIndicatorSelectedIndexColor(Color3B::BLACK);
    view->setIndicatorSpaceBetweenIndexNodes(5);
    const auto& dots = view->getIndicatorNodes();
    ASSERT_EQ(dots.size(), 3u);
    const float width = dots[0]->getContentSize().width;
    EXPECT_FLOAT_EQ(dots[1]->getPositionX() - dots[0]->getPositionX(), width + 5);
    // Half of the 400 width; with three dots the middle one sits exactly there.
    EXPECT_FLOAT_EQ(dots[1]->getPositionX(), 200) << "centred in the view";
    EXPECT_EQ(dots[0]->getColor(), Color3B::BLACK);
    EXPECT_EQ(dots[1]->getColor(), Color3B::WHITE);
    // No step follows: the selected colour moves when the glide starts, not when it arrives.
    view->scrollToPage(2);
    EXPECT_EQ(dots[2]->getColor(), Color3B::BLACK);
    EXPECT_EQ(dots[0]->getColor(), Color3B::WHITE);
    view->removeAllPages();
    EXPECT_TRUE(view->getIndicatorNodes().empty());
}

class MenuItemToggleTest : public SceneFixture {};

TEST_F(MenuItemToggleTest, EachTapShowsTheNextStateBeforeTheCallBack) {
    // Each state gets its own width, so the toggle's content size tells which one is showing.
    auto state = [](float width) {
        Sprite* picture = Sprite::create();
        picture->setTextureRect({0, 0, width, 40});
        return MenuItemSprite::create(picture, nullptr);
    };
    std::vector<size_t> seen;
    // Declared before the callback that captures it by reference; it is assigned by the time a tap
    // runs that callback.
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::createWithCallback([&](Ref*) { seen.push_back(toggle->getSelectedIndex()); },
                                                {state(80), nullptr, state(120)});
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->getSubItems().size(), 2u) << "null states are skipped";
    toggle->setPosition(200, 200);
    Scene* scene = Scene::create();
    scene->addChild(Menu::create(toggle));
    runScene(scene);
    EXPECT_FLOAT_EQ(toggle->getContentSize().width, 80);
    EXPECT_FALSE(toggle->getSubItems()[1]->isVisible());

    tap({200, 200});
    EXPECT_EQ(seen, std::vector<size_t>{1});
    EXPECT_FLOAT_EQ(toggle->getContentSize().width, 120);
    EXPECT_TRUE(toggle->getSubItems()[1]->isVisible());
    EXPECT_FALSE(toggle->getSubItems()[0]->isVisible());
    // From the last of the two states the index wraps round to 0.
    tap({200, 200});
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0}));

    // Had the disabled item taken this tap, the index would be 1.
    toggle->setEnabled(false);
    tap({200, 200});
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    // With no states at all, no toggle is made.
    EXPECT_EQ(MenuItemToggle::createWithCallback(nullptr, {}), nullptr);
}

}  // namespace

namespace {

// A controller's shoulders (and Page Up / Page Down) turn the pages of the topmost window only.
TEST_F(PageViewTest, PageKeysTurnPagesUnlessAnotherWindowsRingTakesTheKeys) {
    pressKey(KeyCode::KEY_PAGE_DOWN);
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    // Two presses without settling in between: the first heads for page 2 and the second has
    // nowhere further to go.
    pressKey(KeyCode::KEY_PAGE_DOWN);
    pressKey(KeyCode::KEY_PAGE_DOWN);
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 2) << "it stops at the last page";
    pressKey(KeyCode::KEY_PAGE_UP);
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 1);

    // A window over the pages with a ring and a button of its own: its ring takes the keys.
    Node* window = Node::create();
    auto* item = MenuItem::create();
    item->setContentSize({100, 40});
    window->addChild(Menu::create(item));
    FocusRing::attachTo(window);
    // The order of 10 puts the window above the view, which was added with the default order.
    scene->addChild(window, 10);
    step(0);
    pressKey(KeyCode::KEY_PAGE_DOWN);
    settle();
    // Page 2 was free to turn to, so staying on 1 means that the key never reached the view.
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
}

}  // namespace
