// Game controllers through SDL's game-controller API: the pads SDL has a mapping for (its own, and the
// user's in SDL_GAMECONTROLLERCONFIG) are opened as they are plugged in and closed as they go, at any time;
// all of them act as one. Buttons become the engine's keys (A Enter, B back, the D-pad and the left stick
// the KEY_PAD_ directions, which repeat while held, the shoulders Page Up / Page Down, Start and Back their
// own keys); the right stick pushed out sends PAD_AIM_EVENT (judged once a frame). Using a pad marks it as
// the last input device.
#pragma once

#include <SDL.h>

#include <map>

#include "engine/events/Event.h"

namespace tk {

class GamePads {
  public:
    // Starts SDL's game-controller subsystem; without it there are simply no pads.
    GamePads();
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // Handles a controller event (plug, unplug, button, axis); false for any other event.
    bool handle(const SDL_Event& event);
    // Once a frame: the right stick's aim, and the direction held on the D-pad or the left stick repeated.
    void update(double dt);
    // Seconds until update() has something to repeat; a second or more while nothing is held.
    double quietFor() const;
    int count() const { return int(pads_.size()); }
    // A short rumble on every open pad that has a motor (rumbleGamePads reaches the live pads).
    void rumble(float strength, int milliseconds);

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        Sint16 leftX = 0, leftY = 0, rightX = 0, rightY = 0;
        KeyCode stickDirection = KeyCode::KEY_NONE;
        bool aimed = false;
    };
    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    void button(SDL_JoystickID id, Uint8 button, bool pressed);
    void axis(Pad& pad, SDL_JoystickID id, Uint8 axis, Sint16 value);
    void aim(Pad& pad);
    void hold(SDL_JoystickID id, KeyCode code);
    void release(KeyCode code);

    bool started_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
    KeyCode held_ = KeyCode::KEY_NONE;  // the direction that repeats
    SDL_JoystickID heldBy_ = -1;
    double repeatIn_ = 0;
};

}  // namespace tk
