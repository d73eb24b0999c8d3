// TranslateManager: the player's language. Picks the string table from the stored language type, answers
// key lookups, names the locale of language-dependent files and makes the labels the game writes texts in.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Types.h"

namespace tk {
class Label;
}

class TranslateManager {
  public:
    // Colour of text on the game's dark windows and bars.
    static constexpr tk::Color3B kTextColor{255, 251, 205};

    // The one manager, created (and its table loaded) on first use, kept until the process ends.
    static TranslateManager* getInstance();

    // (Re)reads the table of the current language; a missing or unreadable file leaves the table empty.
    void load();

    // "en", "ja", "ko" or "zh-tw", from the language type stored by DataManager, read afresh on every call.
    std::string getLocale() const;

    // The localised text of key with every "\n" turned into a line break, or the key itself when absent.
    std::string getString(const std::string& key) const;

    // The font every language is drawn in: the name the game's labels ask for.
    static constexpr const char* FONT_NAME = "/system/fonts/Roboto.ttf";
    // Tells the engine which files FONT_NAME stands for and makes it the default font (the host's overlays
    // draw in it too). The manager does it when it is made; the application at launch.
    static void registerFont();
    std::string getFontName() const { return FONT_NAME; }

    // A new, unparented label showing text unchanged (left/top aligned, sized to its text).
    tk::Label* getLabel(const std::string& text, int size, const tk::Color3B& color = kTextColor) const;

    // A new, unparented label showing getString(key).
    tk::Label* getTLabel(const std::string& key, int size, const tk::Color3B& color = kTextColor) const;

    // getString of "mission_<n>": the mission template of kind n, with "%s" standing for the goal.
    std::string getMissionDetail(int n) const;

    // The locale code of a language type (1 zh-tw, 9 ja, 8 ko, anything else en).
    static std::string localeForLanguage(int languageType);

    // Package path of the string table of a locale: "plist/strings_<locale>.plist".
    static std::string tablePath(const std::string& locale);

    // Replaces the table with the dictionary read from path (what load() does for the current locale).
    void loadFile(const std::string& path);

  private:
    TranslateManager();

    std::unordered_map<std::string, std::string> table_;
};
