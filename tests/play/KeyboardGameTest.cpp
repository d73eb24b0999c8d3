// A whole game with keyboard events only: the cursor and the direction keys make the moves (a refused one
// among them), the focus ring and Enter cast a skill through its star and its window, and at the end the
// continue window's Give Up leads to the result.
#include <functional>

#include "BoardCursor.h"
#include "Modal.h"
#include "engine/scene/Menu.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "play/PlayFixture.h"

using namespace tk;

namespace {

constexpr CardStruct blue(int cell, int lv = 1) { return {CardType::Blue, lv, cell}; }

class KeyboardGameTest : public PlayFixture {
  protected:
    BoardCursor* cursor() const {
        return dynamic_cast<BoardCursor*>(game->getChildByTag(Game::TAG_BOARD_CURSOR));
    }

    FocusRing* activeRing() const {
        FocusRing* found = nullptr;
        std::function<void(Node*)> visit = [&](Node* node) {
            if (auto* ring = dynamic_cast<FocusRing*>(node); ring && ring->isActive()) found = ring;
            for (Node* child : node->getChildren()) visit(child);
        };
        visit(game);
        return found;
    }

    // Presses Tab until `wanted` holds the focus; false when the ring goes round without reaching it.
    bool tabTo(const std::function<bool(Node*)>& wanted) {
        for (int press = 0; press < 30; ++press) {
            pressKey(KeyCode::KEY_TAB);
            FocusRing* ring = activeRing();
            if (ring && ring->getFocused() && wanted(ring->getFocused())) return true;
        }
        return false;
    }

    // Walks the cursor to `cell` with the arrow keys.
    void walkTo(int cell) {
        const int n = data->getGrid();
        while (cursor()->getCell() / n > cell / n) pressKey(KeyCode::KEY_UP_ARROW);
        while (cursor()->getCell() / n < cell / n) pressKey(KeyCode::KEY_DOWN_ARROW);
        while (cursor()->getCell() % n > cell % n) pressKey(KeyCode::KEY_LEFT_ARROW);
        while (cursor()->getCell() % n < cell % n) pressKey(KeyCode::KEY_RIGHT_ARROW);
    }

    // The direction key from a cell to its neighbour.
    static KeyCode keyTowards(int from, int to, int n) {
        for (KeyCode key :
             {KeyCode::KEY_W, KeyCode::KEY_S, KeyCode::KEY_Q, KeyCode::KEY_A, KeyCode::KEY_E, KeyCode::KEY_D})
            if (BoardCursor::neighbour(from, key, n) == to) return key;
        return KeyCode::KEY_NONE;
    }

    // Plays `from` onto `to` with the cursor and a direction key, then lets the turn run out.
    void playWithKeys(int from, int to) {
        walkTo(from);
        pressKey(keyTowards(from, to, data->getGrid()));
        stepFor(0.8f);
    }

    Modal* window(const std::string& name) const {
        for (Node* child : game->getChildren())
            if (auto* modal = dynamic_cast<Modal*>(child); modal && modal->getName() == name) return modal;
        return nullptr;
    }
};

TEST_F(KeyboardGameTest, AWholeGameToItsResultWithKeysOnly) {
    setBoard({blue(6), blue(1), blue(11, 2)}, 1);
    data->addSkillGauge(Game::SKILL_COST);
    start();

    // A refused move: the level-1 weapon onto the level-2 one below it.
    walkTo(6);
    pressKey(KeyCode::KEY_S);
    stepFor(0.3f);
    EXPECT_EQ(data->getMoveNum(), 1);
    EXPECT_TRUE(played("se/panel_no.mp3"));
    // A move: onto the level-1 weapon above.
    playWithKeys(6, 1);
    EXPECT_EQ(data->getMoveNum(), 2);
    EXPECT_EQ(data->getCardStruct(1).lv, 2);

    // A skill: the focus ring to the star on the unit's picture, Enter, then the window's use button.
    Node* picture = game->getChildByTag(Game::TAG_UNIT_PICTURE);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(tabTo(
        [picture](Node* item) { return item->getParent() && item->getParent()->getParent() == picture; }));
    pressKey(KeyCode::KEY_ENTER);
    stepFor(0.5f);
    Modal* skillWindow = dynamic_cast<Modal*>(game->getChildByTag(Game::TAG_WINDOW));
    ASSERT_NE(skillWindow, nullptr);
    ASSERT_TRUE(tabTo([](Node* item) { return dynamic_cast<ui::Button*>(item) != nullptr; }));
    step(0);
    savePng("keyboard_focus_ring_skill_window");
    pressKey(KeyCode::KEY_ENTER);
    stepFor(2.0f);
    EXPECT_EQ(data->getUseSkillNum(), 1);
    EXPECT_EQ(data->getSkillGauge(), 0);

    // Play on until no move is left.
    for (int moves = 0; moves < 200 && !window("continueWindow"); ++moves) {
        const auto [from, to] = firstMove();
        if (from < 0) {
            stepFor(0.5f);
            continue;
        }
        playWithKeys(from, to);
    }
    ASSERT_NE(window("continueWindow"), nullptr);
    stepFor(0.5f);
    // Give Up is the window's last button.
    pressKey(KeyCode::KEY_BACK_TAB);
    step(0);
    savePng("keyboard_focus_ring_continue_window");
    pressKey(KeyCode::KEY_ENTER);
    stepFor(1.0f);
    EXPECT_NE(window("resultWindow"), nullptr);
    EXPECT_TRUE(data->isDisplayedResult());
}

}  // namespace
