// The player's animation speed (normal, fast, instant), kept in the key/value store as "key_anim_speed"
// (0, 1, 2) and handed to the director. A stored value out of range reads as normal.
#pragma once

#include <string>

#include "engine/Director.h"

class AnimationSpeedSetting {
  public:
    static constexpr const char* KEY = "key_anim_speed";

    // The stored speed; normal (with a warning) when the stored value is not one of the three.
    static tk::AnimationSpeed stored();
    // Stores `speed` and applies it at once.
    static void store(tk::AnimationSpeed speed);
    // Applies the stored speed to the director (at launch).
    static void apply();
    // The next speed in the order normal, fast, instant, normal.
    static tk::AnimationSpeed next(tk::AnimationSpeed speed);
    // The string-table key of a speed's name.
    static std::string nameKey(tk::AnimationSpeed speed);
};
