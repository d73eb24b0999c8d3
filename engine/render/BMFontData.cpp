// AngelCode text .fnt parser: "tag key=value key="quoted value" ..." lines.
#include "engine/render/BMFontData.h"

#include <charconv>
#include <sstream>

namespace tk {

namespace {

using Fields = std::unordered_map<std::string, std::string>;

// Splits one line into its tag and key=value fields (values may be quoted and contain spaces).
std::string parseLine(const std::string& line, Fields& fields) {
    size_t i = 0, n = line.size();
    auto skipSpace = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    size_t tagStart = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    std::string tag = line.substr(tagStart, i - tagStart);
    while (i < n) {
        skipSpace();
        size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        // A word without '=' right after it is dropped, so "width = 5" sets nothing.
        if (i >= n || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // An unclosed quote runs to the end of the line; i then passes n, which ends the loop.
            if (close == std::string::npos) close = n;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t valueStart = i;
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        // A repeated key keeps its last value.
        if (!key.empty()) fields[key] = value;
    }
    return tag;
}

// True only when the whole value is a decimal integer that fits: "-3" passes, while "1.5", "+3"
// and "12px" do not. out can be written even on false, as "12px" stores 12 first, and it is left
// as it was when the key is absent.
bool number(const Fields& fields, const char* key, long& out) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    const std::string& s = it->second;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

float numberOr(const Fields& fields, const char* key, float fallback) {
    long v;
    return number(fields, key, v) ? float(v) : fallback;
}

constexpr long MAX_COORDINATE = 1 << 16;
// Ids run from 0 to 63, which bounds how far one page line can grow the pages vector.
constexpr long MAX_PAGES = 64;

bool inRange(long v, long lo, long hi) { return v >= lo && v <= hi; }

}  // namespace

// Order matters: a pair stored as (A, V) is not found as (V, A).
float BMFontData::kerningBetween(char32_t first, char32_t second) const {
    auto it = kerning.find({first, second});
    return it == kerning.end() ? 0 : it->second;
}

// Page and char lines may come in either order, because glyphs are matched to pages after the last
// line is read. Other tags are ignored, and a repeated page id, glyph id or kerning pair replaces
// the earlier entry.
BMFontData BMFontData::parse(const std::string& text) {
    BMFontData font;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        Fields f;
        std::string tag = parseLine(line, f);
        long id, a, b;
        if (tag == "common") {
            font.lineHeight = numberOr(f, "lineHeight", 0);
            font.base = numberOr(f, "base", 0);
        } else if (tag == "chars") {
            if (number(f, "count", a) && a >= 0) font.declaredGlyphs = a;
        } else if (tag == "page") {
            auto file = f.find("file");
            if (!number(f, "id", id) || !inRange(id, 0, MAX_PAGES - 1) || file == f.end()) continue;
            // An id past the current end leaves empty names in between: id 2 as the first page
            // gives three entries, with 0 and 1 empty until their own lines come.
            if (font.pages.size() <= size_t(id)) font.pages.resize(size_t(id) + 1);
            font.pages[size_t(id)] = file->second;
        } else if (tag == "char") {
            long x, y, w, h;
            // Each number must parse before its range test reads it, as the variables start unset.
            if (!number(f, "id", id) || !inRange(id, 0, 0x10FFFF) || !number(f, "x", x) ||
                !number(f, "y", y) || !number(f, "width", w) || !number(f, "height", h) ||
                !inRange(x, 0, MAX_COORDINATE) || !inRange(y, 0, MAX_COORDINATE) ||
                !inRange(w, 0, MAX_COORDINATE) || !inRange(h, 0, MAX_COORDINATE))
                continue;
            BMGlyph g;
            g.rect = Rect(float(x), float(y), float(w), float(h));
            g.xOffset = numberOr(f, "xoffset", 0);
            g.yOffset = numberOr(f, "yoffset", 0);
            g.xAdvance = numberOr(f, "xadvance", float(w));
            // Stays 0 when the line names no page.
            long page = 0;
            number(f, "page", page);
            if (!inRange(page, 0, MAX_PAGES - 1)) continue;
            g.page = int(page);
            font.glyphs[char32_t(id)] = g;
        } else if (tag == "kerning") {
            if (number(f, "first", a) && number(f, "second", b) && inRange(a, 0, 0x10FFFF) &&
                inRange(b, 0, 0x10FFFF))
                font.kerning[{char32_t(a), char32_t(b)}] = numberOr(f, "amount", 0);
        }
    }
    // Glyphs on pages that were never declared cannot be drawn.
    for (auto it = font.glyphs.begin(); it != font.glyphs.end();) {
        // The size test guards the index, and an empty name marks a gap in the ids. Glyphs dropped
        // here also lower the count that incomplete() compares with the declared one.
        bool pageKnown =
            size_t(it->second.page) < font.pages.size() && !font.pages[size_t(it->second.page)].empty();
        it = pageKnown ? std::next(it) : font.glyphs.erase(it);
    }
    return font;
}

}  // namespace tk
