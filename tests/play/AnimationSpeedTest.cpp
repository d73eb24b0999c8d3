// Animation speed: fast halves the turn's time, instant settles each part of the turn (move, slide, deal,
// the continue window) in one frame, and neither changes what the game does: the same moves on the same
// deal end in the same board and score as at normal speed.
#include "AnimationSpeedSetting.h"
#include "Modal.h"
#include "PlayFixture.h"
#include "engine/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/support/Random.h"
#include "engine/support/UserDefault.h"

namespace {

using tk::AnimationSpeed;
// One frame at 30 frames a second. The 0.2 s of a move are 6 such frames, the 0.1 s of a slide 3.
constexpr float kFrame = 1.0f / 30;
constexpr CardStruct blue(int cell, int lv = 1) { return {CardType::Blue, lv, cell}; }

// Drives the real game frame by frame and compares its state between speeds. The speed lives in
// the shared director, not in the game, so it survives resetGame and has to be set and put back by
// the tests themselves.
class AnimationSpeedTest : public PlayFixture {
  protected:
    // Without the reset, the speed chosen by one test would carry over into the next.
    void TearDown() override {
        tk::Director::getInstance()->setAnimationSpeed(AnimationSpeed::NORMAL);
        PlayFixture::TearDown();
    }

    // True when the card has fully arrived: the comparison of place and size is exact, so a card
    // one frame short of its end does not count. An empty cell counts as not standing.
    bool standsOn(int cell) const {
        Card* card = cardAt(cell);
        return card && card->getPosition() == game->getCardPosition(cell) &&
               card->getScale() == card->getBaseScale();
    }

    // Frames until the turn of a move from cell 5 onto cell 0 (three cards slide up behind it) is over.
    int framesOfATurn() {
        // The card from cell 5 lands on cell 0, the ones behind it move up from 10, 15 and 20, and
        // a new card is dealt into cell 20.
        setBoard({blue(5), blue(0)});
        start();
        dragCell(5, 0);
        int frames = 0;
        // The lock alone is not enough, since the cards must also have come to rest. Cells 0, 5
        // and 20 stand for the move, the first slide and the deal. The cap of 100 frames keeps a
        // turn that never settles from hanging the test.
        while ((locked() || !standsOn(0) || !standsOn(5) || !standsOn(20)) && frames < 100) {
            step(kFrame);
            ++frames;
        }
        return frames;
    }

