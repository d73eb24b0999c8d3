// The desktop options window (F2 anywhere, the gear on the settings menu): the animation speed (normal,
// fast, instant), fullscreen, the window's size among four presets, a game controller's rumble, and the keys
// overlay (named after the controller when one was used last). Each button shows the current state
// (refreshed while the window is open, so F11 and resizing by hand show) and moves to the next one.
#pragma once

#include "Modal.h"

class OptionsWindow : public Modal {
  public:
    static constexpr int TAG = 404;  // over every screen's windows and lock
    static constexpr const char* SIZE_KEY = "key_window_preset";
    struct SizePreset {
        int width, height;
    };
    static constexpr SizePreset SIZES[] = {{480, 640}, {600, 800}, {768, 1024}, {960, 1280}};

    TK_CREATE_FUNC(OptionsWindow)
    // Opens the window over `scene` unless it is open there already; returns the open window.
    static OptionsWindow* open(tk::Node* scene);
    bool init() override;

    // The stored size preset (index into SIZES); the second one when the stored value is not an index.
    static int storedSizePreset();
    // The next larger (`by` 1) or smaller (-1) preset, stored and asked of the window (Ctrl+plus / minus);
    // it stays at the largest and smallest.
    static void stepSizePreset(int by);

  protected:
    OptionsWindow() = default;

  private:
    void refreshCaptions();
    tk::Label* speedCaption = nullptr;
    tk::Label* fullscreenCaption = nullptr;
    tk::Label* sizeCaption = nullptr;
    tk::Size windowedSize;  // the window's size, as last seen outside fullscreen
    tk::Label* rumbleCaption = nullptr;
    tk::Label* keysCaption = nullptr;
};
