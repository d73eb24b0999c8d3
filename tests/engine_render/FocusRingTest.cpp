// The focus ring: Tab and Shift-Tab walk a scope's enabled, visible buttons and menu items in reading order,
// Enter and Space tap the focused one as a finger would, and a window with its own ring over the screen
// takes the keys while the screen's ring rests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "support/SceneFixture.h"

using namespace tk;

namespace {

// Each item adds its own name to `pressed_` when tapped, so the list shows both which items the
// keys reached and in what order. The items are put into the menu out of reading order, and
// "top-right" sits 5 higher than "top-left", so neither the order of adding nor a plain sort by
// height gives the expected walk.
class FocusRingTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene_ = Scene::create();
        // Reading order: "top-left", "top-right" (a row), then "bottom"; "off" is disabled.
        menu_ = Menu::create(item("bottom", {300, 200}), item("top-right", {500, 805}),
                             item("top-left", {100, 800}), item("off", {300, 500}));
        // With the menu at the origin, the items' positions are also positions in the scene.
        menu_->setPosition(0, 0);
        scene_->addChild(menu_);
        static_cast<MenuItem*>(menu_->getChildByName("off"))->setEnabled(false);
        ring_ = FocusRing::attachTo(scene_);
        runScene(scene_);
    }

    MenuItem* item(const std::string& name, Vec2 at) {
        MenuItem* made = MenuItem::create([this, name](Ref*) { pressed_.push_back(name); });
        made->setName(name);
        made->setContentSize(Size(120, 60));
        made->setAnchorPoint(Vec2(0.5f, 0.5f));
        made->setPosition(at);
        return made;
    }

    // An empty string stands for no focus; it cannot be mistaken for an item, since every item is
    // given a name.
    std::string focusedName() const { return ring_->getFocused() ? ring_->getFocused()->getName() : ""; }

    Scene* scene_ = nullptr;
    Menu* menu_ = nullptr;
    FocusRing* ring_ = nullptr;
    std::vector<std::string> pressed_;
};

TEST_F(FocusRingTest, TabWalksTheEnabledItemsInReadingOrderAndEnterOrSpaceTapsTheFocusedOne) {
    pressKey(KeyCode::KEY_ENTER);
    EXPECT_TRUE(pressed_.empty()) << "nothing focused yet";
    // Three items can take the focus, so the fourth Tab shows the wrap back to the first.
    const std::vector<std::string> forward = {"top-left", "top-right", "bottom", "top-left"};
    for (const std::string& expected : forward) {
        pressKey(KeyCode::KEY_TAB);
        EXPECT_EQ(focusedName(), expected);
    }
    pressKey(KeyCode::KEY_BACK_TAB);
    EXPECT_EQ(focusedName(), "bottom") << "Shift-Tab wraps backwards";
    pressKey(KeyCode::KEY_ENTER);
    // From "bottom" this goes back to "top-right", which Space then taps. The list must hold just
    // these two names, so the earlier Enter without a focus left nothing behind.
    pressKey(KeyCode::KEY_BACK_TAB);
    pressKey(KeyCode::KEY_SPACE);
    EXPECT_EQ(pressed_, (std::vector<std::string>{"bottom", "top-right"}));

    menu_->getChildByName("top-right")->setVisible(false);
    EXPECT_EQ(ring_->getFocused(), nullptr) << "a hidden item loses the focus";
    pressKey(KeyCode::KEY_BACK_TAB);
    EXPECT_EQ(focusedName(), "bottom") << "from no focus, Shift-Tab starts at the last item";
}

TEST_F(FocusRingTest, AWindowWithItsOwnRingTakesTheKeysAndTheScreensRingRests) {
    Node* window = Node::create();
    Menu* buttons = Menu::create(item("ok", {384, 400}));
    buttons->setPosition(0, 0);
    window->addChild(buttons);
    FocusRing* inner = FocusRing::attachTo(window);
    scene_->addChild(window, 10);
    step(0);

    EXPECT_FALSE(ring_->isActive());
    EXPECT_TRUE(inner->isActive());
    // The scene now has five items; without the disabled "off" and the window's "ok", 3 are left.
    EXPECT_EQ(ring_->focusables().size(), 3u) << "the window's items are not the screen's";
    pressKey(KeyCode::KEY_TAB);
    pressKey(KeyCode::KEY_ENTER);
    EXPECT_EQ(pressed_, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(ring_->getFocused(), nullptr);

    // The scene may hold the last reference to the window, so neither `window` nor `inner` is used
    // after this.
    window->removeFromParent();
    EXPECT_TRUE(ring_->isActive());
    pressKey(KeyCode::KEY_TAB);
    // The keys pressed while the window was open did not move the screen's ring, so its walk
    // starts at the first item.
    EXPECT_EQ(focusedName(), "top-left");
}

TEST_F(FocusRingTest, EnterMeetsWhatCoversTheItemAsAFingerWould) {
    // A layer that swallows touches over the screen, without a ring of its own.
    Layer* cover = Layer::create();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // The listener takes its priority from the cover's place in the scene. At order 20 the cover
    // lies above the menu, so it gets the touch first and, by claiming and swallowing it, keeps it
    // from the item.
    scene_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, cover);
    scene_->addChild(cover, 20);
    step(0);
    // The cover has no ring, so the screen's ring still gets the keys; what stops the press is the
    // touch that Enter sends.
    pressKey(KeyCode::KEY_TAB);
    pressKey(KeyCode::KEY_ENTER);
    EXPECT_TRUE(pressed_.empty());
}

}  // namespace
