// The gesture listener on a live scene with the stepped clock: swipe distance and direction, the long tap's
// timing, gestures that exclude each other, a second finger, thresholds, copies and a listener that goes
// away in the middle of a touch.
#include <string>
#include <vector>

#include "EventListenerGesture.h"
#include "engine/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "support/SceneFixture.h"

namespace {

constexpr tk::Vec2 kStart{300, 400};
constexpr float kFrame = 1.0f / 60;

class EventListenerGestureTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scene = tk::Scene::create();
        runScene(scene);
        listener = makeListener();
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    }

    // A listener that writes every gesture into `heard`.
    EventListenerGesture* makeListener() {
        auto* made = EventListenerGesture::create();
        made->onTap = [this](tk::Vec2 p) { heard.push_back("tap " + text(p)); };
        made->onLongTapBegan = [this](tk::Vec2 p) {
            heard.push_back("long began " + text(p));
            longTapAt = tk::Director::getInstance()->getScheduler()->getElapsedTime() - touchStartedAt;
        };
        made->onLongTapEnded = [this](tk::Vec2 p) { heard.push_back("long ended " + text(p)); };
        made->onSwipe = [this](tk::Vec2 p, SwipeDirection d) {
            heard.push_back("swipe " + std::to_string(int(d)) + " from " + text(p));
        };
        return made;
    }

    void begin(tk::Vec2 point, int id = 0) {
        touchStartedAt = tk::Director::getInstance()->getScheduler()->getElapsedTime();
        touchBegin(point, id);
    }

    static std::string text(tk::Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

    tk::Scene* scene = nullptr;
    EventListenerGesture* listener = nullptr;
    std::vector<std::string> heard;
    double touchStartedAt = 0;
    double longTapAt = -1;
};

TEST_F(EventListenerGestureTest, AMoveSwipesOnlyBeyondTheThresholdAlongTheLongerAxis) {
    struct Case {
        tk::Vec2 move;
        const char* expected;  // what the touch's movement and end are heard as
    };
    const Case cases[] = {
        {{10, 0}, "tap 310,400"},     // exactly the threshold is not beyond it
        {{10.9f, 0}, "tap 310,400"},  // distances are whole points, cut towards zero
        {{11, 0}, "swipe 4 from 300,400"},
        {{-11, 3}, "swipe 3 from 300,400"},
        {{12, 12}, "swipe 4 from 300,400"},  // a tie is horizontal
        {{-12, 12}, "swipe 3 from 300,400"},
        {{2, 11}, "swipe 1 from 300,400"},  // up is towards larger y
        {{-5, -20}, "swipe 2 from 300,400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.move));
        heard.clear();
        begin(kStart);
        touchMove(kStart + c.move);
        touchEnd(kStart + c.move);
        EXPECT_EQ(heard, std::vector<std::string>{c.expected});
    }
}

TEST_F(EventListenerGestureTest, AStillTouchBecomesALongTapAtTheFirstCheckPastTheHoldTime) {
    begin(kStart);
    stepFor(0.09f, kFrame);
    EXPECT_TRUE(heard.empty()) << "held for less than the threshold";
    stepFor(0.07f, kFrame);
    ASSERT_EQ(heard, std::vector<std::string>{"long began 300,400"});
    EXPECT_GE(longTapAt, 0.1 - 1e-6);
    EXPECT_LE(longTapAt, 0.15 + 1e-6);

    // A long tap no longer swipes; its end reports where the finger was lifted.
    touchMove(kStart + tk::Vec2(50, 0));
    stepFor(0.2f, kFrame);
    touchEnd(kStart + tk::Vec2(50, 0));
    EXPECT_EQ(heard, (std::vector<std::string>{"long began 300,400", "long ended 350,400"}));

    // The next touch starts afresh: a quick one is a tap at its own point.
    heard.clear();
    begin({100, 200});
    step(kFrame);
    touchEnd({101, 202});
    EXPECT_EQ(heard, std::vector<std::string>{"tap 101,202"});
}

TEST_F(EventListenerGestureTest, ASwipeHeldDownNeverBecomesALongTapAndItsEndCallsNothing) {
    begin(kStart);
    touchMove(kStart + tk::Vec2(0, -30));
    stepFor(1.0f, kFrame);
    touchEnd(kStart + tk::Vec2(0, -30));
    EXPECT_EQ(heard, std::vector<std::string>{"swipe 2 from 300,400"});
}

TEST_F(EventListenerGestureTest, ASecondFingerIsIgnored) {
    begin(kStart, 0);
    touchBegin({600, 600}, 1);
    touchMove({700, 600}, 1);
    touchEnd({700, 600}, 1);
    EXPECT_TRUE(heard.empty());
    touchEnd(kStart, 0);
    EXPECT_EQ(heard, std::vector<std::string>{"tap 300,400"});
}

TEST_F(EventListenerGestureTest, ThresholdsOfZeroOrBelowAreKeptAndCopiesTakeThresholdsAndCallBacks) {
    for (float bad : {0.0f, -1.0f}) {
        listener->setLongTapThreshouldSeconds(bad);
        listener->setSwipeThreshouldDistance(bad);
    }
    EXPECT_EQ(listener->getLongTapThresholdSeconds(), EventListenerGesture::DEFAULT_LONG_TAP_SECONDS);
    EXPECT_EQ(listener->getSwipeThresholdDistance(), EventListenerGesture::DEFAULT_SWIPE_DISTANCE);

    listener->setLongTapThreshouldSeconds(0.5f);
    listener->setSwipeThreshouldDistance(40);
    scene->getEventDispatcher()->removeEventListener(listener);
    auto* copy = listener->clone();
    ASSERT_TRUE(copy->checkAvailable());
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(copy, scene);
    begin(kStart);
    touchMove(kStart + tk::Vec2(40, 0));  // not beyond 40
    stepFor(0.45f, kFrame);
    EXPECT_TRUE(heard.empty());
    stepFor(0.1f, kFrame);
    touchEnd(kStart + tk::Vec2(40, 0));
    EXPECT_EQ(heard, (std::vector<std::string>{"long began 340,400", "long ended 340,400"}));
}

TEST_F(EventListenerGestureTest, AListenerRemovedDuringATouchStopsChecking) {
    // Still held elsewhere: it hears nothing more and takes the next touch once it is back.
    const tk::RefPtr<EventListenerGesture> held(listener);
    begin(kStart);
    scene->getEventDispatcher()->removeEventListener(listener);
    stepFor(0.5f, kFrame);
    EXPECT_TRUE(heard.empty());
    touchEnd(kStart);
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    begin(kStart);
    touchEnd(kStart);
    EXPECT_EQ(heard, std::vector<std::string>{"tap 300,400"});

    // Held by nobody: it is freed mid-touch and the clock runs on without it.
    auto* lone = makeListener();
    scene->getEventDispatcher()->removeEventListener(listener);
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(lone, scene);
    heard.clear();
    begin(kStart);
    scene->getEventDispatcher()->removeEventListener(lone);
    stepFor(0.5f, kFrame);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
