// The game controller's buttons that mean the same on every screen: Start opens the settings menu (on the
// play screen through its menu button, so windows, the lock and the tutorial hold it as they hold a tap),
// Back (select) opens or closes the keys overlay as F1 does. A merge and a lost game rumble the pad, unless
// the player switched that off in the options window. Installed once at launch.
#pragma once

#include <string>

class PadButtons {
  public:
    PadButtons() = delete;
    static constexpr const char* RUMBLE_KEY = "key_pad_rumble";

    static void install();
    static bool isRumbleOn();
    static void setRumbleOn(bool on);
    // Short and light for a merge, longer and stronger for a lost game.
    static void rumbleForMerge();
    static void rumbleForDefeat();
    // The keys overlay's and options window's text key for the device used last: `key` itself, or
    // `key` + "_pad" after a game controller.
    static std::string textKeyForDevice(const std::string& key);
};
