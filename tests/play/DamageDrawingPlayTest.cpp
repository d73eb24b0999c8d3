// Played games drawn only where they changed: every frame of a game on the play screen (deal, moves,
// refusals, the idle hint, the continue window) and of the whole tutorial (spotlights, finger, windows)
// is compared, pixel for pixel, with the same frame drawn whole.
#include "../tutorial/TutorialFixture.h"
#include "PlayFixture.h"

namespace {

using DamageDrawingPlayTest = PlayFixture;

TEST_F(DamageDrawingPlayTest, AGameOnThePlayScreenMatchesTheWholeFrames) {
    compareDamageWithWholeFrames();
    data->clearBoard();
    start();
    stepFor(3);  // the deal, card by card
    for (auto [from, to] : {std::pair{5, 0}, {6, 1}, {12, 7}, {0, 24}, {18, 13}, {11, 10}}) {
        dragCell(from, to);
        stepFor(1, 1.0f / 30);
    }
    stepFor(5, 1.0f / 30);  // idle: the hint blinks
    setBoard({}, 30);       // no move left: the continue window opens
    start();
    stepFor(2, 1.0f / 30);
    EXPECT_GT(comparedFrames(), 300);
    EXPECT_LT(damagePixels(), comparedFrames() * 768LL * 1024 / 4) << "far less than whole frames";
}

using DamageDrawingTutorialTest = TutorialFixture;

TEST_F(DamageDrawingTutorialTest, TheWholeLessonMatchesTheWholeFrames) {
    compareDamageWithWholeFrames();
    playUntil(23);
    EXPECT_GT(comparedFrames(), 100);
}

}  // namespace
