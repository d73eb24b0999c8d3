// Maps font names to font files (the application registers its fonts and names its default one), holds the
// CJK fallback whose face follows the language, and caches opened SDL_ttf fonts by file, face and pixel size.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace tk {

class FontRegistry {
  public:
    static FontRegistry& getInstance();

    // Makes `name` open the first of `files` that exists (relative names go through the resource search
    // path, absolute ones are taken as they are). An unregistered name is taken as a file name.
    void registerFont(const std::string& name, std::vector<std::string> files);
    // The font of text that names none of its own (the host's overlays); "" until the application names
    // one, which draws in the fallback font.
    void setDefaultFontName(const std::string& name) { defaultFontName_ = name; }
    const std::string& getDefaultFontName() const { return defaultFontName_; }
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
    // The first of the files that opens.
    TTF_Font* openFirst(const std::vector<std::string>& files, int face, int pixelSize);

    std::map<std::string, std::vector<std::string>> names_;
    std::string defaultFontName_;
    int fallbackFace_ = 0;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;  // nullptr: the file could not be opened
};

}  // namespace tk
