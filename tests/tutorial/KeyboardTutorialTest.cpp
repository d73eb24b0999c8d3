// The tutorial with keyboard events only, through the real scenes from the first launch to the play scene:
// Enter opens the gift, Tab and Enter press the windows' buttons and the skill's star, the board cursor and
// the direction keys make the scripted swipes; on the way F2 and F1 open the options and keys windows, which
// Escape closes again without moving the script.
#include <functional>

#include "BoardCursor.h"
#include "DesktopKeys.h"
#include "Game.h"
#include "KeysOverlay.h"
#include "OptionsWindow.h"
#include "engine/ui/FocusRing.h"
#include "tutorial/TutorialFixture.h"

using tk::KeyCode;

namespace {

class KeyboardTutorialTest : public TutorialFixture {
  protected:
    BoardCursor* cursor() const { return dynamic_cast<BoardCursor*>(child(Game::TAG_BOARD_CURSOR)); }

    tk::FocusRing* activeRing() const {
        tk::FocusRing* found = nullptr;
        std::function<void(tk::Node*)> visit = [&](tk::Node* node) {
            if (auto* ring = dynamic_cast<tk::FocusRing*>(node); ring && ring->isActive()) found = ring;
            for (tk::Node* child : node->getChildren()) visit(child);
        };
        visit(runningScene());
        return found;
    }
    // Tab until `wanted` has the focus; false when the ring goes round without reaching it.
    bool tabTo(tk::Node* wanted) {
        for (int press = 0; press < 20; ++press) {
            pressKey(KeyCode::KEY_TAB);
            tk::FocusRing* ring = activeRing();
            if (ring && ring->getFocused() == wanted) return true;
        }
        return false;
    }
    bool pressWindowButtonWithKeys() {
        if (!waitForWindowButton()) return false;
        if (!tabTo(windowButton())) return false;
        pressKey(KeyCode::KEY_ENTER);
        return true;
    }
    void walkTo(int target) {
        const int n = data()->getGrid();
        for (int guard = 0; guard < 10 && cursor()->getCell() != target; ++guard) {
            const int at = cursor()->getCell();
            if (at / n > target / n)
                pressKey(KeyCode::KEY_UP_ARROW);
            else if (at / n < target / n)
                pressKey(KeyCode::KEY_DOWN_ARROW);
            else if (at % n > target % n)
                pressKey(KeyCode::KEY_LEFT_ARROW);
            else
                pressKey(KeyCode::KEY_RIGHT_ARROW);
        }
    }
    void swipeWithKeys(int from, int to) {
        for (int i = 0; i < 30 && (locked() || window() || !child(Tutorial::TAG_FINGER)); ++i) step(0.1f);
        walkTo(from);
        ASSERT_EQ(cursor()->getCell(), from);
        for (KeyCode key : {KeyCode::KEY_W, KeyCode::KEY_S, KeyCode::KEY_Q, KeyCode::KEY_A, KeyCode::KEY_E,
                            KeyCode::KEY_D}) {
            if (BoardCursor::neighbour(from, key, data()->getGrid()) != to) continue;
            pressKey(key);
            break;
        }
        stepFor(1.0f);
    }
    // A keyboard player's visit to the options (F2) and keys (F1) windows: Escape closes each.
    void visitWindowsAndEscape() {
        const int before = state();
        for (auto [key, tag] :
             {std::pair{KeyCode::KEY_F2, OptionsWindow::TAG}, std::pair{KeyCode::KEY_F1, KeysOverlay::TAG}}) {
            SCOPED_TRACE(tag);
            pressKey(key);
            stepFor(0.4f);
            ASSERT_NE(child(tag), nullptr);
            pressBack();
            stepFor(0.4f);
            EXPECT_EQ(child(tag), nullptr) << "Escape closes it";
        }
        EXPECT_EQ(state(), before);
    }
    void playStepWithKeys() {
        const int now = state();
        if (now == 0) {
            pressKey(KeyCode::KEY_ENTER);
        } else if (now == 4 && !window()) {
            waitForWindowButton(4);
        } else if (kScriptedSwipes.count(now)) {
            swipeWithKeys(kScriptedSwipes.at(now).from, kScriptedSwipes.at(now).to);
        } else if (now == 21) {
            for (int i = 0; i < 10 && window(); ++i) step(0.1f);
            ASSERT_NE(skillButton(), nullptr);
            ASSERT_TRUE(tabTo(skillButton()));
            pressKey(KeyCode::KEY_ENTER);
            ASSERT_TRUE(pressWindowButtonWithKeys());
            stepFor(2.0f);
        } else {
            pressWindowButtonWithKeys();
        }
    }
};

TEST_F(KeyboardTutorialTest, TheWholeTutorialPlaysWithKeysOnlyAndEscapeClosesTheOptionsAndKeys) {
    DesktopKeys::install();
    launch();
    ASSERT_NE(tutorial(), nullptr);
    ASSERT_NE(cursor(), nullptr) << "the tutorial board has a cursor";
    bool visitedOnTheBoard = false;
    for (int guard = 0; guard < 60 && tutorial(); ++guard) {
        if (state() == 5 && !visitedOnTheBoard) {
            for (int i = 0; i < 30 && (locked() || window() || !child(Tutorial::TAG_FINGER)); ++i) step(0.1f);
            visitWindowsAndEscape();
            visitedOnTheBoard = true;
        }
        playStepWithKeys();
        if (!tutorial()) break;
    }
    stepFor(1.0f);
    EXPECT_TRUE(data()->getTutorialEndFlg());
    EXPECT_NE(dynamic_cast<Game*>(runningScene()), nullptr);
    EXPECT_EQ(dynamic_cast<Tutorial*>(runningScene()), nullptr) << "the play scene after the tutorial";
}

}  // namespace
