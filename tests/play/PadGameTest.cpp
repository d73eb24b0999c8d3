// Play by game controller alone, through SDL's virtual joystick: the right stick's six sectors, a whole game
// (moves, a refused one, a skill through the shoulders and A, a continue bought with diamonds, the result),
// Start to the settings menu, and a pad pulled out while a window is open.
#include <functional>
#include <memory>
#include <optional>

#include "BoardCursor.h"
#include "Modal.h"
#include "PadButtons.h"
#include "Setting.h"
#include "engine/Director.h"
#include "engine/events/InputDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "play/PlayFixture.h"
#include "support/PadSteps.h"
#include "support/VirtualPad.h"

using namespace tk;

namespace {

constexpr CardStruct blue(int cell, int lv = 1) { return {CardType::Blue, lv, cell}; }

class PadGameTest : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        pads = std::make_unique<GamePads>();
        pad = std::make_unique<VirtualPad>(*pads);
        ASSERT_TRUE(pad->isPlugged());
        PadButtons::install();
    }
    void TearDown() override {
        pad.reset();
        pads.reset();
        noteInputDevice(InputDevice::KEYBOARD_AND_MOUSE);
        PlayFixture::TearDown();
    }

    BoardCursor* cursor() const {
        return dynamic_cast<BoardCursor*>(game->getChildByTag(Game::TAG_BOARD_CURSOR));
    }
    FocusRing* activeRing() const { return activeFocusRing(runningScene()); }
    bool focusWith(SDL_GameControllerButton button, const std::function<bool(Node*)>& wanted) {
        return pad->focusWith(button, runningScene(), wanted);
    }
    void walkTo(int cell) {
        const int n = data->getGrid();
        for (int guard = 0; guard < 20 && cursor()->getCell() != cell; ++guard)
            pad->press(dpadStepToward(cursor()->getCell(), cell, n));
    }
    void flick(std::optional<StickPush> push) {
        if (push) pad->flick(push->x, push->y);
    }
    void playWithPad(int from, int to) {
        walkTo(from);
        flick(stickPushToward(from, to, data->getGrid()));
        stepFor(0.8f);
    }
    // The shoulders to the skill star on the unit's picture, then A: the skill window stands.
    void openSkillWindow() {
        Node* picture = game->getChildByTag(Game::TAG_UNIT_PICTURE);
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(focusWith(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, [picture](Node* item) {
            return item->getParent() && item->getParent()->getParent() == picture;
        }));
        pad->press(SDL_CONTROLLER_BUTTON_A);
        stepFor(0.5f);
        ASSERT_NE(dynamic_cast<Modal*>(game->getChildByTag(Game::TAG_WINDOW)), nullptr);
    }
    Modal* window(const std::string& name) const {
        for (Node* child : game->getChildren())
            if (auto* modal = dynamic_cast<Modal*>(child); modal && modal->getName() == name) return modal;
        return nullptr;
    }
    // Plays the first legal move until the continue window stands.
    void playUntilOutOfMoves() {
        for (int moves = 0; moves < 200 && !window("continueWindow"); ++moves) {
            const auto [from, to] = firstMove();
            if (from < 0) {
                stepFor(0.5f);
                continue;
            }
            const int before = data->getMoveNum();
            playWithPad(from, to);
            if (data->getMoveNum() == before)
                ADD_FAILURE() << "no move " << from << " -> " << to << " cursor " << cursor()->getCell();
        }
    }

    std::unique_ptr<GamePads> pads;
    std::unique_ptr<VirtualPad> pad;
};

TEST_F(PadGameTest, TheRightStickPointsIntoSixSectorsOfSixtyDegrees) {
    const struct {
        float degrees;
        KeyCode key;
    } cases[] = {{90, KeyCode::KEY_W},  {61, KeyCode::KEY_W},   {119, KeyCode::KEY_W},  {30, KeyCode::KEY_E},
                 {0, KeyCode::KEY_E},   {59, KeyCode::KEY_E},   {150, KeyCode::KEY_Q},  {179, KeyCode::KEY_Q},
                 {-90, KeyCode::KEY_S}, {-61, KeyCode::KEY_S},  {-119, KeyCode::KEY_S}, {-30, KeyCode::KEY_D},
                 {-1, KeyCode::KEY_D},  {-150, KeyCode::KEY_A}, {-179, KeyCode::KEY_A}};
    for (const auto& c : cases) {
        const float radians = c.degrees * float(M_PI) / 180;
        EXPECT_EQ(BoardCursor::directionOfAim({std::cos(radians), std::sin(radians)}), c.key) << c.degrees;
    }
    EXPECT_EQ(BoardCursor::directionOfAim({0, 0}), KeyCode::KEY_NONE);
}

