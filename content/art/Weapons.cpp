// The eighteen weapon card pictures (panel_weapon_00 .. 17): dagger, swords, axes, lances, magic blades and
// legendary weapons, with colour, glow and sparkle rising with the level.
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtKit.h"
#include "Draw.h"
#include "Picture.h"
#include "WorldArt.h"

namespace content::art {
namespace {

enum class Kind { Dagger, Sword, Axe, DoubleAxe, Spear, Halberd, Lance };

struct WeaponStyle {
    Kind kind;
    double length;  // blade or head length (shaft weapons: whole length above the grip)
    double width;   // blade half-width or head size
    std::uint32_t bladeLight, bladeDark, guard, grip;
    std::uint32_t gem;  // 0 = no gem
    std::uint32_t aura;
    double auraStrength;  // 0 .. 1
    int sparkles;
};

// Ordered by power: plain iron, steel, bronze trims, then enchanted, elemental and legendary metals.
const WeaponStyle kWeapons[weaponCount] = {
    {Kind::Dagger, 38, 8, 0xDDE3EA, 0x8A96A8, 0x8C6A44, 0x6B4423, 0, 0xFFFFFF, 0.0, 0},
    {Kind::Sword, 58, 8, 0xE2E8F0, 0x8A96A8, 0x9C7A4E, 0x5A3A20, 0, 0xFFFFFF, 0.0, 0},
    {Kind::Sword, 72, 9, 0xEEF2F8, 0x95A2B6, 0xC9A04A, 0x7A2E2E, 0, 0xFFFFFF, 0.1, 0},
    {Kind::Axe, 92, 20, 0xE6EAF0, 0x8792A4, 0x9C7A4E, 0x6B4423, 0, 0xFFFFFF, 0.1, 0},
    {Kind::Sword, 80, 13, 0xF2F4F8, 0x8F9BB0, 0xE0B040, 0x2E4A7A, 0x3A8EE6, 0x9FD0FF, 0.2, 0},
    {Kind::DoubleAxe, 96, 21, 0xEEF0F4, 0x8A94A6, 0xC99A3A, 0x5A3A20, 0xE0483E, 0xFFC080, 0.25, 0},
    {Kind::Spear, 112, 10, 0xF0F4F8, 0x8E9AAE, 0xC9A04A, 0x7A5230, 0, 0xFFFFFF, 0.25, 1},
    {Kind::Halberd, 112, 18, 0xF4F6FA, 0x8E9AAE, 0xE0B040, 0x3A2A50, 0x4CB84C, 0xB8FFB0, 0.3, 1},
    {Kind::Lance, 110, 15, 0xFFFFFF, 0x9AA6BA, 0xE8B84A, 0x2E4A7A, 0x3A8EE6, 0xA0E0FF, 0.35, 1},
    {Kind::Sword, 86, 11, 0xC8F0FF, 0x3A8AC8, 0xE8B84A, 0x1D3A6A, 0x5FE3F0, 0x5FE3F0, 0.5, 2},
    {Kind::Sword, 88, 12, 0xFFE0A0, 0xE0482A, 0xFFD040, 0x5A1A1A, 0xFF7A2A, 0xFF8A2A, 0.6, 2},
    {Kind::Sword, 88, 12, 0xE8FFFF, 0x60B8E0, 0xC8E8FF, 0x2A4A7A, 0xA0F0FF, 0x9FF0FF, 0.6, 3},
    {Kind::Spear, 116, 12, 0xFFF7B0, 0xE0A020, 0xFFE08A, 0x3A2A10, 0xFFF060, 0xFFF060, 0.65, 3},
    {Kind::DoubleAxe, 100, 23, 0xF0C8FF, 0x7A30B0, 0xB05CF0, 0x2A1040, 0xFF50E0, 0xC070FF, 0.7, 3},
    {Kind::Sword, 92, 15, 0xD8B0FF, 0x4A1A80, 0x9A40D0, 0x1A0A2A, 0xFF3050, 0xA040FF, 0.75, 3},
    {Kind::Sword, 94, 13, 0xFFFFFF, 0xE8C060, 0xFFE08A, 0xF0F0F0, 0x5FE3F0, 0xFFF0A0, 0.85, 4},
    {Kind::Sword, 96, 16, 0xFFB0A0, 0xB01020, 0xFFD040, 0x3A0A0A, 0xFFE040, 0xFF5030, 0.9, 5},
    {Kind::Sword, 98, 15, 0xFFFFFF, 0x80C0FF, 0xFFE08A, 0x2A2A6A, 0xFF60C0, 0xFFFFFF, 1.0, 7},
};

void bladeShape(cairo_t* cr, const WeaponStyle& s) {
    const double w = s.width, l = s.length;
    if (s.kind == Kind::Dagger) {
        cairo_move_to(cr, -w, 0);
        cairo_curve_to(cr, -w * 1.3, -l * 0.5, -w * 0.4, -l * 0.8, 0, -l);
        cairo_curve_to(cr, w * 0.4, -l * 0.8, w * 1.3, -l * 0.5, w, 0);
    } else {
        cairo_move_to(cr, -w, 0);
        cairo_line_to(cr, -w, -l + w * 2.2);
        cairo_line_to(cr, 0, -l);
        cairo_line_to(cr, w, -l + w * 2.2);
        cairo_line_to(cr, w, 0);
    }
    cairo_close_path(cr);
}

// Two-tone blade: the light half faces the viewer's left, a bright edge and a fuller down the middle.
void drawBlade(cairo_t* cr, const WeaponStyle& s) {
    bladeShape(cr, s);
    fillOutlined(cr, rgb(s.bladeDark));
    cairo_save(cr);
    bladeShape(cr, s);
    cairo_clip(cr);
    cairo_rectangle(cr, -s.width - 2, -s.length - 2, s.width + 2, s.length + 4);
    setColor(cr, rgb(s.bladeLight));
    cairo_fill(cr);
    cairo_move_to(cr, 0, -4);
    cairo_line_to(cr, 0, -s.length + s.width * 2.6);
    setColor(cr, rgb(s.bladeLight).shade(0.6), 0.9);
    cairo_set_line_width(cr, std::max(1.5, s.width * 0.25));
    cairo_stroke(cr);
    cairo_restore(cr);
    bladeShape(cr, s);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, palette::outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawHilt(cairo_t* cr, const WeaponStyle& s, double guardHalf, double gripLength) {
    roundedRectPath(cr, -3.5, 0, 7, gripLength, 2);
    fillOutlined(cr, rgb(s.grip));
    for (double y = 4; y < gripLength - 2; y += 5) {  // leather wraps
        cairo_move_to(cr, -3, y);
        cairo_line_to(cr, 3, y + 2);
        setColor(cr, rgb(s.grip).shade(-0.4));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    ellipse(cr, 0, gripLength + 3, 5, 5);
    fillOutlined(cr, rgb(s.guard));
    cairo_move_to(cr, -guardHalf, -1);
    cairo_curve_to(cr, -guardHalf * 0.5, 3, guardHalf * 0.5, 3, guardHalf, -1);
    cairo_line_to(cr, guardHalf, 3);
    cairo_curve_to(cr, guardHalf * 0.5, 7, -guardHalf * 0.5, 7, -guardHalf, 3);
    cairo_close_path(cr);
    fillAndOutline(cr, -1, 7, rgb(s.guard).shade(0.4), rgb(s.guard).shade(-0.2));
    if (s.gem) {
        ellipse(cr, 0, 2.5, 4, 4);
        fillRadialOutlined(cr, rgb(s.gem).shade(0.6), rgb(s.gem), -1, 1.5, 4, 2);
    }
}

void drawShaft(cairo_t* cr, const WeaponStyle& s, double top, double bottom) {
    roundedRectPath(cr, -3.5, top, 7, bottom - top, 3);
    fillAndOutline(cr, top, bottom, rgb(s.grip).shade(0.25), rgb(s.grip).shade(-0.2));
    roundedRectPath(cr, -5, bottom - 14, 10, 8, 2);  // grip band
    fillOutlined(cr, rgb(s.guard), 2);
}

void axeHead(cairo_t* cr, const WeaponStyle& s, double side) {
    const double w = s.width, top = -s.length + 6;
    cairo_move_to(cr, side * 3, top + 4);
    cairo_curve_to(cr, side * w * 0.8, top - 2, side * w * 1.6, top + 2, side * w * 1.6, top - 4);
    cairo_curve_to(cr, side * w * 2.0, top + w * 0.8, side * w * 2.0, top + w * 1.6, side * w * 1.6,
                   top + w * 2.2);
    cairo_curve_to(cr, side * w * 1.5, top + w * 1.8, side * w * 0.8, top + w * 1.7, side * 3, top + w * 1.4);
    cairo_close_path(cr);
    fillAndOutline(cr, top - 4, top + w * 2.2, rgb(s.bladeLight), rgb(s.bladeDark));
    cairo_move_to(cr, side * w * 1.7, top - 1);
    cairo_curve_to(cr, side * w * 1.95, top + w * 0.8, side * w * 1.95, top + w * 1.4, side * w * 1.65,
                   top + w * 2.0);
    setColor(cr, palette::white, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void spearTip(cairo_t* cr, const WeaponStyle& s, double top) {
    const double w = s.width;
    cairo_move_to(cr, 0, top - w * 2.6);
    cairo_curve_to(cr, w * 1.1, top - w * 1.4, w * 0.9, top - w * 0.3, 0, top + 4);
    cairo_curve_to(cr, -w * 0.9, top - w * 0.3, -w * 1.1, top - w * 1.4, 0, top - w * 2.6);
    cairo_close_path(cr);
    fillAndOutline(cr, top - w * 2.6, top + 4, rgb(s.bladeLight), rgb(s.bladeDark));
    highlight(cr, -w * 0.3, top - w * 1.3, w * 0.18, w * 0.7, 0.8);
}

void drawShaftWeapon(cairo_t* cr, const WeaponStyle& s) {
    const double top = s.kind == Kind::Axe ? -s.length + 4 : -s.length + s.width * 2.6, bottom = 38;
    if (s.kind == Kind::Lance) {
        drawShaft(cr, s, -10, bottom);
        // Conical lance with a round hand guard.
        cairo_move_to(cr, 0, -s.length);
        cairo_line_to(cr, s.width * 0.7, -12);
        cairo_line_to(cr, -s.width * 0.7, -12);
        cairo_close_path(cr);
        fillAndOutline(cr, -s.length, -12, rgb(s.bladeLight), rgb(s.bladeDark));
        cairo_move_to(cr, -s.width * 0.25, -s.length * 0.75);
        cairo_line_to(cr, -s.width * 0.45, -16);
        setColor(cr, palette::white, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        ellipse(cr, 0, -10, s.width * 1.15, 5);
        fillAndOutline(cr, -15, -5, rgb(s.guard).shade(0.4), rgb(s.guard).shade(-0.3));
        if (s.gem) {
            ellipse(cr, 0, -10, 3.5, 3.5);
            fillOutlined(cr, rgb(s.gem), 1.5);
        }
        return;
    }
    drawShaft(cr, s, top, bottom);
    if (s.kind == Kind::Axe || s.kind == Kind::Halberd) axeHead(cr, s, 1);
    if (s.kind == Kind::DoubleAxe) {
        axeHead(cr, s, 1);
        axeHead(cr, s, -1);
    }
    if (s.kind == Kind::Spear || s.kind == Kind::Halberd || s.kind == Kind::DoubleAxe) spearTip(cr, s, top);
    if (s.gem) {
        ellipse(cr, 0, top + s.width * 0.9, 4, 4);
        fillRadialOutlined(cr, rgb(s.gem).shade(0.6), rgb(s.gem), -1, top + s.width * 0.7, 4, 2);
    }
}

constexpr int kFirstLegendary = 15;

// A soft glow of the aura colour around the middle of the blade.
void drawAura(cairo_t* cr, const WeaponStyle& s) {
    if (s.auraStrength <= 0) return;
    glow(cr, 0, -s.length * 0.45, 30 + 28 * s.auraStrength, rgb(s.aura), 0.25 + 0.55 * s.auraStrength);
}

// Legendary weapons shine from the middle of the card: a glow and light rays on an ellipse that fills the
// picture box and fades to nothing just inside its frame, so the frame cuts no light off.
void drawLegendaryBurst(cairo_t* cr, const WeaponStyle& s, int index) {
    const double room = cardWidth / 2.0 - 1;
    const Rgb aura = rgb(s.aura);
    cairo_save(cr);
    cairo_translate(cr, cardWidth / 2.0, cardHeight / 2.0);
    cairo_scale(cr, 1, double(cardHeight) / cardWidth);
    glow(cr, 0, 0, room, aura, 0.25 + 0.55 * s.auraStrength);
    rays(cr, 0, 0, 12, room * 1.5, 0.07, aura, 0.6, room, 100 + index);
    cairo_restore(cr);
}

// Moves the user-space point (x, y) just enough that a disc of the given radius around it keeps clear of
// the picture box's border; box is the matrix the picture began with.
void keepInsideFrame(cairo_t* cr, const cairo_matrix_t& box, double& x, double& y, double radius) {
    cairo_matrix_t userToBox, boxInverse = box;
    cairo_get_matrix(cr, &userToBox);
    cairo_matrix_invert(&boxInverse);
    cairo_matrix_multiply(&userToBox, &userToBox, &boxInverse);
    double rx = radius, ry = 0;
    cairo_matrix_transform_distance(&userToBox, &rx, &ry);
    const double margin = std::hypot(rx, ry);
    double bx = x, by = y;
    cairo_matrix_transform_point(&userToBox, &bx, &by);
    bx = std::clamp(bx, margin, cardWidth - margin);
    by = std::clamp(by, margin, cardHeight - margin);
    cairo_matrix_invert(&userToBox);
    cairo_matrix_transform_point(&userToBox, &bx, &by);
    x = bx;
    y = by;
}

void drawSparkles(cairo_t* cr, const cairo_matrix_t& box, const WeaponStyle& s, int index) {
    Rng rng(7 + index * 31);
    for (int i = 0; i < s.sparkles; ++i) {
        double y = -s.length * rng.uniform(0.2, 0.95);
        double x = rng.uniform(-s.width * 2.2, s.width * 2.2);
        const double size = rng.uniform(4, 7.5);
        keepInsideFrame(cr, box, x, y, size);
        sparkle(cr, x, y, size, i % 2 ? palette::white : rgb(s.aura).shade(0.5));
    }
}

}  // namespace

void drawWeapon(cairo_t* cr, int index) {
    WeaponStyle s = kWeapons[index];
    const bool shaft = s.kind != Kind::Dagger && s.kind != Kind::Sword;
    const bool axe = s.kind == Kind::Axe || s.kind == Kind::DoubleAxe || s.kind == Kind::Halberd;
    if (!axe) s.width *= 1.25;  // bolder shapes read better at card size; axe heads are wide already
    const double bottom = shaft ? 38 : (s.kind == Kind::Dagger ? 24 : 28);
    const double extent = s.length + bottom;
    // Double axes reach out on both sides of the shaft, so they stand a little smaller.
    const double axeScale = s.kind == Kind::DoubleAxe ? 0.84 : 0.9;
    const double scale = std::min(1.15, 124 / extent) * (axe ? axeScale : 1.0);
    cairo_save(cr);
    cairo_matrix_t box;
    cairo_get_matrix(cr, &box);
    groundShadow(cr, cardWidth / 2.0, cardHeight - 7, 30, 5);
    if (index >= kFirstLegendary) drawLegendaryBurst(cr, s, index);
    // Stand the weapon on the diagonal with the middle of its length in the middle of the box.
    cairo_translate(cr, cardWidth / 2.0 - (axe ? 9 : 0), cardHeight / 2.0 + (axe ? 6 : 2));
    cairo_rotate(cr, M_PI * 0.22);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, 0, (s.length - bottom) / 2);
    if (index < kFirstLegendary) drawAura(cr, s);
    if (shaft) {
        drawShaftWeapon(cr, s);
    } else {
        drawBlade(cr, s);
        drawHilt(cr, s, s.kind == Kind::Dagger ? 11 : 12 + s.width * 0.6, bottom - 8);
    }
    drawSparkles(cr, box, s, index);
    cairo_restore(cr);
}

namespace {
[[maybe_unused]] const bool kRegistered =
    (registerSeries("panel_weapon_%02d.png", weaponCount, "main0", cardWidth, cardHeight, drawWeapon), true);
}  // namespace

}  // namespace content::art
