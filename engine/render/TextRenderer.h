// Lays out and rasterises TrueType text: wrapping at a width, horizontal and vertical alignment in a box,
// and per-glyph fallback to the CJK font for code points the main font lacks. Glyphs are white; callers
// tint the texture.
#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

namespace tk {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    std::string fontName;
    int pixelSize = 12;
    int boxWidth = 0;   // pixels; 0 = as wide as the longest line (no wrapping)
    int boxHeight = 0;  // pixels; 0 = as high as the lines
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
};

// The lines `utf8` is laid out in (trailing spaces kept): at most boxWidth wide, broken between words, or
// between CJK characters except before a closing mark or after an opening bracket.
std::vector<std::string> layoutLines(const std::string& utf8, const TextStyle& style);

// An ARGB8888 surface the caller frees, or null for empty text or when no font can be opened.
SDL_Surface* renderTextSurface(const std::string& utf8, const TextStyle& style);

}  // namespace tk