TEST_F(PadGameTest, AWholeGameWithASkillAContinueAndTheResultByPadAlone) {
    setBoard({blue(6), blue(1), blue(11, 2)}, 1);
    data->addSkillGauge(Game::SKILL_COST);
    data->setDiamond(1000);
    start();

    // A refused move: the level-1 weapon down onto the level-2 one.
    walkTo(6);
    EXPECT_EQ(cursor()->getCell(), 6);
    flick(stickPushFor(KeyCode::KEY_S));
    stepFor(0.3f);
    EXPECT_EQ(data->getMoveNum(), 1);
    EXPECT_TRUE(played("se/panel_no.mp3"));
    // A merge, up onto the level-1 weapon.
    playWithPad(6, 1);
    EXPECT_EQ(data->getMoveNum(), 2);
    EXPECT_EQ(data->getCardStruct(1).lv, 2);

    // A skill: the shoulders walk the play screen's buttons to the star, A, then the window's use button.
    ASSERT_NO_FATAL_FAILURE(openSkillWindow());
    ASSERT_TRUE(focusWith(SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                          [](Node* item) { return dynamic_cast<ui::Button*>(item) != nullptr; }));
    pad->press(SDL_CONTROLLER_BUTTON_A);
    stepFor(2.0f);
    EXPECT_EQ(data->getUseSkillNum(), 1);

    // Out of moves: a continue bought with diamonds (the window's first button), then play on.
    playUntilOutOfMoves();
    ASSERT_NE(window("continueWindow"), nullptr);
    stepFor(0.5f);
    pad->press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // from no focus: the first button
    pad->press(SDL_CONTROLLER_BUTTON_A);
    stepFor(1.5f);
    EXPECT_EQ(data->getContinueNum(), 1);
    EXPECT_EQ(window("continueWindow"), nullptr);
    playUntilOutOfMoves();
    ASSERT_NE(window("continueWindow"), nullptr);
    stepFor(0.5f);
    // Give Up is the window's last button: up from no focus.
    pad->press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    pad->press(SDL_CONTROLLER_BUTTON_A);
    stepFor(1.0f);
    EXPECT_NE(window("resultWindow"), nullptr);
    EXPECT_TRUE(data->isDisplayedResult());
}

TEST_F(PadGameTest, StartOpensTheSettingsMenuFromTheBoardButNotPastAWindow) {
    setBoard({blue(6), blue(1)});
    data->addSkillGauge(Game::SKILL_COST);
    start();
    ASSERT_NO_FATAL_FAILURE(openSkillWindow());
    pad->press(SDL_CONTROLLER_BUTTON_START);
    stepFor(0.5f);
    EXPECT_EQ(runningScene(), game) << "a window stands over the menu button";
    pad->press(SDL_CONTROLLER_BUTTON_B);
    stepFor(0.5f);
    EXPECT_EQ(game->getChildByTag(Game::TAG_WINDOW), nullptr) << "B is the back key";
    pad->press(SDL_CONTROLLER_BUTTON_START);
    stepFor(0.5f);
    EXPECT_NE(dynamic_cast<Setting*>(runningScene()), nullptr);
}

TEST_F(PadGameTest, APadPulledOutWithAWindowOpenLeavesItToTheKeysAndTakesOverWhenBack) {
    setBoard({blue(6), blue(1)});
    data->addSkillGauge(Game::SKILL_COST);
    start();
    ASSERT_NO_FATAL_FAILURE(openSkillWindow());
    pad->hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    pad->unplug();
    EXPECT_EQ(pads->count(), 0);
    pads->update(1.0);
    stepFor(0.5f);
    EXPECT_NE(game->getChildByTag(Game::TAG_WINDOW), nullptr) << "the window stays";
    EXPECT_EQ(lastInputDevice(), InputDevice::KEYBOARD_AND_MOUSE);
    // The keyboard goes on in the window; the pad, plugged in again, closes it.
    pressKey(KeyCode::KEY_TAB);
    ASSERT_NE(activeRing(), nullptr);
    EXPECT_NE(activeRing()->getFocused(), nullptr);
    pad->plug();
    pad->press(SDL_CONTROLLER_BUTTON_B);
    stepFor(0.5f);
    EXPECT_EQ(game->getChildByTag(Game::TAG_WINDOW), nullptr);
    // And the board is the pad's again.
    pad->press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(cursor()->getCell(), 1);
}

}  // namespace
