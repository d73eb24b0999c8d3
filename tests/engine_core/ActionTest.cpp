// Actions on the stepped clock: sequences landing on time, composites, tags, removal while stepping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scheduler/Scheduler.h"

using namespace tk;

using Actions = EngineTest;

// Three delays of 0.1 s stepped by 0.1 s put each callback exactly on a frame boundary. Rounding
// in the summed float times must not push one into the next frame, which would give 1, 2, 4
// instead of 1, 2, 3.
TEST_F(Actions, SequenceOfTenthDelaysRunsEachCallbackOnItsStep) {
    Scene* scene = runScene();
    std::vector<int> calls;
    int frame = 0;
    // Builds a new CallFunc per call, so each place in the sequence has its own action. The
    // callback reads frame by reference when it runs, not when it is created.
    auto mark = [&] { return CallFunc::create([&] { calls.push_back(frame); }); };
    scene->runAction(Sequence::create(DelayTime::create(0.1f), mark(), DelayTime::create(0.1f), mark(),
                                      DelayTime::create(0.1f), mark(), nullptr));
    // The counter is the outer variable that the callbacks record. Two steps more than the
    // sequence needs show that no callback runs twice.
    for (frame = 1; frame <= 5; ++frame) step(0.1f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
}

// Five property actions run side by side on one node. One step of 0.1 s is half their duration: x
// goes from 100 to 150, scale from 1 to 2, opacity from 255 to 255 - 200 / 2 = 155.
TEST_F(Actions, PropertyActionsInterpolateAndEndExactly) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->setPosition(100, 100);
    node->runAction(MoveTo::create(0.2f, {200, 300}));
    node->runAction(ScaleTo::create(0.2f, 3));
    node->runAction(RotateBy::create(0.2f, 90));
    node->runAction(FadeTo::create(0.2f, 55));
    node->runAction(TintTo::create(0.2f, 55, 155, 255));
    step(0.1f);
    EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 200, 1e-3);
    EXPECT_NEAR(node->getScale(), 2, 1e-4);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    EXPECT_EQ(node->getOpacity(), 155);
    step(0.1f);
    // Compared without a tolerance: the last step has to land on the target itself, not on a sum
    // of rounded increments.
    EXPECT_EQ(node->getPosition(), Vec2(200, 300));
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(node->getColor(), Color3B(55, 155, 255));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, SpawnRepeatAndReverse) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    auto* once = Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; }));
    // The spawn lasts as long as its longer part, 0.2 s, though the move and its callback are over
    // after 0.1 s. Three rounds take 0.6 s, the six steps below. Each round starts from where the
    // last one ended, so x reaches 3 * 10 = 30 and the scale 2 * 2 * 2 = 8.
    node->runAction(Repeat::create(Spawn::create(once, ScaleBy::create(0.2f, 2)), 3));
    step(0.1f, 6);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node->getScale(), 8, 1e-3);

    // Reversing the sequence reverses the move inside it, so y goes down by 50. It starts from 0,
    // as the actions before moved the node only along x.
    node->runAction(Sequence::create(MoveBy::create(0.1f, {0, 50}), nullptr)->reverse());
    step(0.1f);
    EXPECT_NEAR(node->getPositionY(), -50, 1e-3);
}

TEST_F(Actions, RepeatForeverCarriesOverTimeAndStopsByTag) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int rounds = 0;
    auto* blink = RepeatForever::create(
        Sequence::create(DelayTime::create(0.3f), CallFunc::create([&] { ++rounds; }), nullptr));
    blink->setTag(2);
    node->runAction(blink);
    step(0.25f, 4);  // 1.0 s: rounds end at 0.3, 0.6, 0.9
    // Needs the time left over from a round to count towards the next. If each round started from
    // zero at a frame, rounds would end at 0.5 s and 1.0 s and the count would be 2.
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->getActionByTag(2), blink);
    node->stopActionByTag(2);
    // Another 0.9 s would be enough for three more rounds if the action were still running.
    step(0.3f, 3);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->getActionByTag(2), nullptr);
}

