// Touch, key and custom-event dispatch: calling order, swallowing, claimed touches, removal mid-dispatch,
// and menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Menu.h"

using namespace tk;

namespace {
// A full-screen layer whose touch listener records what it gets in `log`.
LayerColor* recordingLayer(std::vector<std::string>& log, const std::string& name, bool swallow,
                           bool claim = true) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 0));
    auto* listener = EventListenerTouchOneByOne::create();
    // With swallowing on, a touch this layer claims is not offered to the listeners drawn below
    // it.
    listener->setSwallowTouches(swallow);
    // The listener outlives this call, so `name` and `claim` are copied into it. `log` is held by
    // reference and has to outlive the layer.
    listener->onTouchBegan = [&log, name, claim](Touch*, Event*) {
        log.push_back(name + ":began");
        // True claims the touch, and its moves and end then come to this listener too.
        return claim;
    };
    listener->onTouchMoved = [&log, name](Touch*, Event*) { log.push_back(name + ":moved"); };
    listener->onTouchEnded = [&log, name](Touch*, Event*) { log.push_back(name + ":ended"); };
    // Tying the listener to the layer gives it the layer's place in the drawing order and ends it
    // when the layer is removed with clean-up.
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return layer;
}

// An empty node of the given size stands for the image, as only the size matters for hit tests. At
// {100, 100} with size {80, 40} the item covers x 60 to 140 and y 80 to 120. `activations` is
// captured by reference and must outlive the item.
MenuItem* itemAt(Vec2 centre, Size size, int& activations) {
    Node* image = Node::create();
    image->setContentSize(size);
    MenuItemSprite* item = MenuItemSprite::create(image, nullptr, [&activations](Ref*) { ++activations; });
    item->setPosition(centre);
    return item;
}
}  // namespace

class EventDispatch : public EngineTest {
  protected:
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    // A member rather than a local: TearDown() drops the scene, and the listeners that refer to
    // the log, before the fixture's members are destroyed.
    std::vector<std::string> log;
};

// No layer swallows, so one touch reaches all three and the log shows the full order.
TEST_F(EventDispatch, TopmostDrawnListenerGetsTheTouchFirst) {
    Scene* scene = runScene();
    scene->addChild(recordingLayer(log, "low", false), 1);
    scene->addChild(recordingLayer(log, "high", false), 5);
    Node* holder = Node::create();
    scene->addChild(holder, 3);
    // Its own z of 0 is lower than that of "low" (1), but it counts only inside the holder. The
    // holder's 3 puts it between 5 and 1.
    holder->addChild(recordingLayer(log, "nested", false), 0);
    dispatcher()->dispatchTouchBegan(0, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "nested:began", "low:began"}));
}

TEST_F(EventDispatch, SwallowingLayerAboveAMenuTakesTheTouch) {
    Scene* scene = runScene();
    int activations = 0;
    scene->addChild(Menu::create(itemAt({100, 100}, {80, 40}, activations), nullptr), 10);
    // The first 400 is the z order, above the menu's 10; the second is the tag by which the lock
    // is removed below.
    scene->addChild(recordingLayer(log, "lock", true), 400, 400);
    dispatcher()->dispatchTouchBegan(0, {100, 100});
    dispatcher()->dispatchTouchEnded(0, {100, 100});
    EXPECT_EQ(activations, 0);
    // The lock claimed the touch, so its end goes there as well, and the menu sees neither half of
    // the tap.
    EXPECT_EQ(log, (std::vector<std::string>{"lock:began", "lock:ended"}));

    // Once the lock is gone the menu works again.
    scene->removeChildByTag(400);
    // Touch id 0 is used again, which works because the earlier touch with that id has ended.
    dispatcher()->dispatchTouchBegan(0, {100, 100});
    dispatcher()->dispatchTouchEnded(0, {100, 100});
    EXPECT_EQ(activations, 1);
}

// The overlay claims the touch but does not swallow it, so the menu below can claim it too. A
// single tap is then both logged and counted as an activation.
TEST_F(EventDispatch, NonSwallowingListenerLetsTheTouchThrough) {
    Scene* scene = runScene();
    int activations = 0;
    scene->addChild(Menu::create(itemAt({100, 100}, {80, 40}, activations), nullptr), 10);
    scene->addChild(recordingLayer(log, "overlay", false), 400);
    dispatcher()->dispatchTouchBegan(0, {100, 100});
    dispatcher()->dispatchTouchEnded(0, {100, 100});
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"overlay:began", "overlay:ended"}));
}

