// Packs rendered pictures into one texture sheet and writes it as PNG plus a plist frame list.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct RenderedPicture {
    std::string name;
    cairo_surface_t* surface = nullptr;  // owned by the caller
};

struct PlacedFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

struct PackedSheet {
    int width = 0, height = 0;
    std::vector<PlacedFrame> frames;  // same order as the input
};

inline constexpr int kMaxSheetSize = 2048;

// Packs the pictures (tallest first, names breaking ties; skyline bottom-left) into the smallest sheet of at
// most kMaxSheetSize on a side; throws std::runtime_error naming the atlas when they do not fit.
PackedSheet packSheet(const std::string& atlasName, const std::vector<RenderedPicture>& pictures);

// Draws the sheet, writes <dir>/<baseName>.png and <dir>/<baseName>.plist; returns the sheet surface
// (the caller destroys it).
cairo_surface_t* writeAtlas(const std::filesystem::path& dir, const std::string& baseName,
                            const std::vector<RenderedPicture>& pictures, const PackedSheet& sheet);

}  // namespace content
