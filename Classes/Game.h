// The play scene: the board of cards, the read-outs, the unit pictures and skill gauge, the mission panel
// and the windows over the board. Split by aspect: Game.cpp (construction, input), GameBoard.cpp (geometry,
// deal, read-outs, units), GameTurn.cpp, GameSkill.cpp, GameResult.cpp, GameMission.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataManager.h"
#include "engine/base/Types.h"
#include "engine/scene/Scene.h"

namespace tk {
class Label;
}
class Header;

class Modal;

class Game : public tk::Scene {
  public:
    // The picture behind the board, here and in the tutorial.
    static constexpr const char* BACKGROUND_PICTURE = "images/main_bg.png";
    // Tags of the scene's children; each child's z-order equals its tag unless said otherwise.
    static constexpr int TAG_BACKGROUND = 0;
    static constexpr int CARD_TAG_OFFSET = 5;     // the card of cell c has tag c + 5
    static constexpr int Z_MOVING_CARD = 4;       // a sliding card passes below the others
    static constexpr int TAG_BOARD_CURSOR = 205;  // over the cards, under the merge target
    static constexpr int Z_MERGE_TARGET = 206;
    static constexpr int TAG_BOARD_EFFECT = 207;
    static constexpr int TAG_SCORE_TITLE = 208;
    static constexpr int TAG_SCORE = 209;
    static constexpr int TAG_HIGH_SCORE_TITLE = 210;
    static constexpr int TAG_HIGH_SCORE = 211;
    static constexpr int TAG_RANK_ICON = 212;
    static constexpr int TAG_RANK_BUTTON = 213;
    static constexpr int TAG_MOVES_TITLE = 214;
    static constexpr int TAG_MOVES = 215;
    static constexpr int TAG_UNIT_PICTURE = 216;  // + slot
    static constexpr int TAG_MISSION_PANEL = 227;
    static constexpr int TAG_MISSION_BAR = 228;
    static constexpr int TAG_MISSION_ICON = 229;
    static constexpr int TAG_MISSION_CAPTION = 230;
    static constexpr int TAG_MISSION_TEXT = 231;
    static constexpr int TAG_MISSION_SPARKLE = 232;
    static constexpr int TAG_HIGH_SCORE_PLATE = 233;  // drawn under the high score's texts
    static constexpr int TAG_TUTORIAL_HINT = 370;
    static constexpr int TAG_WINDOW = 373;
    static constexpr int TAG_SKILL_CUT_IN = 375;
    static constexpr int TAG_HEADER = 376;
    static constexpr int TAG_GAUGE_FRAME = 377;
    static constexpr int TAG_GAUGE_FILL = 378;
    static constexpr int TAG_GAUGE_TEXT = 379;
    static constexpr int TAG_SKILL_STAR = 380;
    static constexpr int TAG_GAUGE_ICON = 381;
    static constexpr int TAG_GAUGE_OVERLAY = 382;
    static constexpr int Z_UNIT_PICTURE_RAISED = 383;  // + slot, while the skill window is open
    static constexpr int TAG_TAP_EFFECT = 394;
    static constexpr int TAG_SHOP = 395;
    static constexpr int TAG_DIAMOND_BOX = 397;
    static constexpr int TAG_SHARE_WINDOW = 398;
    static constexpr int TAG_LOCK = 400;
    static constexpr int TAG_TICKER = 401;
    static constexpr int TAG_SERVICES = 403;

    static constexpr float IDLE_HINT_DELAY = 3.0f;
    static constexpr float TURN_STEP = 0.1f;       // one fill or spawn step
    static constexpr float DEAL_INTERVAL = 0.05f;  // between two cards of a fresh deal
    static constexpr int SKILL_COST = 200;
    static constexpr int MAX_CONTINUES = 3;
    // The name of the result window (the daily board's too): left only through its own buttons.
    static constexpr const char* RESULT_WINDOW_NAME = "resultWindow";

    // Creates and builds the scene (autoreleased); null when building fails.
    static Game* scene();
    bool init() override;

    // ---- Board (GameBoard.cpp) ----
    // Asks for the leaderboard rank, keeps or deals the board model, then shows it.
    void initBoard();
    // Shows every card of the model: one per 0.05 s behind the lock on a fresh game, all at once otherwise.
    void deployBoard();
    void removeBoard();
    // The size of a card in its own coordinates: always 140 x 173.
    static tk::Size getCardSize() { return {140, 173}; }
    float getCardScale() const;
    // The centre of a cell on the screen (odd columns half a card lower).
    tk::Vec2 getCardPosition(int cell) const;
    void showScore();
    void showMoves();
    void showHighScore();
    void showRank();
    // The unit pictures of the slots with their levels and, while the gauge allows, skill buttons.
    void showChara();
    // False on the replay viewer: the scene then takes no touch or key and offers no menu.
    virtual bool takesInput() const { return true; }
    // Whether the header offers the shop here (a daily try's store has no diamonds to buy).
    virtual bool offersShop() const { return true; }
    // What leaving the play screen for the settings menu does first (a daily try gives the player's own
    // store back). Nothing here.
    virtual void leaveForMenu() {}
    // Hook of the tutorial scene, which shows its current step; nothing here.
    virtual void showContents() {}
    // Plays the frames "<prefix>_00.png" ... once over `seconds` at a card's place, then removes them.
    void playCardEffect(const std::string& prefix, int frames, float seconds, const tk::Vec2& position,
                        float scale);

