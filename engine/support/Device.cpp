// Device language from the locale environment.
#include "engine/support/Device.h"

#include <cstdlib>
#include <string_view>

namespace tk {

LanguageType Device::getCurrentLanguage() {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // Two letters decide, so "ja_JP.UTF-8" is cut to "ja". With no variable set, locale is empty,
    // substr(0, 2) is still valid and the result is ENGLISH.
    std::string_view code = locale.substr(0, 2);
    if (code == "ja") return LanguageType::JAPANESE;
    if (code == "ko") return LanguageType::KOREAN;
    if (code == "zh") return LanguageType::CHINESE;
    return LanguageType::ENGLISH;
}

}  // namespace tk