TEST_F(EventDispatch, TouchInProgressKeepsItsListenerAfterASwallowingLayerIsAdded) {
    Scene* scene = runScene();
    scene->addChild(recordingLayer(log, "board", false), 0);
    dispatcher()->dispatchTouchBegan(3, {50, 50});
    // The lock is on top and swallows, but touch 3 began before it was there. The listener that
    // claimed the beginning keeps the moves and the end.
    scene->addChild(recordingLayer(log, "lock", true), 400);
    dispatcher()->dispatchTouchMoved(3, {60, 50});
    dispatcher()->dispatchTouchEnded(3, {70, 50});
    // The next touch is the lock's.
    dispatcher()->dispatchTouchBegan(4, {50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"board:began", "board:moved", "board:ended", "lock:began"}));
}

TEST_F(EventDispatch, TouchReportsLocationsAndDelta) {
    Scene* scene = runScene();
    Vec2 start, previous, location, delta;
    auto* listener = EventListenerTouchOneByOne::create();
    // Without this claim the moves below would not be delivered and the four vectors would stay
    // unset.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // Each move overwrites the four values, so the checks after the dispatches describe the second
    // move.
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        start = touch->getStartLocation();
        previous = touch->getPreviousLocation();
        location = touch->getLocation();
        delta = touch->getDelta();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    dispatcher()->dispatchTouchBegan(1, {10, 10});
    // This first move separates the previous location from the start. The delta is then 25 - 15 =
    // 10 and 20 - 12 = 8, where measuring from the start would give 15 and 10.
    dispatcher()->dispatchTouchMoved(1, {15, 12});
    dispatcher()->dispatchTouchMoved(1, {25, 20});
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(previous, Vec2(15, 12));
    EXPECT_EQ(location, Vec2(25, 20));
    EXPECT_EQ(delta, Vec2(10, 8));
}

TEST_F(EventDispatch, MenuHighlightsAndActivatesOnlyOnReleaseInside) {
    Scene* scene = runScene();
    int activations = 0;
    MenuItem* item = itemAt({100, 100}, {80, 40}, activations);
    scene->addChild(Menu::create(item, nullptr));
    // Inside the item, which spans 60 to 140 by 80 to 120, though away from its centre.
    dispatcher()->dispatchTouchBegan(0, {90, 95});
    EXPECT_TRUE(item->isSelected());
    // Dragging out takes the highlight off while the touch is still down, so the release that
    // follows activates nothing.
    dispatcher()->dispatchTouchMoved(0, {300, 300});
    EXPECT_FALSE(item->isSelected());
    dispatcher()->dispatchTouchEnded(0, {300, 300});
    EXPECT_EQ(activations, 0);

    // A disabled item ignores a full tap at its centre. The same tap counts once it is enabled
    // again, so the ignored one leaves nothing behind that blocks the menu.
    item->setEnabled(false);
    dispatcher()->dispatchTouchBegan(0, {100, 100});
    dispatcher()->dispatchTouchEnded(0, {100, 100});
    EXPECT_EQ(activations, 0);
    item->setEnabled(true);
    dispatcher()->dispatchTouchBegan(0, {100, 100});
    dispatcher()->dispatchTouchEnded(0, {100, 100});
    EXPECT_EQ(activations, 1);
}

TEST_F(EventDispatch, CustomEventReachesEveryListenerWithItsDataAndRemovalByName) {
    Scene* scene = runScene();
    Vec2 point{3, 4};
    std::vector<Vec2> seen;
    for (int i = 0; i < 3; ++i) {
        Node* card = Node::create();
        scene->addChild(card);
        // The event carries a bare pointer to `point`, so the callback casts it back to the type
        // that was sent and stores a copy.
        auto* listener = EventListenerCustom::create(
            "touchBegan", [&seen](EventCustom* e) { seen.push_back(*static_cast<Vec2*>(e->getUserData())); });
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, card);
    }
    int others = 0;
    // Listens to another name and belongs to no node. It must stay silent for "touchBegan" and
    // survive the removal of that name's listeners.
    dispatcher()->addCustomEventListener("cardBlink", [&](EventCustom*) { ++others; });
    dispatcher()->dispatchCustomEvent("touchBegan", &point);
    EXPECT_EQ(seen, (std::vector<Vec2>(3, point)));
    EXPECT_EQ(others, 0);

    // Takes away all three card listeners at once while the cards stay in the scene, so `seen`
    // keeps its 3 entries.
    dispatcher()->removeCustomEventListeners("touchBegan");
    dispatcher()->dispatchCustomEvent("touchBegan", &point);
    dispatcher()->dispatchCustomEvent("cardBlink");
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(others, 1);
}

