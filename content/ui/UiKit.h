// Interface-art building blocks: the card box, glossy round buttons, marks (check, cross, play, plus, minus)
// and the captions that frames show in each of the four languages.
#pragma once

#include <cairo.h>

#include <string>

#include "Draw.h"
#include "Palette.h"

namespace content::ui {

// A card node's content box (the hexagon and its overlays are drawn at this size).
inline constexpr int cardWidth = 140;
inline constexpr int cardHeight = 173;
inline constexpr int hexHeight = 160;  // the hexagon, centred vertically in the card box

// Builds the card's hexagon path inset by `inset` pixels.
void cardHexPath(cairo_t* cr, double inset);

// A glossy round button of the given base colour.
void roundButton(cairo_t* cr, double cx, double cy, double radius, Rgb base);
void checkMark(cairo_t* cr, double cx, double cy, double size, Rgb colour = palette::white);
void crossMark(cairo_t* cr, double cx, double cy, double size, Rgb colour = palette::white);
void plusMark(cairo_t* cr, double cx, double cy, double size, bool withVertical = true);
// A film-camera "video" badge: rounded body with a play triangle.
void videoMark(cairo_t* cr, double cx, double cy, double size);
// A wrapped present box with a ribbon.
void present(cairo_t* cr, double cx, double cy, double size, Rgb box, Rgb ribbon);
// A treasure chest, lid closed, `w` wide, standing on its bottom edge at y = bottom.
void chest(cairo_t* cr, double cx, double bottom, double w, Rgb wood, Rgb trim);

// Icons of size s around (cx, cy): weapon, skill, enemy life, crown (best score), footsteps (moves).
void swordIcon(cairo_t* cr, double cx, double cy, double s);
void starIcon(cairo_t* cr, double cx, double cy, double s);
void heartIcon(cairo_t* cr, double cx, double cy, double s);
void crownIcon(cairo_t* cr, double cx, double cy, double s);
void stepsIcon(cairo_t* cr, double cx, double cy, double s);

// The caption of `key` in `locale` (en, ja, ko, zh-tw); keys: mission, skill, highscore, new, puzzle, units,
// gacha, free_exp, status, atk, save, load, sign_in, sign_out, title.
const std::string& caption(const std::string& key, const std::string& locale);

// A bold caption with the game's outline, shrunk to fit `maxWidth`.
void captionText(cairo_t* cr, const std::string& text, const std::string& locale, double cx, double cy,
                 double size, double maxWidth, Rgb top = palette::cream, Rgb bottom = palette::goldLight);

}  // namespace content::ui
