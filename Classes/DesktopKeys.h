// The keys that work on every screen: F1 opens or closes the keys overlay, F2 opens the options window,
// Ctrl+plus and Ctrl+minus step the window's size through the options' presets.
// Installed once at launch; they stay through scene changes.
#pragma once

class DesktopKeys {
  public:
    DesktopKeys() = delete;
    static void install();
};
