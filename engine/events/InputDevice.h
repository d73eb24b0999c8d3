// Which kind of device the player used last, so that help names the buttons in the player's hands, and the
// custom event a game controller's right stick sends when it is pushed out in a direction.
#pragma once

#include <string>

namespace tk {

enum class InputDevice { KEYBOARD_AND_MOUSE, GAME_CONTROLLER };

InputDevice lastInputDevice();
void noteInputDevice(InputDevice device);

// A short rumble on every open game controller that has a motor; `strength` from 0 to 1.
void rumbleGamePads(float strength, int milliseconds);

// Sent once each time the right stick is pushed past its rim from the middle; user data: the direction as
// a `const Vec2*` of length 1, x to the right and y up.
inline const std::string PAD_AIM_EVENT = "tk.pad_aim";

}  // namespace tk
