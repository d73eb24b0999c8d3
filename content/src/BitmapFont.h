// Bakes a TrueType face into an AngelCode bitmap font (text .fnt plus one page PNG) with outline and
// gradient.
#pragma once

#include <filesystem>
#include <string>

#include "Palette.h"

namespace content {

struct BitmapFontStyle {
    std::string family = "Roboto Black";
    int pixelSize = 48;
    double outlineWidth = 5;  // baked around every glyph, in pixels
    Rgb fillTop = palette::white;
    Rgb fillBottom = palette::white;
    Rgb outline = palette::ink;
};

// Writes <dir>/<baseName>.fnt and <dir>/<baseName>.png covering printable ASCII (space to '~').
void writeBitmapFont(const std::filesystem::path& dir, const std::string& baseName,
                     const BitmapFontStyle& style);

}  // namespace content
