// Game controllers: hot-plug, buttons and sticks as the engine's keys and aim event, held directions
// repeated, rumble.
#include "engine/sdl/GamePads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/InputDevice.h"
#include "engine/support/Log.h"

namespace tk {

namespace {

// A stick counts as pushed past half its travel, and lets go below a quarter (so that it does not
// flicker at the edge); the right stick aims once past 60 %.
constexpr int STICK_PUSH = 16384, STICK_REST = 8192, AIM_PUSH = 19660;
// A held direction repeats after 0.35 s, then every 0.12 s (the pace of a keyboard's repeat).
constexpr double FIRST_REPEAT = 0.35, REPEAT = 0.12;
constexpr double NOTHING_HELD = 1.0;

GamePads* livePads = nullptr;  // the running loop's pads, for rumble

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

KeyCode keyOfButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::KEY_ENTER;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::KEY_BACK;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::KEY_PAD_START;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::KEY_PAD_SELECT;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::KEY_PAGE_UP;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::KEY_PAGE_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::KEY_PAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::KEY_PAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::KEY_PAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::KEY_PAD_RIGHT;
        default:
            return KeyCode::KEY_NONE;
    }
}

bool isDirection(KeyCode code) {
    return code == KeyCode::KEY_PAD_UP || code == KeyCode::KEY_PAD_DOWN || code == KeyCode::KEY_PAD_LEFT ||
           code == KeyCode::KEY_PAD_RIGHT;
}

// The direction a stick points along its longer axis, or none while it is near the middle. `current` is
// kept until the stick falls back below the rest threshold.
KeyCode stickDirection(Sint16 x, Sint16 y, KeyCode current) {
    const int ax = std::abs(int(x)), ay = std::abs(int(y));
    const int reach = std::max(ax, ay);
    if (reach < STICK_REST || (current == KeyCode::KEY_NONE && reach < STICK_PUSH)) return KeyCode::KEY_NONE;
    if (reach < STICK_PUSH) return current;
    if (ax > ay) return x > 0 ? KeyCode::KEY_PAD_RIGHT : KeyCode::KEY_PAD_LEFT;
    return y > 0 ? KeyCode::KEY_PAD_DOWN : KeyCode::KEY_PAD_UP;  // SDL's y grows downwards
}

}  // namespace

GamePads::GamePads() {
    // SDL reads its mappings and the user's SDL_GAMECONTROLLERCONFIG as the subsystem starts, and reports
    // the pads already plugged in as plugged in.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) {
        warn(std::string("game controllers unavailable (") + SDL_GetError() + ")");
        return;
    }
    livePads = this;
}

GamePads::~GamePads() {
    if (livePads == this) livePads = nullptr;
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamePads::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const auto pad = pads_.find(event.caxis.which);
            if (pad != pads_.end()) axis(pad->second, event.caxis.which, event.caxis.axis, event.caxis.value);
            return true;
        }
        default:
            return false;
    }
}

void GamePads::open(int deviceIndex) {
    if (!started_ || !SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || pads_.count(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        warn(std::string("cannot open a game controller (") + SDL_GetError() + ")");
        return;
    }
    pads_[id].controller = controller;
}

void GamePads::close(SDL_JoystickID id) {
    const auto pad = pads_.find(id);
    if (pad == pads_.end()) return;
    if (heldBy_ == id) release(held_);
    SDL_GameControllerClose(pad->second.controller);
    pads_.erase(pad);
    // With the last pad gone, help names the keys again.
    if (pads_.empty()) noteInputDevice(InputDevice::KEYBOARD_AND_MOUSE);
}

void GamePads::button(SDL_JoystickID id, Uint8 which, bool pressed) {
    if (!pads_.count(id)) return;
    const KeyCode code = keyOfButton(which);
    if (code == KeyCode::KEY_NONE) return;
    if (pressed) noteInputDevice(InputDevice::GAME_CONTROLLER);
    if (!isDirection(code)) {
        dispatcher()->dispatchKey(code, pressed);
        return;
    }
    if (pressed) {
        hold(id, code);
    } else if (held_ == code) {
        release(code);
    }
}

void GamePads::axis(Pad& pad, SDL_JoystickID id, Uint8 which, Sint16 value) {
    switch (which) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            pad.leftX = value;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            pad.leftY = value;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            pad.rightX = value;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            pad.rightY = value;
            break;
        default:
            return;
    }
    const KeyCode direction = stickDirection(pad.leftX, pad.leftY, pad.stickDirection);
    if (direction != pad.stickDirection) {
        if (pad.stickDirection != KeyCode::KEY_NONE && held_ == pad.stickDirection) release(held_);
        pad.stickDirection = direction;
        if (direction != KeyCode::KEY_NONE) {
            noteInputDevice(InputDevice::GAME_CONTROLLER);
            hold(id, direction);
        }
    }
}

// The right stick is judged once a frame, not at each axis event: its two axes arrive one by one, and the
// first alone would point the aim along an axis.
void GamePads::aim(Pad& pad) {
    const float x = float(pad.rightX), y = -float(pad.rightY);
    const float reach = std::hypot(x, y);
    if (!pad.aimed && reach >= float(AIM_PUSH)) {
        pad.aimed = true;
        noteInputDevice(InputDevice::GAME_CONTROLLER);
        Vec2 direction(x / reach, y / reach);
        dispatcher()->dispatchCustomEvent(PAD_AIM_EVENT, &direction);
    } else if (pad.aimed && reach < float(STICK_REST)) {
        pad.aimed = false;
    }
}

void GamePads::hold(SDL_JoystickID id, KeyCode code) {
    if (held_ != KeyCode::KEY_NONE && held_ != code) release(held_);
    held_ = code;
    heldBy_ = id;
    repeatIn_ = FIRST_REPEAT;
    dispatcher()->dispatchKey(code, true);
}

void GamePads::release(KeyCode code) {
    if (code == KeyCode::KEY_NONE) return;
    if (held_ == code) {
        held_ = KeyCode::KEY_NONE;
        heldBy_ = -1;
    }
    dispatcher()->dispatchKey(code, false);
}

void GamePads::update(double dt) {
    for (auto& [id, pad] : pads_) aim(pad);
    if (held_ == KeyCode::KEY_NONE) return;
    repeatIn_ -= dt;
    // One repeat per frame at most: a long frame does not fire a burst.
    if (repeatIn_ > 0) return;
    repeatIn_ = std::max(repeatIn_ + REPEAT, REPEAT / 2);
    dispatcher()->dispatchKey(held_, true);
}

double GamePads::quietFor() const {
    return held_ == KeyCode::KEY_NONE ? NOTHING_HELD : std::max(0.0, repeatIn_);
}

void GamePads::rumble(float strength, int milliseconds) {
    const auto level = Uint16(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    for (auto& [id, pad] : pads_)
        SDL_GameControllerRumble(pad.controller, level, level, Uint32(milliseconds));
}

void rumbleGamePads(float strength, int milliseconds) {
    if (!livePads) return;
    livePads->rumble(strength, milliseconds);
}

}  // namespace tk
