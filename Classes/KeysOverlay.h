// The keys overlay (F1, a controller's Back, or from the options window): the board's keys, the windows'
// keys and the keys that work anywhere, in the player's language; the controller's buttons instead when a
// controller was used last, renamed while it is open when the player changes device. F1 again, Escape, the
// close button or a tap outside closes it.
#pragma once

#include <string>
#include <vector>

#include "Modal.h"

namespace tk {
class Label;
}

class KeysOverlay : public Modal {
  public:
    static constexpr int TAG = 405;  // over the options window

    TK_CREATE_FUNC(KeysOverlay)
    // Opens the overlay over `scene`, or closes it when it is open there.
    static void toggle(tk::Node* scene);
    bool init() override;

  protected:
    KeysOverlay() = default;

  private:
    // The texts of the device the player used last.
    void refreshTexts();

    // Each text with the key it shows, less the "_pad" a controller adds.
    struct Text {
        tk::Label* label;
        std::string key;
    };
    std::vector<Text> texts;
};