TEST_F(EventDispatch, RemovingNodesDuringDispatchIsSafe) {
    Scene* scene = runScene();
    int calls = 0;
    // Plain pointers that keep no card alive: the entries of removed cards must not be used after
    // the first call.
    std::vector<Node*> cards;
    for (int i = 0; i < 4; ++i) {
        Node* card = Node::create();
        // `i` is both z order and tag, so the cards are called from 3 down to 0.
        scene->addChild(card, i, i);
        cards.push_back(card);
        auto* listener = EventListenerCustom::create("showLabel", [&calls, &cards, scene, i](EventCustom*) {
            ++calls;
            // The first card called (the topmost, tag 3) removes itself and the card with tag 0.
            if (calls == 1) {
                // For card 3 this is (3 + 1) % 4 = 0, the card whose turn would come last.
                scene->removeChildByTag((i + 1) % 4);
                // Removing its own card comes last, as the callback uses nothing it captured after
                // this.
                cards[static_cast<size_t>(i)]->removeFromParent();
            }
        });
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, card);
    }
    dispatcher()->dispatchCustomEvent("showLabel");
    EXPECT_EQ(calls, 3);  // cards 3, 2 and 1; the removed card 0 is never called
    EXPECT_EQ(scene->getChildrenCount(), 2u);

    // A touch listener that removes its own node (and its sibling) while handling the touch.
    Node* a = Node::create();
    scene->addChild(a, 50);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        // Empties the scene: node `a` and the two cards left from the first half.
        scene->removeAllChildren();
        // The touch is claimed even so. The missing end is therefore due to the removed node, not
        // to a refused touch.
        return true;
    };
    listener->onTouchEnded = [&](Touch*, Event*) { ++calls; };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, a);
    dispatcher()->dispatchTouchBegan(0, {1, 1});
    dispatcher()->dispatchTouchEnded(0, {1, 1});
    EXPECT_EQ(calls, 3);  // its node is gone, so the end of the touch reaches nobody
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EventDispatch, ListenersOfANodeOffTheScenePauseAndCleanupRemovesThem) {
    Scene* scene = runScene();
    Node* node = Node::create();
    // The test's own reference keeps the node alive while it is off the scene; it is given back on
    // the last line.
    node->retain();
    int calls = 0;
    dispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("ping", [&](EventCustom*) { ++calls; }), node);
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(calls, 0);  // not running yet
    scene->addChild(node);
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(calls, 1);
    // Without clean-up the listener is only paused. Adding the node again is enough to bring the
    // count to 2, with no second registration.
    node->removeFromParentAndCleanup(false);
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(calls, 1);
    scene->addChild(node);
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(calls, 2);
    // This removal cleans up, so the listener is gone although the node itself is still alive.
    node->removeFromParent();
    EXPECT_FALSE(dispatcher()->hasEventListener("ping"));
    node->release();
}

// The lock swallows touches only; a key event passes it and reaches the listener on the scene
// below.
TEST_F(EventDispatch, BackKeyReachesKeyboardListenersAboveALock) {
    Scene* scene = runScene();
    scene->addChild(recordingLayer(log, "lock", true), 400);
    std::vector<KeyCode> released;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode code, Event*) { released.push_back(code); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    // Only onKeyReleased is set, so the press leaves no trace and the list holds one entry.
    dispatcher()->dispatchKey(KeyCode::KEY_BACK, true);
    dispatcher()->dispatchKey(KeyCode::KEY_BACK, false);
    EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::KEY_BACK}));
    // Fixes the enumerator's number, so that inserting or re-ordering key codes ahead of it fails
    // here.
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
}

TEST_F(EventDispatch, FixedPrioritiesSurroundTheSceneGraph) {
    Scene* scene = runScene();
    scene->addChild(recordingLayer(log, "graph", false));
    // The listener copies `name`, since the parameter it refers to ends with this call.
    auto fixed = [&](const std::string& name, int priority) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            // False leaves the touch unclaimed, so it goes on to the next listener in line.
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    };
    // Registered out of order on purpose of the check: the calls follow the numbers, -10 then -1,
    // then the scene graph, then 5.
    fixed("after", 5);
    fixed("first", -10);
    fixed("before", -1);
    dispatcher()->dispatchTouchBegan(0, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"first", "before", "graph:began", "after"}));
}
