// The keys that work on every screen: F1 opens or closes the keys overlay, F2 opens the options window.
// Installed once at launch; they stay through scene changes.
#pragma once

class DesktopKeys {
  public:
    DesktopKeys() = delete;
    static void install();
};
