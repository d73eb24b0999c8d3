// Small board illustrations built from the real card pictures: a card with its tinted hexagon and value,
// arrows for swipes, and hero tiles; used by the help pages and the splash.
#pragma once

#include <cairo.h>

#include <string>

namespace content::art {

enum class CardKind { Weapon, Skill, Enemy };

// Value a card of this kind and level shows with no unit bonus (weapon 50, skill 50, enemy 45 per level).
int cardValue(CardKind kind, int level);

// Draws a card centred at (cx, cy), `height` pixels tall, as the board shows it: hexagon tinted by kind,
// picture of the level, value in the top-right corner. lit adds a bright rim (the card being moved).
void sketchCard(cairo_t* cr, CardKind kind, int level, double cx, double cy, double height, bool lit = false);

// A bold arrow from (x0, y0) to (x1, y1), bowed sideways by bend pixels; weight scales its thickness.
void sketchArrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bend = 0, double weight = 1);

// A round badge with a short text ("+1", "x3") at (cx, cy).
void sketchBadge(cairo_t* cr, const std::string& label, double cx, double cy, double radius);

}  // namespace content::art
