// Keyboard play on the board: a ring on one cell that the arrow keys move through the staggered grid and
// that follows the card a finger or the mouse last pressed. W, S, Q, A, E and D play the cell's card onto
// its neighbour up, down, up-left, down-left, up-right or down-right as a drag from card to card does, so
// refusals, the lock, open windows and the tutorial's steps apply as they do to a finger. It shows from the
// first key or press on a card, and rests while a window is open. A game controller's D-pad or left stick
// moves it as the arrows do, its right stick pushed toward a neighbour plays the card there (six sectors of
// 60 degrees, the same six directions), and its shoulder buttons walk the screen's buttons (the focus ring)
// since on the board the D-pad belongs to the cursor.
#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Node.h"

namespace tk {
class EventListenerCustom;
class EventListenerKeyboard;
}  // namespace tk
class Game;

class BoardCursor : public tk::Node {
  public:
    TK_CREATE_FUNC(BoardCursor)
    bool init() override;
    void onExit() override;
    void draw(tk::Renderer& renderer, const tk::AffineTransform& nodeToWorld) override;

    int getCell() const { return cell_; }
    void setCell(int cell);
    // Handles a pressed key; true when it was the board's (arrows, the six direction keys).
    bool handleKey(tk::KeyCode code);

    // Where an arrow key leads on an n x n board: up and down along the column, left and right along the
    // row; it stays put at the edge.
    static int afterArrow(int cell, tk::KeyCode code, int n);
    // The neighbour a direction key names, -1 when it is off the board or the key is not a direction.
    static int neighbour(int cell, tk::KeyCode code, int n);
    // The direction key of the sector a stick points into (x right, y up): up and down within 30 degrees of
    // the vertical, the four slanted neighbours in the 60-degree sectors between.
    static tk::KeyCode directionOfAim(const tk::Vec2& aim);

  private:
    Game* game() const;
    bool boardTakesKeys() const;
    void followPress(const tk::Vec2& location);
    // The controller's keys on the board; true when taken.
    bool handlePadKey(tk::KeyCode code);

    int cell_ = 0;
    bool shown_ = false;
    tk::EventListenerCustom* pressListener_ = nullptr;
    tk::EventListenerCustom* aimListener_ = nullptr;
    tk::EventListenerKeyboard* padKeys_ = nullptr;
};
