// The tutorial by game controller alone, through SDL's virtual joystick: A opens the gift and presses each
// window's button once the D-pad has reached it, the D-pad walks the board cursor to the card the finger
// shows and the right stick plays it, the shoulders reach the skill star; it ends on the play screen.
#include <memory>

#include "BoardCursor.h"
#include "support/PadSteps.h"
#include "support/VirtualPad.h"
#include "tutorial/TutorialFixture.h"

using namespace tk;

namespace {

class TutorialPadTest : public TutorialFixture {
  protected:
    BoardCursor* cursor() const { return dynamic_cast<BoardCursor*>(child(Game::TAG_BOARD_CURSOR)); }

    // Waits for the window's button, then the D-pad until it holds the focus, then A.
    bool pressWindowButton(VirtualPad& pad) {
        if (!waitForWindowButton(4)) return false;
        ui::Button* button = windowButton();
        if (!pad.focusWith(SDL_CONTROLLER_BUTTON_DPAD_DOWN, runningScene(),
                           [button](Node* item) { return item == button; }))
            return false;
        pad.press(SDL_CONTROLLER_BUTTON_A);
        return true;
    }
    void swipeWithPad(VirtualPad& pad, int from, int to) {
        for (int i = 0; i < 30 && (locked() || window() || !child(Tutorial::TAG_FINGER)); ++i) step(0.1f);
        const int n = data()->getGrid();
        for (int guard = 0; guard < 12 && cursor()->getCell() != from; ++guard)
            pad.press(dpadStepToward(cursor()->getCell(), from, n));
        if (const auto push = stickPushToward(from, to, n)) pad.flick(push->x, push->y);
        stepFor(1.0f);
    }
    void useSkillWithPad(VirtualPad& pad) {
        for (int i = 0; i < 10 && window(); ++i) step(0.1f);
        MenuItem* star = skillButton();
        ASSERT_NE(star, nullptr);
        ASSERT_TRUE(pad.focusWith(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, runningScene(),
                                  [star](Node* item) { return item == star; }));
        pad.press(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(pressWindowButton(pad));
        stepFor(2.0f);
    }
};

TEST_F(TutorialPadTest, TheWholeTutorialByControllerAlone) {
    GamePads pads;
    VirtualPad pad(pads);
    launch();
    ASSERT_NE(tutorial(), nullptr);
    if (!cursor()) GTEST_SKIP() << "the tutorial's board has no cursor to play it with";
    for (int guard = 0; guard < 40 && tutorial() && state() < Tutorial::END_STATE; ++guard) {
        const int now = state();
        SCOPED_TRACE("state " + std::to_string(now));
        if (now == 0) {
            pad.press(SDL_CONTROLLER_BUTTON_A);  // the gift box
            stepFor(0.5f);
        } else if (now == 4 && !window()) {
            waitForWindowButton(4);  // the deal
        } else if (kScriptedSwipes.count(now)) {
            swipeWithPad(pad, kScriptedSwipes.at(now).from, kScriptedSwipes.at(now).to);
        } else if (now == 21) {
            useSkillWithPad(pad);
        } else {
            pressWindowButton(pad);
        }
    }
    EXPECT_GE(state(), Tutorial::END_STATE);
    stepFor(3.0f);
    EXPECT_EQ(dynamic_cast<Tutorial*>(runningScene()), nullptr);
    EXPECT_NE(dynamic_cast<Game*>(runningScene()), nullptr) << "on to the play screen";
}

}  // namespace
