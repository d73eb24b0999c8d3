// Keyboard play as touches: a key that stands for a tap or a drag sends that touch through the dispatcher,
// so whatever a finger meets (a window over the board, a lock, a tutorial's spotlight) meets the key too.
#pragma once

#include "engine/base/Types.h"

namespace tk {

// The touch id of keyboard touches, apart from the mouse's and the fingers'.
constexpr int KEYBOARD_TOUCH_ID = 1000;

// A press and release at a design point.
void tapWithKeyboard(const Vec2& point);
// A press at `from`, a move onto `to` and a release there.
void dragWithKeyboard(const Vec2& from, const Vec2& to);

}  // namespace tk
