// The node of one board cell: hexagon, shadows, picture, value icon and value; it turns the scene's touch
// events into one move or refusal per touch, blinks as a hint, and plays the move with its bookkeeping.
#pragma once

#include <string>
#include <vector>

#include "DataManager.h"
#include "engine/base/Types.h"
#include "engine/render/Sprite.h"

namespace tk {
class EventListenerCustom;
}
class Game;

class Card : public tk::Sprite {
  public:
    // The bitmap font of the card's value.
    static constexpr const char* VALUE_FONT = "fonts/corporate-logo3.fnt";
    // Children of a card (tag = z-order).
    static constexpr int TAG_HEXAGON = 1;
    static constexpr int TAG_SHADOW = 3;
    static constexpr int TAG_PICTURE = 4;
    static constexpr int TAG_SHADOW_TOP = 5;
    static constexpr int TAG_VALUE_ICON = 6;
    static constexpr int TAG_VALUE = 9;
    // Actions run on cards.
    static constexpr int ACTION_REFUSAL = 1;
    static constexpr int ACTION_BLINK = 2;

    // A card of `type` for `gridNo` (level read from the board model), not yet placed or added. The card
    // shows its own kind and level from then on: the model may be a turn ahead of what the screen shows.
    static Card* create(CardType type, int gridNo, const tk::Size& size, float scale);
    ~Card() override;

    virtual int getGridNo() const { return gridNo; }
    virtual void setGridNo(int cell) { gridNo = cell; }
    CardType getCardType() const { return cardType; }
    int getLevel() const { return level; }
    float getBaseScale() const { return baseScale; }

    // The picture of the current level.
    void showCharactor();
    // The value of the current level (boosted while a skill lasts), its colour, icon and picture.
    void showLabel();
    void addTouchEvents();
    // On the target card: the dragged card bumps against it and returns.
    void doNotMove(int sourceGrid);
    // On the target card: plays the legal move of the card at `sourceGrid` onto this one (the model plays
    // the whole turn at once) and shows it.
    void move(int sourceGrid);
    // Stops a refusal bounce and stands the card back on its cell at its cell's drawing order.
    void settleOnCell();

    void onExit() override;

    // The colour of the value at a level (20 colours, repeating).
    static tk::Color3B levelColor(int lv);
    // The atlas frame of the picture of a kind at a level (the last picture for higher levels).
    static std::string pictureFrameName(CardType type, int lv);

  protected:
    Card() = default;

  private:
    bool initCard(CardType type, int cell, const tk::Size& size, float scale);
    void addPart(const std::string& frame, int tag, const tk::Color3B* tint);
    Game* game() const;
    Card* cardAt(int cell) const;
    bool containsTouch(const tk::Vec2& worldPoint) const;
    void onTouchBegan(const tk::Vec2& location);
    void onTouchMove(const tk::Vec2& location);
    void onBlink(const std::vector<int>& cells);
    void onUnBlink();
    void playMoveEffect(const CardStruct& source, const CardStruct& target);
    void removeTouchEvents();

    int gridNo = -1;
    CardType cardType = CardType::Blue;
    int level = 1;
    float baseScale = 1;
    std::vector<tk::EventListenerCustom*> listeners;
};
