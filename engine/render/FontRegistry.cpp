// Font name table, fallback face choice and the cache of opened fonts.
#include "engine/render/FontRegistry.h"

#include <SDL_ttf.h>
#include <sys/stat.h>

#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"

namespace tk {

namespace {

constexpr const char* kPackagedRoboto = "fonts/Roboto-Regular.ttf";
constexpr const char* kSystemRoboto =
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";
constexpr const char* kPackagedFallback = "fonts/NotoSansCJK-Regular.ttc";
constexpr const char* kSystemFallback = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kFallbackName = "<cjk-fallback>";

bool isFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Face order of the Noto Sans CJK collection: JP, KR, SC, TC, HK, then the mono faces.
int faceForLanguage(const std::string& language) {
    if (language == "ko") return 1;
    if (language == "zh-tw") return 3;
    return 0;
}

}  // namespace

FontRegistry& FontRegistry::getInstance() {
    static FontRegistry registry;
    return registry;
}

FontRegistry::FontRegistry() {
    names_[kSystemFontName] = kPackagedRoboto;
    names_[kFallbackName] = kPackagedFallback;
}

void FontRegistry::registerFont(const std::string& name, const std::string& file) { names_[name] = file; }

void FontRegistry::setFallbackLanguage(const std::string& language) {
    fallbackFace_ = faceForLanguage(language);
}

std::string FontRegistry::resolve(const std::string& file) const {
    if (!file.empty() && file[0] == '/') return isFile(file) ? file : "";
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    return isFile(path) ? path : "";
}

TTF_Font* FontRegistry::open(const std::string& path, int face, int pixelSize) {
    if (path.empty() || pixelSize <= 0) return nullptr;
    auto key = std::make_tuple(path, face, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, face);
    if (font) {
        open_[key] = font;
    } else {
        warnOnce("the font '" + path + "' cannot be opened (" + TTF_GetError() + ")");
    }
    return font;
}

TTF_Font* FontRegistry::font(const std::string& name, int pixelSize) {
    auto it = names_.find(name);
    std::string path = resolve(it != names_.end() ? it->second : name);
    // The packaged Roboto may be absent from a bare package; the installed one looks the same.
    if (path.empty() && name == kSystemFontName) path = resolve(kSystemRoboto);
    return open(path, 0, pixelSize);
}

TTF_Font* FontRegistry::fallback(int pixelSize) {
    std::string path = resolve(names_[kFallbackName]);
    if (path.empty()) path = resolve(kSystemFallback);
    return open(path, fallbackFace_, pixelSize);
}

void FontRegistry::clear() {
    for (auto& [key, font] : open_) {
        if (TTF_WasInit()) TTF_CloseFont(font);
    }
    open_.clear();
}

}  // namespace tk
