// Font name table, fallback face choice and the cache of opened fonts.
#include "engine/render/FontRegistry.h"

#include <SDL_ttf.h>
#include <sys/stat.h>

#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"

namespace tk {

namespace {

// The fallback: packaged with the application, else the installed one.
const std::vector<std::string> kFallbackFiles = {"fonts/NotoSansCJK-Regular.ttc",
                                                 "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};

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

FontRegistry::FontRegistry() = default;

void FontRegistry::registerFont(const std::string& name, std::vector<std::string> files) {
    names_[name] = std::move(files);
}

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
    if (!font) warnOnce("the font '" + path + "' cannot be opened (" + TTF_GetError() + ")");
    open_[key] = font;  // a failure too, so a damaged file is not read again for every label
    return font;
}

TTF_Font* FontRegistry::openFirst(const std::vector<std::string>& files, int face, int pixelSize) {
    // A missing or damaged file (named on stderr once) gives way to the next.
    for (const std::string& file : files)
        if (TTF_Font* font = open(resolve(file), face, pixelSize)) return font;
    return nullptr;
}

TTF_Font* FontRegistry::font(const std::string& name, int pixelSize) {
    if (name.empty()) return fallback(pixelSize);
    auto it = names_.find(name);
    return it != names_.end() ? openFirst(it->second, 0, pixelSize) : open(resolve(name), 0, pixelSize);
}

TTF_Font* FontRegistry::fallback(int pixelSize) {
    return openFirst(kFallbackFiles, fallbackFace_, pixelSize);
}

void FontRegistry::clear() {
    for (auto& [key, font] : open_) {
        if (font && TTF_WasInit()) TTF_CloseFont(font);
    }
    open_.clear();
}

}  // namespace tk
