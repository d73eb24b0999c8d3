// The stepped engine clock: exact landing of timers, keyed one-shot timers, order, pausing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/scheduler/Scheduler.h"

using namespace tk;

using SchedulerClock = EngineTest;

TEST_F(SchedulerClock, TenStepsOfATenthReachAOneSecondTimerOnTheTenthStep) {
    Scene* scene = runScene();
    // Stays -1 if the timer never fires, which no frame number can be mistaken for.
    int firedAt = -1;
    int frame = 0;
    scene->scheduleOnce([&](float) { firedAt = frame; }, 1.0f, "once");
    // `frame` is captured by reference, so the callback records the current step. A tenth has no
    // exact binary value, and a sum just short of 1 must not delay the timer to step 11; the loop
    // runs on to 12 to show such a delay.
    for (frame = 1; frame <= 12; ++frame) step(0.1f);
    EXPECT_EQ(firedAt, 10);
}

TEST_F(SchedulerClock, ChainedTenthTimersLandOnEveryStep) {
    Scene* scene = runScene();
    std::vector<int> fires;
    int frame = 0;
    // A named function, so that it can schedule itself again; it must outlive the steps below.
    std::function<void(float)> link = [&](float) {
        fires.push_back(frame);
        // Asks for its own key while firing. The key must be free by then, or the request would be
        // ignored and the chain would end after one link.
        if (fires.size() < 5) scene->scheduleOnce(link, 0.1f, "link");
    };
    scene->scheduleOnce(link, 0.1f, "link");
    for (frame = 1; frame <= 8; ++frame) step(0.1f);
    EXPECT_EQ(fires, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(SchedulerClock, PendingKeyIgnoresASecondRequestAndUnscheduleCancels) {
    Scene* scene = runScene();
    std::vector<std::string> fired;
    scene->scheduleOnce([&](float) { fired.push_back("first"); }, 0.3f, "checkMove");
    // Had this replaced the pending timer, "second" would fire on the first step. Five steps pass
    // both times, and only "first" is seen.
    scene->scheduleOnce([&](float) { fired.push_back("second"); }, 0.1f, "checkMove");
    EXPECT_TRUE(scene->isScheduled("checkMove"));
    step(0.1f, 5);
    EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(scene->isScheduled("checkMove"));

    // After it fired, the key is free again; unscheduling by key cancels it.
    scene->scheduleOnce([&](float) { fired.push_back("third"); }, 0.1f, "checkMove");
    scene->unschedule("checkMove");
    step(0.1f, 3);
    EXPECT_EQ(fired.size(), 1u);

    // The same key on another target is a different timer.
    Node* other = Node::create();
    scene->addChild(other);
    scene->scheduleOnce([&](float) { fired.push_back("scene"); }, 0.1f, "k");
    other->scheduleOnce([&](float) { fired.push_back("other"); }, 0.1f, "k");
    step(0.1f);
    // Both "k" timers fire in the same step: a key is unique per target, not across the scheduler.
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "scene", "other"}));
}

// Due times are 0.2 for b and d, 0.3 for a and c. The order "bdac" needs 0.1 + 0.2 and 0.3 to
// count as the same moment, as otherwise rounding would decide between a and c.
TEST_F(SchedulerClock, TimersDueTogetherFireInSchedulingOrder) {
    Scene* scene = runScene();
    std::string order;
    scene->scheduleOnce([&](float) { order += "a"; }, 0.3f, "a");
    scene->scheduleOnce([&](float) { order += "b"; }, 0.2f, "b");
    step(0.1f);
    scene->scheduleOnce([&](float) { order += "c"; }, 0.2f, "c");  // due at 0.3, like "a"
    scene->scheduleOnce([&](float) { order += "d"; }, 0.1f, "d");  // due at 0.2, like "b"
    // One big step passes all four: earliest first, then order of scheduling.
    step(0.5f);
    EXPECT_EQ(order, "bdac");
}

TEST_F(SchedulerClock, IntervalTimerHonoursDelayAndRepeatCount) {
    Scene* scene = runScene();
    std::vector<double> at;
    // Interval 0.2, two repeats, first fire after 0.5: due at 0.5, 0.7 and 0.9.
    scene->schedule([&](float) { at.push_back(director()->getScheduler()->getElapsedTime()); }, 0.2f, 2, 0.5f,
                    "tick");
    // Runs to 1.5 seconds, so an unwanted fourth fire at 1.1 would be noticed.
    step(0.1f, 15);
    // An assertion that ends the test, since the lines below index three entries.
    ASSERT_EQ(at.size(), 3u);  // the first fire plus two repeats
    EXPECT_NEAR(at[0], 0.5, 1e-5);
    EXPECT_NEAR(at[1], 0.7, 1e-5);
    EXPECT_NEAR(at[2], 0.9, 1e-5);
}

TEST_F(SchedulerClock, NodeOffTheSceneHoldsItsTimersWithoutAgeing) {
    Scene* scene = runScene();
    Node* node = Node::create();
    // Holds the node through the steps it spends without a parent. The release comes after
    // addChild(), when the scene has its own reference.
    node->retain();
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.3f, "t");  // not running yet: waits
    step(0.1f, 5);
    EXPECT_EQ(fired, 0);
    scene->addChild(node);
    node->release();
    // The half second spent off the scene does not count: the full 0.3 starts now, so two steps
    // are too few and the third fires.
    step(0.1f, 2);
    EXPECT_EQ(fired, 0);
    step(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerClock, UpdateRunsEveryFrameAndCleanupStopsEverything) {
    struct Ticker : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    Scene* scene = runScene();
    auto* ticker = new Ticker();
    ticker->autorelease();
    // Lets the test read `updates` after the scene has let go of the ticker.
    ticker->retain();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    int fired = 0;
    ticker->scheduleOnce([&](float) { ++fired; }, 0.2f, "later");
    step(0.1f, 3);
    EXPECT_EQ(ticker->updates, 3);
    EXPECT_EQ(fired, 1);

    // Removed before another step runs, so this repeating timer never fires and both counts stay
    // as they were.
    ticker->schedule([&](float) { ++fired; }, 0.1f, "again");
    ticker->removeFromParent();  // with clean-up
    step(0.1f, 3);
    EXPECT_EQ(ticker->updates, 3);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(ticker->isScheduled("again"));
    ticker->release();
}

TEST_F(SchedulerClock, TimerMayRemoveItsOwnTargetWhileFiring) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node, 0, 7);
    int fired = 0;
    // Scheduled before "never" and due in the same step, so it fires first. Its removal of the
    // node must cancel the other timer even though that one is already due.
    node->scheduleOnce(
        [&](float) {
            node->removeFromParent();
            // Uses a capture after the node has been cleaned up, so the callback has to stay alive
            // until it returns.
            ++fired;
        },
        0.1f, "remove");
    node->schedule([&](float) { ++fired; }, 0.1f, "never");
    step(0.1f, 2);
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    EXPECT_EQ(fired, 1);
}
