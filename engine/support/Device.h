// Facts about the device the program runs on: its language, from the locale environment.
#pragma once

namespace tk {

enum class LanguageType { ENGLISH = 0, CHINESE = 1, KOREAN = 8, JAPANESE = 9 };

class Device {
  public:
    // From LC_ALL, else LC_MESSAGES, else LANG (first one set and non-empty): "ja..." -> JAPANESE,
    // "ko..." -> KOREAN, "zh..." -> CHINESE, anything else ENGLISH.
    static LanguageType getCurrentLanguage();
};

}  // namespace tk
