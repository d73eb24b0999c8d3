// The keys overlay (F1, a controller's Back, or from the options window): the board's keys, the windows'
// keys and the keys that work anywhere, in the player's language; the controller's buttons instead when a
// controller was used last. F1 again, Escape, the close button or a tap outside closes it.
#pragma once

#include "Modal.h"

class KeysOverlay : public Modal {
  public:
    static constexpr int TAG = 405;  // over the options window

    TK_CREATE_FUNC(KeysOverlay)
    // Opens the overlay over `scene`, or closes it when it is open there.
    static void toggle(tk::Node* scene);
    bool init() override;

  protected:
    KeysOverlay() = default;
};
