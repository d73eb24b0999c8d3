// The game controller's way over the board, for the pad tests and the pad tour: the D-pad button that walks
// the board cursor a step toward a cell, and the right stick's push toward a neighbouring cell.
#pragma once

#include <SDL.h>

#include <optional>

#include "BoardCursor.h"

struct StickPush {
    float x, y;  // y up
};

// The right stick pushed toward the neighbour the direction key names; nothing for another key.
inline std::optional<StickPush> stickPushFor(tk::KeyCode key) {
    const struct {
        tk::KeyCode key;
        StickPush push;
    } aims[] = {{tk::KeyCode::KEY_W, {0, 1}},         {tk::KeyCode::KEY_S, {0, -1}},
                {tk::KeyCode::KEY_Q, {-0.87f, 0.5f}}, {tk::KeyCode::KEY_A, {-0.87f, -0.5f}},
                {tk::KeyCode::KEY_E, {0.87f, 0.5f}},  {tk::KeyCode::KEY_D, {0.87f, -0.5f}}};
    for (const auto& aim : aims)
        if (aim.key == key) return aim.push;
    return std::nullopt;
}

// The right stick pushed from cell `from` toward `to` on a board `n` cells wide; nothing when `to` is not
// one of its neighbours.
inline std::optional<StickPush> stickPushToward(int from, int to, int n) {
    for (tk::KeyCode key : {tk::KeyCode::KEY_W, tk::KeyCode::KEY_S, tk::KeyCode::KEY_Q, tk::KeyCode::KEY_A,
                            tk::KeyCode::KEY_E, tk::KeyCode::KEY_D})
        if (BoardCursor::neighbour(from, key, n) == to) return stickPushFor(key);
    return std::nullopt;
}

// The D-pad button that takes the cursor from cell `at` a step toward `cell` (rows first) on a board `n`
// cells wide.
inline SDL_GameControllerButton dpadStepToward(int at, int cell, int n) {
    return at / n > cell / n   ? SDL_CONTROLLER_BUTTON_DPAD_UP
           : at / n < cell / n ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
           : at % n > cell % n ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                               : SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}
