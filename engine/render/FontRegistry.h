// Maps font names to font files (the application registers its fonts and names its default one), holds the
// CJK fallback whose face follows the language, and keeps one opened SDL_ttf font per file and face, set to
// the pixel size last asked for (a face's tables are loaded once however many sizes the labels use).
#pragma once

#include <map>
#include <string>
#include <utility>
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
    // The face of the previous language is closed.
    void setFallbackLanguage(const std::string& language);
    // In a language written without CJK characters the fallback draws only a few texts (the names of the
    // other languages): the end of a frame that drew none with it closes it (the face holds some 2-3 MB of
    // tables, which a window showing those few texts would otherwise keep for as long as it is open).
    void frameDrawn();

    // A font of `name` at `pixelSize`; null when neither the name nor the file can be opened. The font is
    // shared by every size of its face: it keeps this size until the next call for the same face.
    TTF_Font* font(const std::string& name, int pixelSize);
    // The CJK fallback at `pixelSize` (opened on first use); null when no fallback font is installed or
    // packaged. Shared across sizes like font().
    TTF_Font* fallback(int pixelSize);

    // How many fonts are open (one per file and face).
    size_t openFontCount() const;
    // Closes every cached font (between tests, before TTF_Quit).
    void clear();

  private:
    struct OpenFont {
        TTF_Font* font = nullptr;  // nullptr: the file could not be opened
        int pixelSize = 0;
    };
    using FaceKey = std::pair<std::string, int>;  // resolved path, face index

    FontRegistry();
    ~FontRegistry() { clear(); }
    std::string resolve(const std::string& file) const;
    TTF_Font* open(const std::string& path, int face, int pixelSize);
    // The first of the files that opens.
    TTF_Font* openFirst(const std::vector<std::string>& files, int face, int pixelSize);
    void close(std::map<FaceKey, OpenFont>::iterator it);
    void closeFallback();

    std::map<std::string, std::vector<std::string>> names_;
    std::string defaultFontName_;
    int fallbackFace_ = 0;
    bool fallbackWritesTheLanguage_ = false;  // Japanese, Korean, Chinese: kept open
    bool occasionalFallbackOpen_ = false;
    bool fallbackUsedThisFrame_ = false;
    std::map<FaceKey, OpenFont> open_;
};

}  // namespace tk
