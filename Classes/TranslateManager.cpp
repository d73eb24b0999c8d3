// TranslateManager: choosing and reading the string table, key lookups, and the labels texts are shown in.
#include "TranslateManager.h"

#include "DataManager.h"
#include "Utils.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/Label.h"
#include "engine/support/FileUtils.h"

// The constructor reads the language type through DataManager, so DataManager's own construction
// must not call this: re-entering the initialisation of a local static is undefined.
TranslateManager* TranslateManager::getInstance() {
    static TranslateManager instance;
    return &instance;
}

TranslateManager::TranslateManager() {
    registerFont();
    load();
}

void TranslateManager::registerFont() {
    tk::FontRegistry& fonts = tk::FontRegistry::getInstance();
    // The packaged face; a bare package falls back on the installed one, which looks the same.
    fonts.registerFont(FONT_NAME, {"fonts/Roboto-Regular.ttf",
                                   "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"});
    fonts.setDefaultFontName(FONT_NAME);
}

std::string TranslateManager::localeForLanguage(int languageType) {
    switch (languageType) {
        case 1:
            return "zh-tw";
        case 9:
            return "ja";
        case 8:
            return "ko";
        default:
            return "en";
    }
}

std::string TranslateManager::tablePath(const std::string& locale) {
    return "plist/strings_" + locale + ".plist";
}

std::string TranslateManager::getLocale() const {
    return localeForLanguage(DataManager::getInstance()->getLanguageType());
}

// getLocale follows a changed language type at once, but the table does not: load() has to run
// again after the change, and labels made earlier keep their old text.
void TranslateManager::load() {
    const std::string locale = getLocale();
    loadFile(tablePath(locale));
    // CJK glyphs follow the player's language (Japanese, Korean or traditional Chinese forms).
    tk::FontRegistry::getInstance().setFallbackLanguage(locale);
}

void TranslateManager::loadFile(const std::string& path) {
    // Emptied first, because emplace keeps an existing entry: otherwise texts of the previous
    // language would survive.
    table_.clear();
    for (const auto& [key, value] : tk::FileUtils::getInstance()->getValueMapFromFile(path)) {
        table_.emplace(key, value.asString());
    }
}

std::string TranslateManager::getString(const std::string& key) const {
    const auto found = table_.find(key);
    // An unknown key comes back as its own text, so a missing translation shows up on screen as
    // the key.
    if (found == table_.end()) return key;
    // A copy, so the table keeps the raw text. The replacement turns the two characters backslash
    // and n into one line break.
    std::string text = found->second;
    Utils::strReplace(text, "\\n", "\n");
    return text;
}

tk::Label* TranslateManager::getLabel(const std::string& text, int size, const tk::Color3B& color) const {
    tk::Label* label =
        tk::Label::createWithSystemFont(text, getFontName(), static_cast<float>(size), tk::Size{},
                                        tk::TextHAlignment::LEFT, tk::TextVAlignment::TOP);
    // The label may be null, and null is passed on, so callers check before they place it.
    if (label) label->setColor(color);
    return label;
}

tk::Label* TranslateManager::getTLabel(const std::string& key, int size, const tk::Color3B& color) const {
    return getLabel(getString(key), size, color);
}

// For n = 3 this looks up "mission_3"; the "%s" is left for the caller to fill in.
std::string TranslateManager::getMissionDetail(int n) const {
    return getString("mission_" + std::to_string(n));
}
