// The scripted first game: a gift box yields the first unit, then a 3 x 3 board on which the player makes
// exactly the moves the script shows, with text windows between them, and one use of a skill; it ends in
// the play scene on a fresh 5 x 5 board. All progress is DataManager's tutorial state (never saved until
// the end). Split by aspect: Tutorial.cpp (scene, input, gift, deal, spawn, end), TutorialSteps.cpp (the
// step of each state, its windows, finger hints and spotlight).
#pragma once

#include <string>

#include "Game.h"

class Modal;

class Tutorial : public Game {
  public:
    // Tags of the tutorial's own children (tag = z-order); the tap bubble is Game::TAG_TUTORIAL_HINT.
    static constexpr int TAG_INTRO_DIMMER = 366;
    static constexpr int TAG_INTRO_LIGHT = 367;
    static constexpr int TAG_GIFT_BOX = 368;
    static constexpr int TAG_SPOTLIGHT = 369;
    static constexpr int TAG_FINGER = 371;
    static constexpr int TAG_SWIPE_BANNER = 372;

    // The state at which the tutorial has ended (DataManager's end flag is "state above 22").
    static constexpr int END_STATE = 23;
    // The atlas of the tutorial's own pictures (without ".plist" or ".png").
    static constexpr const char* ATLAS = "images/tutorial";
    static constexpr int BOARD_SIZE = 3;
    static constexpr float DEAL_STEP = 0.2f;   // between two cards of the scripted deal
    static constexpr float STEP_DELAY = 0.5f;  // before a text window opens (input locked meanwhile)

    // Creates and builds the scene (autoreleased); null when building fails.
    static Tutorial* scene();
    bool init() override;

    // Runs the step of the current tutorial state.
    void showContents() override;
    // The move with the scripted card dealt (blue after the weapons' merge, yellow otherwise).
    rules::TurnResult playTurn(int from, int to) override;
    // Shows the scripted card in the emptied cell; the script moves on.
    void spawnGrid(int cell) override;
    // Deals the tutorial board card by card in cell order, then moves the script on.
    void deployBoard();
    // The gift's result: the first unit in a window with its skill and a next button.
    void gachaResult();

  protected:
    Tutorial() = default;

  private:
    // Construction and the fixed pieces (Tutorial.cpp).
    // The first press opens the gift box and goes no further; the board shows no tap effect.
    bool takesPressFirst() override;
    bool showsTapEffect() const override { return false; }
    void listenToKeys();
    void showGiftIntro();
    void removeGiftIntro();
    void dealScriptedCard(int cell);
    void finish();

    // Steps (TutorialSteps.cpp).
    // Locks input and opens the text window of `state` after the step delay.
    void showTextStep(int state);
    void openTextWindow(int state);
    // A window button that, in `state` only, moves the script on and closes the window.
    void addStepButton(Modal* window, const std::string& key, int fontSize, const tk::Vec2& position,
                       int state);
    void showGestureHint(int state);
    void showSpotlight(const tk::Vec2& position);
    void showSwipeBanner();
    void showTapBubble(const tk::Vec2& position);
    // Takes away the spotlight, the finger, the swipe banner and the tap bubble where present.
    void removeHints();
    // Fills the gauge to exactly one skill's cost and shows the unit with its skill button.
    void chargeGaugeForSkill();

    // The recolouring angle of the gift's rotating light.
    float lightPhase = 0;
};
