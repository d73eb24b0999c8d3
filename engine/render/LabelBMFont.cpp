// Bitmap-font labels: loading .fnt atlases and laying out glyph quads (kerning, wrapping, alignment).
#include <map>

#include "common/Utf8.h"
#include "engine/render/BMFontAtlas.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"

namespace tk {

namespace {

// Keyed by the resolved path, so different names that lead to the same file share one atlas.
std::map<std::string, std::shared_ptr<BMFontAtlas>>& loadedFonts() {
    static std::map<std::string, std::shared_ptr<BMFontAtlas>> fonts;
    return fonts;
}

}  // namespace

// Returns the cached atlas or parses the file and loads its pages. Failures aren't cached, so a
// later call tries again, while a font with too few glyphs is reported but still used and cached.
std::shared_ptr<BMFontAtlas> BMFontAtlas::load(const std::string& fntFile) {
    auto* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(fntFile);
    if (path.empty()) {
        warnOnce("the bitmap font '" + fntFile + "' is missing");
        return nullptr;
    }
    auto& fonts = loadedFonts();
    if (auto it = fonts.find(path); it != fonts.end()) return it->second;

    auto font = std::make_shared<BMFontAtlas>();
    font->data = BMFontData::parse(files->getStringFromFile(path));
    if (font->data.empty()) {
        warnOnce("the bitmap font '" + path + "' cannot be read");
        return nullptr;
    }
    if (font->data.incomplete()) {
        warnOnce("the bitmap font '" + path + "' is damaged or truncated: it declares " +
                 std::to_string(font->data.declaredGlyphs) + " glyphs and holds " +
                 std::to_string(font->data.glyphs.size()));
    }
    // Page names are relative to the .fnt file: "fonts/a.fnt" gives "fonts/". Without a slash,
    // npos + 1 wraps to 0 and the directory is empty.
    std::string directory = path.substr(0, path.rfind('/') + 1);
    for (const auto& page : font->data.pages) {
        // A page without a name still takes a slot, because glyphs refer to pages by index.
        font->pages.push_back(page.empty() ? nullptr
                                           : TextureCache::getInstance().addImage(directory + page));
    }
    fonts[path] = font;
    return font;
}

// Labels hold their atlas through a shared_ptr, so those already made keep drawing.
void BMFontAtlas::clearCache() { loadedFonts().clear(); }

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth, Vec2 imageOffset) {
    auto* label = new Label();
    if (!label->init()) return autoreleaseIfInitialised(label, false);
    // Set before any layout, since updateContent() chooses its path by the kind.
    label->kind_ = Kind::BITMAP;
    label->bitmapFont_ = BMFontAtlas::load(fntFile);
    label->text_ = text;
    label->hAlign_ = hAlign;
    label->maxLineWidth_ = maxLineWidth;
    label->imageOffset_ = imageOffset;
    label->layoutBitmap();
    return autoreleaseIfInitialised(label, true);
}

void Label::layoutBitmap() {
    glyphs_.clear();
    if (!bitmapFont_) {
        setContentSize({});
        return;
    }
    const BMFontData& font = bitmapFont_->data;
    std::u32string text = tessark::decodeUtf8(text_);
    // A `previous` of 0 marks the start of a line, where no kerning applies. An unknown code point
    // has no width of its own but still gets the kerning, just as in the placing loop below, so
    // that measured and drawn widths agree.
    auto advanceOf = [&](char32_t cp, char32_t previous) {
        auto it = font.glyphs.find(cp);
        float advance = it != font.glyphs.end() ? it->second.xAdvance : 0;
        return advance + (previous ? font.kerningBetween(previous, cp) + additionalKerning_ : 0);
    };

    // Lines as code points; wrapping breaks at the last space that keeps the line within maxLineWidth_.
    std::vector<std::u32string> lines(1);
    float x = 0;
    size_t lastSpace = std::u32string::npos;
    for (char32_t cp : text) {
        std::u32string& line = lines.back();
        if (cp == '\n') {
            lines.emplace_back();
            x = 0;
            lastSpace = std::u32string::npos;
            continue;
        }
        float advance = advanceOf(cp, line.empty() ? 0 : line.back());
        // With a limit of 50 and advances of 10, "ab cdef" overflows at "e" (60): "ab" stays and
        // "cd" moves down, followed by "ef". A space never starts a wrap, and a line always takes
        // its first character, however wide.
        if (maxLineWidth_ > 0 && !line.empty() && cp != ' ' && x + advance > maxLineWidth_) {
            // Without a space to break at, `rest` is empty and only the current character moves
            // down.
            std::u32string rest = lastSpace != std::u32string::npos ? line.substr(lastSpace + 1) : U"";
            // Cuts off the breaking space as well. This must precede the push_back, which may
            // reallocate `lines` and leave `line` dangling; from there on the code uses
            // lines.back().
            if (lastSpace != std::u32string::npos) line.resize(lastSpace);
            lines.push_back(rest);
            x = 0;
            for (size_t i = 0; i < rest.size(); ++i) x += advanceOf(rest[i], i ? rest[i - 1] : 0);
            lastSpace = std::u32string::npos;
            // The character now has another predecessor, or none, so its kerning is worked out
            // again.
            advance = advanceOf(cp, rest.empty() ? 0 : rest.back());
        }
        // Taken before the push, the size is the index the space is about to get.
        if (cp == ' ') lastSpace = lines.back().size();
        lines.back().push_back(cp);
        x += advance;
    }

    std::vector<float> widths;
    float widest = 0;
    for (const auto& line : lines) {
        float w = 0;
        for (size_t i = 0; i < line.size(); ++i) w += advanceOf(line[i], i ? line[i - 1] : 0);
        widths.push_back(w);
        widest = std::max(widest, w);
    }
    // A line that couldn't be broken may exceed the limit and widens the label. With a limit of
    // 100 and a line of 60, the label is 100 wide: a centred line starts at 20, a right-aligned
    // one at 40.
    float width = maxLineWidth_ > 0 ? std::max(maxLineWidth_, widest) : widest;
    float height = font.lineHeight * float(lines.size());
    for (size_t l = 0; l < lines.size(); ++l) {
        float pen = hAlign_ == TextHAlignment::LEFT     ? 0
                    : hAlign_ == TextHAlignment::CENTER ? (width - widths[l]) / 2
                                                        : width - widths[l];
        // The y axis points up, so the first line has the highest top: three lines of height 20
        // have their tops at 60, 40 and 20.
        float lineTop = height - font.lineHeight * float(l);
        const auto& line = lines[l];
        for (size_t i = 0; i < line.size(); ++i) {
            if (i) pen += font.kerningBetween(line[i - 1], line[i]) + additionalKerning_;
            auto it = font.glyphs.find(line[i]);
            if (it == font.glyphs.end()) continue;
            const BMGlyph& g = it->second;
            // A glyph without an area, or whose page has no texture, gets no quad but still moves
            // the pen.
            bool drawable =
                g.rect.size.width > 0 && g.rect.size.height > 0 && bitmapFont_->pages[size_t(g.page)];
            if (drawable) {
                Rect source{g.rect.origin + imageOffset_, g.rect.size};
                // yOffset counts down from the line's top, while the rectangle starts at its lower
                // edge: top 60, offset 4 and height 10 give y = 46.
                Rect target{pen + g.xOffset, lineTop - g.yOffset - g.rect.size.height, g.rect.size.width,
                            g.rect.size.height};
                glyphs_.push_back({g.page, source, target});
            }
            pen += g.xAdvance;
        }
    }
    setContentSize({width, height});
}

}  // namespace tk
