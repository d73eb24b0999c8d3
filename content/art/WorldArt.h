// The world art's drawing entry points, shared between the families that register pictures and the pages
// that show them again (help pages, splash, backgrounds).
#pragma once

#include <cairo.h>

namespace content::art {

// Card pictures, drawn into the card picture box (cardWidth x cardHeight at the current transform).
inline constexpr int cardWidth = 98;
inline constexpr int cardHeight = 121;
inline constexpr int weaponCount = 18;
inline constexpr int skillCardCount = 6;
inline constexpr int enemyCount = 29;
void drawWeapon(cairo_t* cr, int index);     // 0 .. weaponCount - 1
void drawSkillCard(cairo_t* cr, int index);  // 0 .. skillCardCount - 1
void drawEnemy(cairo_t* cr, int index);      // 0 .. enemyCount - 1

// Heroes: seven characters with three looks each (level 1, 50, 100). The figure stands with its feet at
// (0, 0) and is heroHeight tall, facing the viewer.
inline constexpr int heroCount = 7;
inline constexpr int heroLooks = 3;
inline constexpr double heroHeight = 200;
void drawHero(cairo_t* cr, int hero, int look);

// Scenery shared by the backgrounds and the splash: a starry dusk sky over the whole w x h area, and
// layered mountains with a castle and a grassy hill from y = top down to the bottom.
void drawSky(cairo_t* cr, double w, double h);
void drawHills(cairo_t* cr, double w, double top, double bottom);

}  // namespace content::art