    // Deals a fresh board from the seed and plays up to `moves` first moves, `framesPerMove` frames each.
    void playFromSeed(int moves, int framesPerMove) {
        // The seed comes before the reset and the start, so that the deal and the later cards draw
        // the same random numbers in each run.
        tk::Random::seedShared(kSeed);
        resetGame();
        start();
        for (int frame = 0; frame < framesPerMove * 2; ++frame) step(kFrame);  // the deal
        for (int move = 0; move < moves; ++move) {
            const auto [from, to] = firstMove();
            // A negative cell means that no move is left; the game then ends early instead of
            // dragging from a cell that does not exist.
            if (from < 0) break;
            dragCell(from, to);
            for (int frame = 0; frame < framesPerMove; ++frame) step(kFrame);
        }
    }
};

TEST_F(AnimationSpeedTest, FastHalvesTheTurnAndInstantEndsItInAFrameForEachOfItsParts) {
    const int normal = framesOfATurn();
    resetGame();
    tk::Director::getInstance()->setAnimationSpeed(AnimationSpeed::FAST);
    const int fast = framesOfATurn();
    // By the times in the message a turn takes 0.2 + 3 × 0.1 + 0.1 = 0.6 s, about 18 frames, so 12
    // is a generous lower bound. The fast turn may be off by one frame from the half, because
    // frames are whole.
    EXPECT_GE(normal, 12) << "move 0.2 s, three slides and the deal 0.1 s each";
    EXPECT_NEAR(fast, normal / 2, 1);

    resetGame();
    tk::Director::getInstance()->setAnimationSpeed(AnimationSpeed::INSTANT);
    setBoard({blue(5), blue(0)});
    start();
    // Both cards are remembered before the drag. Afterwards the cells hold other cards, while
    // these pointers still follow the ones that moved.
    Card* mover = cardAt(5);
    Card* behind = cardAt(10);
    dragCell(5, 0);
    // The steps below each advance a single frame, and their order is the order of the turn: move
    // in the first, first slide in the second, empty edge in the third, deal in the fourth, full
    // size in the fifth.
    step(kFrame);
    EXPECT_EQ(mover->getPosition(), game->getCardPosition(0)) << "the move settles in its first frame";
    EXPECT_EQ(mover->getScale(), mover->getBaseScale());
    step(kFrame);
    EXPECT_EQ(behind->getPosition(), game->getCardPosition(5)) << "each slide settles in its first frame";
    step(kFrame);
    ASSERT_EQ(cardAt(20), nullptr) << "the last slide has emptied the edge";
    step(kFrame);
    ASSERT_NE(cardAt(20), nullptr) << "the deal comes one frame after the last slide";
    step(kFrame);
    EXPECT_TRUE(standsOn(20)) << "the dealt card has grown to its size in its first frame";
    EXPECT_FALSE(locked());
}

TEST_F(AnimationSpeedTest, InstantAnimationsKeepTheIdleHintsWaitForThePlayer) {
    tk::Director::getInstance()->setAnimationSpeed(AnimationSpeed::INSTANT);
    // 30 frames of 1/30 s make the one second. At instant speed the turn itself uses up only a few
    // of them, so nearly all of it is waiting time.
    playFromSeed(1, 30);  // one move, then a second of frames
    ASSERT_FALSE(locked());
    const std::vector<int> movable = data->getBlinkCardGrids();
    ASSERT_FALSE(movable.empty());
    EXPECT_FALSE(blinking(movable.front())) << "one second after the turn the player is still thinking";
    // Brings the wait to about 3.5 s, past the three seconds after which the hint must show.
    step(2.5f);
    EXPECT_TRUE(blinking(movable.front())) << "three seconds without a move show the hint";
}

TEST_F(AnimationSpeedTest, WithInstantAnimationsTheContinueWindowOpensSettled) {
    tk::Director::getInstance()->setAnimationSpeed(AnimationSpeed::INSTANT);
    setBoard({{CardType::Red, 1, 0}, {CardType::Blue, 2, 1}}, 5);
    start();
    dragCell(1, 0);
    int frames = 0;
    // The window may need a few frames to appear, so the loop polls for it. The cap of 10 ends the
    // wait, and the check after it reports a window that never came.
    while (!game->continueWindow() && frames < 10) {
        step(kFrame);
        ++frames;
    }
    Modal* window = game->continueWindow();
    ASSERT_NE(window, nullptr);
    step(kFrame);
    EXPECT_EQ(window->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(window->getChildLayer()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(window->getChildLayer()->getScale(), 1.0f) << "popped in in one frame";
}

TEST_F(AnimationSpeedTest, InstantPlaysTheSameGameAsNormalSpeed) {
    // 25 frames are about 0.83 s, longer than a 0.6 s turn at normal speed; the 6 frames used
    // below cover the five of an instant turn. With too few, the next drag would meet a locked
    // board and the two games would drift apart.
    playFromSeed(12, 25);
    const std::vector<CardStruct> normalBoard = data->getBoard();
    const cpp_int normalScore = data->getScore();
    const int normalMoves = data->getMoveNum();
    // Guards the comparison: a game that ended at once would match itself without proving
    // anything.
    ASSERT_GT(normalMoves, 5);

    tk::Director::getInstance()->setAnimationSpeed(AnimationSpeed::INSTANT);
    playFromSeed(12, 6);
    EXPECT_EQ(data->getMoveNum(), normalMoves);
    EXPECT_EQ(data->getScore(), normalScore);
    const std::vector<CardStruct> instantBoard = data->getBoard();
    ASSERT_EQ(instantBoard.size(), normalBoard.size());
    for (size_t i = 0; i < normalBoard.size(); ++i) {
        EXPECT_EQ(instantBoard[i].gridNo, normalBoard[i].gridNo);
        EXPECT_EQ(instantBoard[i].type, normalBoard[i].type);
        EXPECT_EQ(instantBoard[i].lv, normalBoard[i].lv);
    }
}

TEST_F(AnimationSpeedTest, TheStoredSpeedIsAppliedAndABadValueReadsAsNormal) {
    const struct {
        int stored;
        AnimationSpeed expected;
    } cases[] = {{0, AnimationSpeed::NORMAL},
                 {1, AnimationSpeed::FAST},
                 {2, AnimationSpeed::INSTANT},
                 {7, AnimationSpeed::NORMAL},
                 {-1, AnimationSpeed::NORMAL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        tk::UserDefault::getInstance()->setIntegerForKey(AnimationSpeedSetting::KEY, c.stored);
        AnimationSpeedSetting::apply();
        EXPECT_EQ(tk::Director::getInstance()->getAnimationSpeed(), c.expected);
    }
    // Storing also applies the speed without a separate call: the saved number is 1 and the
    // scheduler's time already runs twice as fast.
    AnimationSpeedSetting::store(AnimationSpeed::FAST);
    EXPECT_EQ(tk::UserDefault::getInstance()->getIntegerForKey(AnimationSpeedSetting::KEY), 1);
    EXPECT_EQ(tk::Director::getInstance()->getScheduler()->getTimeScale(), 2.0f);
}

}  // namespace

namespace {

// A refused move bounces for its 0.2 s at every speed, so the player sees why nothing happened.
TEST_F(AnimationSpeedTest, TheRefusalBounceIsSeenAtEverySpeed) {
    for (AnimationSpeed speed : {AnimationSpeed::NORMAL, AnimationSpeed::FAST, AnimationSpeed::INSTANT}) {
        SCOPED_TRACE(int(speed));
        resetGame();
        // Cell 6 holds level 1 and cell 11 level 2, and that drag is the one refused. The legal
        // move is 20 onto 15.
        setBoard({blue(6), blue(11, 2), blue(20), blue(15)});  // a legal move elsewhere: no continue window
        start();
        tk::Director::getInstance()->setAnimationSpeed(speed);
        dragCell(6, 11);
        // Two frames are about 0.07 s, well inside the 0.2 s bounce, so the card must be off its
        // place. The 0.4 s that follow go past its end.
        step(kFrame);
        step(kFrame);
        EXPECT_NE(cardAt(6)->getPosition(), game->getCardPosition(6)) << "on its way and back";
        stepFor(0.4f, kFrame);
        EXPECT_EQ(cardAt(6)->getPosition(), game->getCardPosition(6));
        // Put back inside the loop, so that the next round resets and deals at normal speed before
        // its own speed is set.
        tk::Director::getInstance()->setAnimationSpeed(AnimationSpeed::NORMAL);
    }
}

}  // namespace