    // ---- Turn cycle (GameTurn.cpp) ----
    // Plays a move in the model, whole (the lesson deals its scripted card).
    virtual rules::TurnResult playTurn(int from, int to);
    // Shows the rest of a turn the model has played: the cards behind the emptied cell slide up one step
    // apart, the dealt card appears, and the turn ends.
    void showTurn(const rules::TurnResult& turn);
    // After one step, shows the card dealt into the cell and ends the turn (the lesson ends it its way).
    virtual void spawnGrid(int cell);
    // Stops the hint, then opens the continue window when no move is left or arms the 3 s idle hint.
    void checkMove();
    // Shows the cards the model has converted (skills, continues), then judges the board.
    void showConverted(const std::vector<int>& cells, CardType type);

    // ---- Skills (GameSkill.cpp) ----
    // Creates or refreshes the gauge, then showChara().
    void showSkillProgress();
    void showSkillWindow(int slot);
    // The cut-in of the unit; the skill is applied when it ends.
    void showSkillCutIn(int unit);
    void execSkill(int unit);
    void showBlinkSkillStar();
    // Nothing: the buttons come with showChara().
    void showSkillBtn() {}

    // ---- Result and continue (GameResult.cpp) ----
    // The continue window, or the result when no continue is left.
    virtual void showContinue();
    // The result window; grants the game's rewards once (a daily try shows its own).
    virtual void showResult();
    void shareScore();
    // Whether `node` is the continue or the result window: left only through its own buttons.
    static bool isEndOfGameWindow(const tk::Node* node);
    // The continue window while it stands open (not closing); null otherwise.
    Modal* continueWindow() const;
    // Closes the continue window without a continue (a skill left a move) and lets the diamonds go.
    void closeContinueWindow();

    // ---- Missions and pop-ups (GameMission.cpp) ----
    void showMissionProgress();
    void showMissionWindow();
    void showLumoPopupImageWindow();

    const tk::Vec2& getCentre() const { return centre; }
    // The header bar over the board; null when it could not be built.
    Header* getHeader() const;

  protected:
    Game() = default;

    // The board's touch, the play screen's and the lesson's (Game.cpp): a press starts a drag in the model
    // and reaches the cards as GameEvent::TOUCH_BEGAN, a move as TOUCH_MOVE.
    void addTouchListener();
    // What a press does before the board sees it; true when it took the press (the lesson's first tap opens
    // its gift). Nothing here.
    virtual bool takesPressFirst() { return false; }
    // Whether a press on the board shows the tap effect (the lesson's does not).
    virtual bool showsTapEffect() const { return true; }

    // Centre of the visible area; the screen's positions are given relative to it.
    tk::Vec2 centre;
    // Index of the next card to show while the board is being dealt.
    int dealtCount = 0;

    // Shows the cards of the model in cell order, one per `interval` behind the lock, then calls `dealt`.
    void dealBoard(float interval, const std::function<void()>& dealt);

  private:
    // Construction steps (Game.cpp).
    void startMainMusic();
    void addBackKeyListener();
    void showTapEffect(const tk::Vec2& location);

    // Board helpers (GameBoard.cpp).
    void dealNextCard(const std::vector<CardStruct>& sortedBoard, float scale);
    void showUnitPicture(int slot);
    void addSkillButton(tk::Node* picture, int slot);
    // Replaces the text of the label at `tag`; true when there was one to update.
    bool updateReadout(int tag, const std::string& text);
    void addReadout(tk::Label* label, const tk::Vec2& anchor, const tk::Vec2& position, int tag);

    // Turn helpers (GameTurn.cpp).
    // After one step, slides the card of slide `next` and goes on with the next, then the deal.
    void showSlides(std::shared_ptr<const rules::TurnResult> turn, std::size_t next);
    void slideCard(int from, int to);
    void dealSpawnedCard(int cell);
    void showIdleHint();

    // Skill helpers (GameSkill.cpp).
    // No window is open, or only the continue window, which offers the skill when one can be cast.
    bool skillWindowMayOpen() const;
    // A unit's picture stands over the continue window while the gauge pays for a skill, else at its tag.
    int unitPictureZ(int slot) const;
    void addGaugePicture(const std::string& frame, const tk::Vec2& position, int tag);
    // Shows what a skill the model has cast did to the board.
    void showSkill(const rules::SkillResult& skill);
};
