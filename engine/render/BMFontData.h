// Parsed AngelCode bitmap font (text .fnt): line metrics, page files, glyph rectangles and kerning pairs.
// Parsing never fails loudly: malformed lines are skipped and a file without glyphs gives an empty font.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"

namespace tk {

struct BMGlyph {
    Rect rect;  // in page pixels, y down
    float xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

struct BMFontData {
    float lineHeight = 0;
    float base = 0;
    std::vector<std::string> pages;  // page file names as written in the .fnt (relative to it)
    std::unordered_map<char32_t, BMGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, float> kerning;
    long declaredGlyphs = -1;  // the "chars count=" of the file; -1 when it says none

    // Fewer glyphs than the file declares: it is truncated or has damaged lines.
    bool incomplete() const { return declaredGlyphs > static_cast<long>(glyphs.size()); }

    bool empty() const { return glyphs.empty() || pages.empty(); }
    float kerningBetween(char32_t first, char32_t second) const;

    static BMFontData parse(const std::string& text);
};

}  // namespace tk
