// Drawing helpers shared by the package art: shapes, gradients, glossy plates, gems, stars and text.
// All take a cairo context and pixel coordinates (y grows downwards, as cairo draws).
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

#include "Palette.h"

namespace content {

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
// Flat-topped hexagon filling the box; the slanted sides start at `slant` x w from each side.
void hexagonPath(cairo_t* cr, double x, double y, double w, double h, double slant = 0.25);
// Regular star with `points` tips around (cx, cy).
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);

// Sets a vertical gradient from `top` (at y0) to `bottom` (at y1) as the source.
void setVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
// Fills the current path with a vertical gradient and strokes it with an ink outline; clears the path.
void fillAndOutline(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom,
                    double outline = palette::outline);

// A raised, glossy rounded plate (buttons, badges): ink rim, body gradient from `base`, top sheen.
void glossyPlate(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base);
// A cut gem (the diamond currency) centred at (cx, cy), `size` pixels tall.
void gem(cairo_t* cr, double cx, double cy, double size, Rgb light = palette::diamond,
         Rgb deep = palette::diamondDeep);
// Writes the surface as a PNG file (creating its folder); throws std::runtime_error when it cannot.
void writePng(cairo_surface_t* surface, const std::filesystem::path& path);

// A soft round glow of `colour` fading out at `radius`.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha = 1.0);

struct TextStyle {
    double size = 24;           // pixel size of the font
    Rgb fill = palette::cream;  // top of the fill gradient
    Rgb fillBottom = palette::cream;
    Rgb outline = palette::ink;
    double outlineWidth = 4;  // 0 for none
    bool bold = true;
    double maxWidth = 0;  // shrink to fit when > 0
};

// Draws `text` centred on (cx, cy) in the font of `locale` ("" or "en" Latin; "ja", "ko", "zh-tw" get their
// regional CJK forms). Returns the drawn width.
double drawText(cairo_t* cr, const std::string& text, const std::string& locale, double cx, double cy,
                const TextStyle& style);
// The width drawText would give the text.
double textWidth(cairo_t* cr, const std::string& text, const std::string& locale, const TextStyle& style);

}  // namespace content
