// The window toolkit and the input lock on a live scene: tap-to-close rules, one-time close, pop-in and
// removal timing, touches swallowed by the veil and by the lock, and the mouse wheel kept from what a window
// covers.
#include "Lock.h"
#include "Modal.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "support/SceneFixture.h"

namespace {

// Puts a modal window on a running scene and judges it from outside: by taps, wheel events and
// stepped time on one side, by the scene's child with tag 373 and a count of close callbacks on
// the other. open() leaves the window past its pop-in, so a test starts from a settled state.
// Closing takes time, so the tests step the clock before they ask isOpen() whether the modal has
// left the scene.
constexpr tk::Vec2 kCentre{384, 512};
// A window 400 x 300 around the centre reaches 200 sideways and 150 up, so 100 to the side is
// inside it and 300 up is on the veil.
constexpr tk::Vec2 kInsideWindow{384 + 100, 512};
constexpr tk::Vec2 kOnVeil{384, 512 + 300};

class ModalTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene = tk::Scene::create();
        runScene(scene);
    }

    // With `buildWindow` false the modal is on the scene but has no window, a state in which a tap
    // must not close it.
    Modal* open(bool closeButton, bool buildWindow = true) {
        auto* modal = Modal::create();
        // The first 373 is the z-order, which puts the modal above the menu at 1; the second is
        // the tag isOpen() looks for.
        scene->addChild(modal, 373, 373);
        if (buildWindow) modal->createWindow(tk::Size(400, 300), closeButton);
        modal->setCloseCallback([this] { ++callbacks; });
        stepFor(0.2f);  // pop-in done
        return modal;
    }

    // Looks the modal up by tag because a pointer kept by the test may dangle once the scene has
    // removed it.
    bool isOpen() const { return scene->getChildByTag(373) != nullptr; }

    tk::Scene* scene = nullptr;
    int callbacks = 0;
};

TEST_F(ModalTest, TapClosesOnlyOutsideAWindowThatAllowsIt) {
    struct Case {
        const char* what;
        bool closeButton, buildWindow, disableTapClose;
        tk::Vec2 tapAt;
        bool closes;
    };
    const Case cases[] = {
        {"inside the window", true, true, false, kInsideWindow, false},
        {"on the veil", true, true, false, kOnVeil, true},
        {"on the veil, window without close button", false, true, false, kOnVeil, false},
        {"on the veil after setTapClose(false)", true, true, true, kOnVeil, false},
        {"anywhere, no window built", true, false, false, kOnVeil, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        callbacks = 0;
        auto* modal = open(c.closeButton, c.buildWindow);
        // Comes after createWindow, so it has the last word over the tap rule that came with the
        // close button.
        if (c.disableTapClose) modal->setTapClose(false);
        tap(c.tapAt);
        // The flag drops as soon as closing starts, before any time is stepped; the removal is
        // checked after 0.4 s.
        EXPECT_EQ(!modal->getCloseOkFlg(), c.closes);
        stepFor(0.4f);
        EXPECT_EQ(isOpen(), !c.closes);
        EXPECT_EQ(callbacks, c.closes ? 1 : 0);
        // A case that stays open leaves its modal behind, and the next one would then share tag
        // 373 with it.
        scene->removeChildByTag(373);
    }
}

TEST_F(ModalTest, ClosesOnceAndIsRemovedAfterThreeTenths) {
    auto* modal = open(true);
    modal->close(true);
    // The second call arrives while the first close is still running and must not call back again.
    modal->close(true);
    EXPECT_EQ(callbacks, 1);
    // 0.2 s and then 0.4 s in total fall on either side of the removal at 0.3 s.
    stepFor(0.2f);
    EXPECT_TRUE(isOpen()) << "the veil stays while the window squashes";
    EXPECT_EQ(modal->getChildLayer(), nullptr) << "its contents are gone; no stale layer is handed out";
    stepFor(0.2f);
    EXPECT_FALSE(isOpen());
}

TEST_F(ModalTest, CloseWithoutCallbackFlagSkipsTheCallback) {
    auto* modal = open(true);
    modal->close(false);
    stepFor(0.4f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(isOpen());
}

TEST_F(ModalTest, ColourSetAfterTheWindowDoesNotRecolourIt) {
    auto* modal = open(true);
    modal->setWindowColor(tk::Color3B(1, 2, 3));
    auto* window = modal->getChildLayer()->getChildByName("win");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getColor(), tk::Color3B(114, 165, 180));
    EXPECT_EQ(window->getOpacity(), 200);
}

// Anything under a veil or a lock never sees a touch that begins while they are on the scene.
TEST_F(ModalTest, VeilAndLockSwallowTouchesForTheMenuBelow) {
    int activated = 0;
    auto* target = tk::Node::create();
    target->setContentSize(tk::Size(768, 1024));
    // The item is as large as 768 x 1024 around the centre, so kOnVeil lies over it as well as
    // kCentre.
    auto* item = tk::MenuItemSprite::create(target, nullptr, [&](tk::Ref*) { ++activated; });
    item->setPosition(kCentre);
    auto* menu = tk::Menu::create(item);
    menu->setPosition(0, 0);
    scene->addChild(menu, 1);
    step(0.1f);
    tap(kCentre);
    ASSERT_EQ(activated, 1) << "the menu works without a cover";

    scene->addChild(Lock::create(), 400, 400);
    step(0.1f);
    tap(kCentre);
    EXPECT_EQ(activated, 1);
    scene->removeChildByTag(400);
    step(0.1f);

    open(true);
    // This tap closes the window, yet the menu must not get it too.
    tap(kOnVeil);
    EXPECT_EQ(activated, 1);
    stepFor(0.4f);
    tap(kCentre);
    EXPECT_EQ(activated, 2) << "input comes back once the window is gone";
}

TEST_F(ModalTest, TheWheelScrollsAViewInTheWindowButNotOneTheWindowCovers) {
    // Both views get the same place and size, so one wheel event at kCentre lies over both; 800 of
    // content in a height of 200 leaves 600 to scroll.
    auto makeView = [](tk::Node* parent) {
        auto* view = tk::ui::ScrollView::create();
        view->setDirection(tk::ui::ScrollDirection::VERTICAL);
        view->setContentSize({300, 200});
        view->setInnerContainerSize({300, 800});
        view->setPosition(234, 412);
        parent->addChild(view);
        return view;
    };
    tk::ui::ScrollView* below = makeView(scene);
    Modal* modal = open(true);
    tk::ui::ScrollView* inside = makeView(modal->getChildLayer());
    const float belowTop = below->getInnerContainerPosition().y,
                insideTop = inside->getInnerContainerPosition().y;
    tk::Director::getInstance()->getEventDispatcher()->dispatchMouseScroll(kCentre, {0, -1});
    EXPECT_GT(inside->getInnerContainerPosition().y, insideTop);
    EXPECT_EQ(below->getInnerContainerPosition().y, belowTop);
    // Without the inner view nothing in the window scrolls, so the second event shows that the
    // window itself stops the wheel.
    inside->removeFromParent();
    tk::Director::getInstance()->getEventDispatcher()->dispatchMouseScroll(kCentre, {0, -1});
    EXPECT_EQ(below->getInnerContainerPosition().y, belowTop) << "the veil keeps the wheel from the screen";
}

}  // namespace