TEST_F(Actions, RemoveSelfInsideASequenceEndsItSafely) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node, 0, 9);
    int after = 0;
    // The removal falls due at 0.11 s, inside the second step, and so does the callback behind it.
    // Only the clean-up of the node keeps that callback from running in the same step.
    node->runAction(Sequence::create(ScaleTo::create(0.1f, 0.1f), DelayTime::create(0.01f),
                                     RemoveSelf::create(), CallFunc::create([&] { ++after; }), nullptr));
    // Still running when the node is removed, so the removal has to end a second action of the
    // node too.
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    step(0.1f, 3);
    // Looked up by tag through the scene, because nothing in the test retains the node after its
    // removal.
    EXPECT_EQ(scene->getChildByTag(9), nullptr);
    EXPECT_EQ(after, 0);  // clean-up stopped the rest of the sequence
}

TEST_F(Actions, CallbackStoppingOtherActionsAndItselfIsSafe) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    b->runAction(MoveBy::create(1, {50, 0}));
    // The callback ends the action of another node and then the very sequence that is calling it,
    // both while actions are being stepped. The checks below read a and the scene but not b, which
    // the test does not retain.
    a->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                      b->removeFromParent();
                                      a->stopAllActions();
                                  }),
                                  nullptr));
    step(0.1f, 3);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(Actions, ActionsOnANodeOffTheSceneWaitUntilItEnters) {
    Scene* scene = runScene();
    Node* node = Node::create();
    node->retain();  // kept past the end of the frame, as a screen keeps a node it adds later
    node->runAction(MoveBy::create(0.2f, {20, 0}));
    step(0.1f);
    EXPECT_EQ(node->getPositionX(), 0);
    scene->addChild(node);
    // Comes after addChild, so the scene already holds the node when the test lets go of it.
    node->release();
    step(0.1f);
    // Half of the 0.2 s move. Had the step off the scene counted, x would be 20 by now.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
}

// A back ease overshoots its target before settling, so the halfway check sets only a lower bound,
// while the end has to be 100 again.
TEST_F(Actions, EasingKeepsEndpoints) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(EaseBackOut::create(MoveTo::create(0.4f, {100, 0})));
    step(0.1f, 2);
    EXPECT_GT(node->getPositionX(), 50);  // eases out: ahead of linear at half time
    step(0.1f, 2);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
}

TEST_F(Actions, InstantSpeedEndsFiniteActionsAndBoundedTimersInOneFrameInTheirOrderButNotEndlessOnes) {
    Scene* scene = runScene();
    Director* director = Director::getInstance();
    director->setAnimationSpeed(AnimationSpeed::INSTANT);
    std::vector<std::string> calls;
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create(
        MoveTo::create(2.0f, {300, 0}), CallFunc::create([&] { calls.push_back("moved"); }),
        DelayTime::create(5.0f), CallFunc::create([&] { calls.push_back("waited"); }), nullptr));
    Node* spinner = Node::create();
    scene->addChild(spinner);
    spinner->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    int ticks = 0;
    director->getScheduler()->schedule([&](float) { ++ticks; }, node, 1.0f, Scheduler::REPEAT_FOREVER, 0,
                                       false, "tick");
    director->getScheduler()->scheduleOnce([&](float) { calls.push_back("timer"); }, node, 10.0f, "once");

    // One step of 0.1 s stands for the 7 s of the sequence and the 10 s of the timer. The endless
    // rotation advances by its normal 360 * 0.1 = 36 degrees, and the endless timer is still short
    // of its 1 s interval.
    step(0.1f);
    EXPECT_EQ(node->getPositionX(), 300);
    EXPECT_EQ(calls, (std::vector<std::string>{"moved", "waited", "timer"}));
    EXPECT_NEAR(spinner->getRotation(), 36, 1e-3) << "an endless repeat keeps its pace";
    EXPECT_EQ(ticks, 0) << "an endless timer keeps its interval";
    // The speed belongs to the shared Director, not to this test, so it is put back.
    director->setAnimationSpeed(AnimationSpeed::NORMAL);
}
