// A game controller for tests: SDL's virtual joystick, attached as a game controller, whose buttons and
// sticks are set and then read through SDL's event queue into a real tk::GamePads, as the window loop does.
#pragma once

#include <SDL.h>

#include <functional>

#include "engine/scene/Node.h"
#include "engine/sdl/GamePads.h"
#include "engine/ui/FocusRing.h"

// The focus ring under `root` that takes the keys now, null when none does.
inline tk::FocusRing* activeFocusRing(tk::Node* root) {
    if (auto* ring = dynamic_cast<tk::FocusRing*>(root); ring && ring->isActive()) return ring;
    for (tk::Node* child : root->getChildren())
        if (tk::FocusRing* ring = activeFocusRing(child)) return ring;
    return nullptr;
}

class VirtualPad {
  public:
    // A device SDL knows as a game controller; another type has no mapping but a user's own.
    explicit VirtualPad(tk::GamePads& pads, SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER)
        : pads_(pads), type_(type) {
        plug();
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool isPlugged() const { return joystick_ != nullptr; }

    void plug() {
        if (joystick_) return;
        const int index =
            SDL_JoystickAttachVirtual(type_, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index < 0) return;
        joystick_ = SDL_JoystickOpen(index);
        deliver();
    }

    void unplug() {
        if (!joystick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
        deliver();
    }

    void hold(SDL_GameControllerButton button, bool down) {
        if (!joystick_) return;
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
        deliver();
    }

    // A press and a release.
    void press(SDL_GameControllerButton button) {
        hold(button, true);
        hold(button, false);
    }

    void stick(SDL_GameControllerAxis xAxis, SDL_GameControllerAxis yAxis, Sint16 x, Sint16 y) {
        if (!joystick_) return;
        SDL_JoystickSetVirtualAxis(joystick_, xAxis, x);
        SDL_JoystickSetVirtualAxis(joystick_, yAxis, y);
        deliver();
    }

    // The right stick pushed out toward (x, y) (y up) for a frame and let go again the next.
    void flick(float x, float y) {
        stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, Sint16(x * 32000), Sint16(-y * 32000));
        pads_.update(0);
        stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, 0, 0);
        pads_.update(0);
    }

    // Presses `button` until the active focus ring under `root` holds an item `wanted` takes; false when
    // thirty presses do not get there.
    bool focusWith(SDL_GameControllerButton button, tk::Node* root,
                   const std::function<bool(tk::Node*)>& wanted) {
        for (int press = 0; press < 30; ++press) {
            this->press(button);
            tk::FocusRing* ring = activeFocusRing(root);
            if (ring && ring->getFocused() && wanted(ring->getFocused())) return true;
        }
        return false;
    }

    // Hands the controller events SDL has queued to the pads; other events stay queued.
    void deliver() {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) >
               0)
            pads_.handle(event);
        SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
    }

  private:
    tk::GamePads& pads_;
    SDL_JoystickType type_;
    SDL_Joystick* joystick_ = nullptr;
};
