// The stored animation speed: read (out of range reads as normal), written, handed to the director,
// its cycle and the string key of each speed's name.
#include "AnimationSpeedSetting.h"

#include "engine/support/Log.h"
#include "engine/support/UserDefault.h"

using tk::AnimationSpeed;

AnimationSpeed AnimationSpeedSetting::stored() {
    const int value = tk::UserDefault::getInstance()->getIntegerForKey(KEY, 0);
    TK_GUARD(value >= 0 && value <= 2,
             "the stored animation speed " + std::to_string(value) + " is not 0, 1 or 2; using normal",
             AnimationSpeed::NORMAL);
    return AnimationSpeed(value);
}

void AnimationSpeedSetting::store(AnimationSpeed speed) {
    tk::UserDefault::getInstance()->setIntegerForKey(KEY, int(speed));
    tk::Director::getInstance()->setAnimationSpeed(speed);
}

void AnimationSpeedSetting::apply() { tk::Director::getInstance()->setAnimationSpeed(stored()); }

AnimationSpeed AnimationSpeedSetting::next(AnimationSpeed speed) {
    return AnimationSpeed((int(speed) + 1) % 3);
}

std::string AnimationSpeedSetting::nameKey(AnimationSpeed speed) {
    switch (speed) {
        case AnimationSpeed::FAST:
            return "options_speed_fast";
        case AnimationSpeed::INSTANT:
            return "options_speed_instant";
        default:
            return "options_speed_normal";
    }
}
