// Maps font names to font files (the system font name to the packaged Roboto), holds the CJK fallback
// whose face follows the language, and caches opened SDL_ttf fonts by file, face and pixel size.
#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace tk {

class FontRegistry {
  public:
    static FontRegistry& getInstance();

    // The name the game uses for its system font.
    static constexpr const char* kSystemFontName = "/system/fonts/Roboto.ttf";

    // Makes `name` open `file` (relative names go through the resource search path).
    void registerFont(const std::string& name, const std::string& file);
    // Chooses the regional glyph forms of the fallback: "ja", "ko", "zh-tw"; anything else uses the default.
    void setFallbackLanguage(const std::string& language);

    // A font of `name` at `pixelSize`; null when neither the name nor the file can be opened.
    TTF_Font* font(const std::string& name, int pixelSize);
    // The CJK fallback at `pixelSize`; null when no fallback font is installed or packaged.
    TTF_Font* fallback(int pixelSize);

    // Closes every cached font (between tests, before TTF_Quit).
    void clear();

  private:
    FontRegistry();
    ~FontRegistry() { clear(); }
    std::string resolve(const std::string& file) const;
    TTF_Font* open(const std::string& path, int face, int pixelSize);

    std::map<std::string, std::string> names_;
    int fallbackFace_ = 0;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
};

}  // namespace tk
