// The unit screen: the roster of the seven units in a horizontal scroll view (pictures, levels, bonuses,
// skill texts, level-up buttons, select buttons), the three skill-member slots, the total attack bonus, the
// gacha (UnitGacha.cpp) and the experience offer for a rewarded video (UnitExp.cpp). The screen keeps no
// state of its own; the header's close button saves and returns to the play screen. Split by aspect:
// Unit.cpp (construction), UnitRoster.cpp (columns, slots, level-up), UnitGacha.cpp, UnitExp.cpp.
#pragma once

#include <string>

#include "DataManager.h"
#include "engine/scene/Scene.h"

namespace tk {
class Action;
class Label;
class Layer;
namespace ui {
class ScrollView;
}
}  // namespace tk

class Header;
class Modal;

class Unit : public tk::Scene {
  public:
    // The bitmap font of unit levels (here and on the play screen's unit pictures).
    static constexpr const char* LEVEL_FONT = "fonts/corporate-logo2.fnt";
    // Tags of the scene's children, each equal to its drawing order.
    static constexpr int Z_HEADER_BARS = 3;
    static constexpr int TAG_SLOT = 266;  // + slot
    static constexpr int TAG_EXP_MOVIE_BUTTON = 332;
    static constexpr int TAG_TOTAL_BONUS = 333;
    static constexpr int TAG_ROSTER = 337;
    static constexpr int TAG_ARROW_LEFT = 341;
    static constexpr int TAG_ARROW_RIGHT = 342;
    static constexpr int TAG_WINDOW = 373;
    static constexpr int TAG_HEADER = 376;
    static constexpr int TAG_TICKER = 401;

    static constexpr int MAX_LEVEL = 100;
    static constexpr int GACHA_PRICE = 100;
    static constexpr float ROSTER_HEIGHT = 510;
    static constexpr float ROSTER_INNER_WIDTH = 1430;
    static constexpr float COLUMN_WIDTH = 190;
    static constexpr const char* MUSIC = "bgm/unit.mp3";
    static constexpr const char* GACHA_WINDOW = "gachaWindow";
    static constexpr const char* EXP_WINDOW = "expWindow";

    // Names of a column's nodes in the roster's container ("chara_3" ...): picture, selection element,
    // status plate, placeholder plate, level-up button, level number, attack bonus, "new" mark. The skill
    // text stands in the status plate, the cost texts on the level-up button, the change button on the
    // picture.
    static std::string columnNode(const char* part, int unit) {
        return std::string(part) + "_" + std::to_string(unit);
    }

    // Creates and builds the screen (autoreleased); null when building fails.
    static Unit* scene();
    bool init() override;

    // ---- Roster (UnitRoster.cpp) ----
    // The horizontal roster view with its two arrow buttons, then showAllChara().
    void showScrollView();
    // Every column: picture, selection element, status plate, placeholder or level-up button, texts;
    // then the total bonus.
    void showAllChara();
    // The unit's picture (or silhouette) and, from level 50, its change button.
    void showChara(int unit);
    // The three skill-member slots with their levels and, while two or more are chosen, minus buttons.
    void showSlot();
    void showLv(int unit);
    void showCost(int unit);
    void showBtn(int unit);
    void showTotalAtkBonus();
    // The level number of a unit as the roster and the slots show it (bitmap font, anchored middle-left).
    static tk::Label* createLevelLabel(int level);

    // ---- Gacha (UnitGacha.cpp) ----
    void showGachaBtn();
    void showGachaWindow();
    // The no / price / yes row (or the complete state) in a window's content layer.
    void showGachaWindowBtn(tk::Layer* contents);
    // Draws an unowned unit and shows it in the open gacha window; only the sound when all are owned.
    void gachaResult();

    // ---- Experience reward (UnitExp.cpp) ----
    // The offer button, after two finished games and while a video is ready.
    void showExpMovieBtn();
    void showExpWindow();
    // Pays half the high score as experience once the video was watched.
    void receveExp();

    const tk::Vec2& getCentre() const { return centre; }
    tk::ui::ScrollView* getRoster() const { return roster; }

  protected:
    Unit() = default;

  private:
    // Construction steps (Unit.cpp).
    void startMusic();
    // The back key closes the topmost window, else saves and returns to the play screen like the header's
    // close button.
    void addBackKeyListener();
    void addHeaderBar(float y, const tk::Color3B& tint, const char* caption);
    void addTitle();
    Header* header() const;
    // Adds `amount` (negative: spends) to the stored experience through the header's counting animation.
    void changeExp(const cpp_int& amount);
    // The box wiggle: every 3 s three swings of 0.3 s (to +10, -10, 0 degrees), each with a vertical pulse.
    static tk::Action* wiggle();
    // An open (not closing) window of this name, or null.
    Modal* openWindow(const char* name) const;
    // A 768 x 500 window with a close button above the content (below the header), titled, its `box` frame
    // wiggling with its bottom at (centre x, centre y - 85); null when it cannot be made.
    Modal* showBoxWindow(const char* name, const std::string& title, const char* box);

    // Roster helpers (UnitRoster.cpp).
    tk::Node* columnChild(const char* part, int unit) const;
    void showSelect(int unit, int selectedCount);
    void showPlaceholder(int unit);
    void levelUp(int unit);
    void showSlotMember(tk::Node* picture, int slot, int unit);

    // Gacha helpers (UnitGacha.cpp).
    void payGacha(tk::Label* price);
    void showGachaUnit(Modal* window, int unit);

    // Centre of the visible area; the screen's positions are given relative to it.
    tk::Vec2 centre;
    tk::Vec2 origin;
    tk::Size visible;
    tk::ui::ScrollView* roster = nullptr;
};
