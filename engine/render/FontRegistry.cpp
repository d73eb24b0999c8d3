// Font name table, fallback face choice and the cache of opened fonts.
#include "engine/render/FontRegistry.h"

#include <SDL_ttf.h>
#include <sys/stat.h>

#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"

namespace tk {

namespace {

// The fallback: packaged with the application, else the installed one.
const std::vector<std::string> FALLBACK_FILES = {"fonts/NotoSansCJK-Regular.ttc",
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
    fallbackWritesTheLanguage_ = language == "ja" || language == "ko" || language == "zh-tw";
    const int face = faceForLanguage(language);
    if (face == fallbackFace_) return;
    // Labels keep their pictures, not their fonts: the old regional face is not needed any more.
    closeFallback();
    fallbackFace_ = face;
}

void FontRegistry::frameDrawn() {
    // Kept over a frame that used it, so that texts drawn with it frame after frame do not reopen it.
    if (occasionalFallbackOpen_ && !fallbackWritesTheLanguage_ && !fallbackUsedThisFrame_) closeFallback();
    fallbackUsedThisFrame_ = false;
}

void FontRegistry::closeFallback() {
    // A file that failed to open stays known as such.
    for (const std::string& file : FALLBACK_FILES)
        if (auto it = open_.find({resolve(file), fallbackFace_}); it != open_.end() && it->second.font)
            close(it);
    occasionalFallbackOpen_ = false;
}

std::string FontRegistry::resolve(const std::string& file) const {
    if (!file.empty() && file[0] == '/') return isFile(file) ? file : "";
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    return isFile(path) ? path : "";
}

TTF_Font* FontRegistry::open(const std::string& path, int face, int pixelSize) {
    if (path.empty() || pixelSize <= 0) return nullptr;
    auto it = open_.find({path, face});
    if (it == open_.end()) {
        if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
        TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, face);
        if (!font) warnOnce("the font '" + path + "' cannot be opened (" + TTF_GetError() + ")");
        // A failure is kept too, so a damaged file is not read again for every label.
        open_[{path, face}] = {font, pixelSize};
        return font;
    }
    OpenFont& open = it->second;
    if (open.font && open.pixelSize != pixelSize) {
        if (TTF_SetFontSize(open.font, pixelSize) != 0) {
            warnOnce("the font '" + path + "' cannot be set to " + std::to_string(pixelSize) + " px (" +
                     TTF_GetError() + ")");
            return nullptr;
        }
        open.pixelSize = pixelSize;
    }
    return open.font;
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
    TTF_Font* font = openFirst(FALLBACK_FILES, fallbackFace_, pixelSize);
    occasionalFallbackOpen_ = occasionalFallbackOpen_ || font;
    fallbackUsedThisFrame_ = fallbackUsedThisFrame_ || font;
    return font;
}

size_t FontRegistry::openFontCount() const {
    size_t count = 0;
    for (const auto& [key, open] : open_) count += open.font != nullptr;
    return count;
}

void FontRegistry::close(std::map<FaceKey, OpenFont>::iterator it) {
    if (it->second.font && TTF_WasInit()) TTF_CloseFont(it->second.font);
    open_.erase(it);
}

void FontRegistry::clear() {
    while (!open_.empty()) close(open_.begin());
    occasionalFallbackOpen_ = false;
}

}  // namespace tk
