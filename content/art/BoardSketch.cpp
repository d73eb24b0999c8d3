// Small board illustrations built from the real card pictures (see BoardSketch.h).
#include "BoardSketch.h"

#include <algorithm>
#include <cmath>

#include "ArtKit.h"
#include "WorldArt.h"

namespace content::art {
namespace {

// The card's own box and the tints the board gives each kind's hexagon.
constexpr double kCardW = 140, kCardH = 173;
// Channels are divided by 255 because cairo takes colours in 0..1.
const Rgb kWeaponTint = {231 / 255.0, 96 / 255.0, 78 / 255.0};
const Rgb kSkillTint = {77 / 255.0, 152 / 255.0, 154 / 255.0};
const Rgb kEnemyTint = {255 / 255.0, 206 / 255.0, 98 / 255.0};

Rgb tintFor(CardKind kind) {
    switch (kind) {
        case CardKind::Weapon:
            return kWeaponTint;
        case CardKind::Skill:
            return kSkillTint;
        // Enemy takes the default branch, so every value of kind gets a tint.
        default:
            return kEnemyTint;
    }
}

}  // namespace

// Level 3 is worth 150 for a weapon or a skill and 135 for an enemy.
int cardValue(CardKind kind, int level) { return (kind == CardKind::Enemy ? 45 : 50) * level; }

// Everything is laid out in the card's own 140 x 173 box and scaled as a whole, so a height of
// 86.5 halves outlines and lettering too. Level counts from 1, as the picture index is level - 1.
void sketchCard(cairo_t* cr, CardKind kind, int level, double cx, double cy, double height, bool lit) {
    const double s = height / kCardH;
    cairo_save(cr);
    cairo_translate(cr, cx - kCardW * s / 2, cy - kCardH * s / 2);
    cairo_scale(cr, s, s);
    const Rgb tint = tintFor(kind);
    // Painted before the hexagon, which then covers the middle of the glow.
    if (lit) glow(cr, kCardW / 2, kCardH / 2, 110, palette::goldLight, 0.9);
    hexagonPath(cr, 2, 2, kCardW - 4, kCardH - 4, 0.24);
    fillAndOutline(cr, 0, kCardH, tint.shade(0.25), tint.shade(-0.15), lit ? 8 : 5);
    cairo_save(cr);  // the picture stands on the bottom edge, centred
    cairo_translate(cr, (kCardW - cardWidth) / 2, kCardH - cardHeight - 4);
    switch (kind) {
        case CardKind::Weapon:
            // A level past the last picture reuses that picture, while the number printed on the
            // card keeps rising.
            drawWeapon(cr, std::min(level, weaponCount) - 1);
            break;
        case CardKind::Skill:
            drawSkillCard(cr, std::min(level, skillCardCount) - 1);
            break;
        case CardKind::Enemy:
            drawEnemy(cr, std::min(level, enemyCount) - 1);
            break;
    }
    // Back to the card's box, in which the value is placed.
    cairo_restore(cr);
    TextStyle value;
    value.size = 38;
    value.fill = palette::white;
    value.fillBottom = palette::cream;
    value.outlineWidth = 4;
    drawText(cr, std::to_string(cardValue(kind, level)), "", kCardW * 0.62, 26, value);
    cairo_restore(cr);
}

// The two ends must differ, since the direction is divided by their distance. A positive bend on
// an arrow pointing right bows it downwards: from (0, 0) to (100, 0) with bend 20 the control
// point is (50, 20).
void sketchArrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, double weight) {
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    const double len = std::hypot(x1 - x0, y1 - y0);
    const double nx = -(y1 - y0) / len, ny = (x1 - x0) / len;
    const double cx = mx + nx * bend, cy = my + ny * bend;
    // Direction at the tip, from the control point.
    const double tx = x1 - cx, ty = y1 - cy, tl = std::hypot(tx, ty);
    const double ux = tx / tl, uy = ty / tl, head = 18 * weight;
    // The shaft stops at the base of the head, whose triangle then hides the shaft's round end.
    const double bx = x1 - ux * head, by = y1 - uy * head;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x0, y0);
        // With both control points the same, the curve bulges by roughly three quarters of bend.
        cairo_curve_to(cr, cx, cy, cx, cy, bx, by);
        setColor(cr, pass == 0 ? palette::ink : palette::white);
        // The wide ink stroke goes first; the white one, half as wide, leaves a rim of 3.5 *
        // weight on each side.
        cairo_set_line_width(cr, (pass == 0 ? 14 : 7) * weight);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    const double side = 14 * weight;
    // The point reaches 4 units past (x1, y1) whatever the weight; the two back corners lie side
    // away from the shaft's end, across its direction.
    const double tip[] = {x1 + ux * 4,    y1 + uy * 4,    bx - uy * side,
                          by + ux * side, bx + uy * side, by - ux * side};
    polygon(cr, tip, 3);
    fillOutlined(cr, palette::white, 3.5 * weight);
}

void sketchBadge(cairo_t* cr, const std::string& label, double cx, double cy, double radius) {
    ellipse(cr, cx, cy, radius, radius);
    // The bright spot sits up and to the left. For radius 20 it is 6 off each way and the gradient
    // spans 26, so the far rim, about 28.5 away, is fully orange.
    fillRadialOutlined(cr, palette::goldLight, palette::buttonOrange, cx - radius * 0.3, cy - radius * 0.3,
                       radius * 1.3, 4);
    TextStyle style;
    style.size = radius * 0.95;
    style.fill = palette::white;
    style.fillBottom = palette::cream;
    style.outlineWidth = 3;
    // Less than the diameter of 2 * radius, so a long label stays inside the rim.
    style.maxWidth = radius * 1.7;
    drawText(cr, label, "", cx, cy, style);
}

}  // namespace content::art
