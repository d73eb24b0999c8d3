// The seven heroes as chibi figures in three looks each: level 1 plain clothes, level 50 trimmed armour and
// cape, level 100 golden gear, crown and aura. One figure serves every framing (tiles, cut-ins, gacha).
#include <cmath>

#include "ArtKit.h"
#include "WorldArt.h"

namespace content::art {
namespace {

// One value from each of these four sets makes up a hero's design. Hair steers hairBack() and
// hairFront(), Hat steers hat(), Weapon steers weapon() and Outfit steers body(). A new Hat or
// Weapon value needs its own case, since those switches have no default and would draw nothing for
// it.
enum class Hair { Spiky, Ponytail, Long, Bob, Wild };
enum class Hat { None, Bandana, WitchHat, Hood, Circlet, Horned };
enum class Weapon { Sword, Hammer, Staff, Bow, RingStaff, Axe, Orb };
enum class Outfit { Tunic, Dress, Robe, Heavy };

// The rows of kHeroes fill this struct by position, so a field that is moved or inserted here must
// move in every row too.
struct HeroDesign {
    // Colours are packed as 0xRRGGBB and go through rgb() before use. The hair colour, darkened,
    // also paints the brows, and the accent is shared by headwear, gems and cape.
    std::uint32_t hair, eyes, outfit, outfitDeep, accent;
    Hair hairStyle;
    Hat hat;
    Weapon weapon;
    Outfit cut;
};

// 0 swordsman, 1 smith, 2 mage, 3 archer, 4 priestess, 5 berserker, 6 shadow witch.
const HeroDesign kHeroes[heroCount] = {
    {0x7A4A2A, 0x3A8EE6, 0x3A70C8, 0x1D3A7A, 0xE0483E, Hair::Spiky, Hat::None, Weapon::Sword, Outfit::Tunic},
    {0xF08A24, 0x4CB84C, 0xC8503A, 0x7A2A1E, 0xE8B84A, Hair::Ponytail, Hat::Bandana, Weapon::Hammer,
     Outfit::Dress},
    {0xFFD860, 0xB05CF0, 0x6A3AB0, 0x3A1A70, 0xFFD040, Hair::Long, Hat::WitchHat, Weapon::Staff,
     Outfit::Robe},
    {0xA8D860, 0x2E9A5A, 0x3E9A4A, 0x1E5A2A, 0xC99A3A, Hair::Bob, Hat::Hood, Weapon::Bow, Outfit::Tunic},
    {0xF0C8E0, 0x3AB8D8, 0xF4F4FA, 0x9AA8C8, 0x5FE3F0, Hair::Long, Hat::Circlet, Weapon::RingStaff,
     Outfit::Robe},
    {0xD83A2A, 0xE8A020, 0x8A5A3A, 0x4A2A1A, 0x9AA4B4, Hair::Wild, Hat::None, Weapon::Axe, Outfit::Heavy},
    {0x3A2A5A, 0xE0483E, 0x3A2A5A, 0x1A1028, 0xB05CF0, Hair::Long, Hat::Horned, Weapon::Orb, Outfit::Dress},
};

// The origin lies on the ground between the feet and y grows downwards, so the whole figure has
// negative y. The head is centred at -136 with radius 46 and so spans -182 to -90. Most other
// parts are placed relative to these two values.
constexpr double kHeadY = -136, kHeadR = 46;

// What changes with the level, worked out once by lookFor() so that most drawing functions need
// not know the look number.
struct Look {
    Rgb outfit, outfitDeep, trim;
    // The returns in lookFor() set these by position, in this order. The crown flag also switches
    // boots, belt and cape to their richer colours.
    bool cape, shoulders, crown, aura;
};

// Any look other than 0 or 1 takes the golden branch. weapon() tests the number itself, so a new
// look has to be handled in both places.
Look lookFor(const HeroDesign& h, int look) {
    const Rgb outfit = rgb(h.outfit), deep = rgb(h.outfitDeep);
    switch (look) {
        case 0:
            return {outfit, deep, rgb(0xC9A46A), false, false, false, false};
        case 1:
            return {outfit.shade(0.1), deep, palette::steel, true, true, false, false};
        default:
            return {mix(outfit, palette::white, 0.25), deep, palette::gold, true, true, true, true};
    }
}

// Draws the hair that belongs behind the head, so it must run before body() and face(), which
// cover its middle.
void hairBack(cairo_t* cr, const HeroDesign& h) {
    const Rgb c = rgb(h.hair);
    // Long hair falls to kHeadY + 88 = -48, just above the waist at -46. It is laid over the cape
    // but under the torso, so it shows only at the sides.
    if (h.hairStyle == Hair::Long) {
        cairo_move_to(cr, -kHeadR - 4, kHeadY);
        cairo_curve_to(cr, -kHeadR - 10, kHeadY + 50, -kHeadR, kHeadY + 80, -kHeadR + 10, kHeadY + 88);
        cairo_line_to(cr, kHeadR - 10, kHeadY + 88);
        cairo_curve_to(cr, kHeadR, kHeadY + 80, kHeadR + 10, kHeadY + 50, kHeadR + 4, kHeadY);
        cairo_close_path(cr);
        fillAndOutline(cr, kHeadY, kHeadY + 88, c, c.shade(-0.3));
    } else if (h.hairStyle == Hair::Ponytail) {
        cairo_move_to(cr, kHeadR - 8, kHeadY - 20);
        cairo_curve_to(cr, kHeadR + 34, kHeadY - 30, kHeadR + 30, kHeadY + 30, kHeadR + 16, kHeadY + 50);
        cairo_curve_to(cr, kHeadR + 14, kHeadY + 20, kHeadR, kHeadY, kHeadR - 12, kHeadY);
        cairo_close_path(cr);
        fillAndOutline(cr, kHeadY - 30, kHeadY + 50, c, c.shade(-0.3));
    }
    // Every style gets this back of the head. Its radii of 51 and 49 exceed those of the face,
    // which leaves a rim of hair around it. Bob, Spiky and Wild have nothing else back here.
    ellipse(cr, 0, kHeadY - 4, kHeadR + 5, kHeadR + 3);
    fillOutlined(cr, c.shade(-0.15));
}

void hairFront(cairo_t* cr, const HeroDesign& h) {
    const Rgb c = rgb(h.hair);
    // Spiky and Wild get six narrower locks, the rest four. The lift raises the crown by 22, 14 or
    // 4, so its top lies at -210 for Wild, -202 for Spiky and -192 for the others.
    const int spikes = h.hairStyle == Hair::Spiky || h.hairStyle == Hair::Wild ? 6 : 4;
    const double lift = h.hairStyle == Hair::Wild ? 22 : (h.hairStyle == Hair::Spiky ? 14 : 4);
    // A cap of hair over the crown, with a fringe of locks over the forehead.
    cairo_move_to(cr, -kHeadR - 3, kHeadY + 6);
    cairo_curve_to(cr, -kHeadR - 6, kHeadY - 40, -20, kHeadY - kHeadR - 10 - lift, 0,
                   kHeadY - kHeadR - 6 - lift);
    cairo_curve_to(cr, 20, kHeadY - kHeadR - 10 - lift, kHeadR + 6, kHeadY - 40, kHeadR + 3, kHeadY + 6);
    // The fringe runs from right to left, continuing the outline from x = 49 to x = -49. Four
    // locks are 24.5 wide each and end at 24.5, 0, -24.5 and -49. The division is done in double
    // because kHeadR is one, so no width is lost to rounding.
    for (int i = 0; i < spikes; ++i) {
        const double x0 = kHeadR + 3 - (2 * kHeadR + 6) * i / spikes;
        const double x1 = kHeadR + 3 - (2 * kHeadR + 6) * (i + 1) / spikes;
        // A greater depth means higher up: the outer locks end at kHeadY - 26.5 and the inner ones
        // at kHeadY - 23. The first control point at kHeadY - 10 makes each lock sag towards the
        // brows.
        const double depth = (i == 0 || i == spikes - 1) ? 30 : 20;
        cairo_curve_to(cr, x0 - 4, kHeadY - 10, (x0 + x1) / 2, kHeadY - depth, x1,
                       kHeadY - depth * 0.35 - 16);
    }
    cairo_close_path(cr);
    fillAndOutline(cr, kHeadY - kHeadR - lift, kHeadY, c.shade(0.25), c.shade(-0.1));
    if (h.hairStyle == Hair::Spiky || h.hairStyle == Hair::Wild) {
        const double top = kHeadY - kHeadR - lift;
        // The side factor mirrors one set of coordinates. Both locks start inside the cap and are
        // painted after it, so they cover its outline where they join.
        for (int side : {-1, 1}) {  // swept locks sticking out of the crown, curling outwards
            cairo_move_to(cr, side * 6, top + 8);
            cairo_curve_to(cr, side * 24, top - 6, side * 44, top - 2, side * 58, top + 6);
            cairo_curve_to(cr, side * 44, top + 10, side * 36, top + 20, side * 32, top + 30);
            cairo_close_path(cr);
            fillOutlined(cr, c.shade(0.1));
        }
    }
    // This open curve ignores the lift, so the shine keeps the same height on the head for every
    // style.
    cairo_move_to(cr, -24, kHeadY - kHeadR + 2);  // shine
    cairo_curve_to(cr, -14, kHeadY - kHeadR - 6, 6, kHeadY - kHeadR - 6, 16, kHeadY - kHeadR + 2);
    setColor(cr, palette::white, 0.45);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Each eye is stacked from back to front as white, iris, pupil and highlights, so the order of
// these steps matters. hairFront() comes later and may overlap the brows.
void face(cairo_t* cr, const HeroDesign& h) {
    ellipse(cr, 0, kHeadY, kHeadR, kHeadR * 0.95);
    fillAndOutline(cr, kHeadY - kHeadR, kHeadY + kHeadR, palette::skin, palette::skin.shade(-0.05));
    const Rgb iris = rgb(h.eyes);
    for (int side : {-1, 1}) {
        const double x = side * 18, y = kHeadY + 8;
        ellipse(cr, x, y, 9.5, 13);
        fillOutlined(cr, palette::white, 2.5);
        ellipse(cr, x, y + 1.5, 7.5, 10.5);
        fillAndOutline(cr, y - 9, y + 12, iris.shade(-0.3), iris.shade(0.3), 0);
        ellipse(cr, x, y + 2, 3.5, 5);
        setColor(cr, palette::ink);
        cairo_fill(cr);
        // These offsets are not multiplied by side: both eyes catch the light on the same side,
        // whereas brows and blush are mirrored.
        highlight(cr, x - 3, y - 4, 3, 3.5, 0.95);
        highlight(cr, x + 3, y + 5, 1.6, 1.6, 0.8);
        cairo_move_to(cr, x - side * 9, y - 16);  // brow
        cairo_line_to(cr, x + side * 7, y - 18);
        setColor(cr, rgb(h.hair).shade(-0.4));
        cairo_set_line_width(cr, 3);
        // The cap is part of the cairo state and is not put back here. The cairo_restore in
        // drawHero() ends its effect.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        ellipse(cr, side * 30, kHeadY + 24, 7, 4);  // blush
        setColor(cr, rgb(0xFF8A8A), 0.45);
        cairo_fill(cr);
    }
    cairo_move_to(cr, -7, kHeadY + 28);  // smile
    cairo_curve_to(cr, -3, kHeadY + 34, 3, kHeadY + 34, 7, kHeadY + 28);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Headwear is painted over the finished hair. The crown follows the switch, so it is added on top
// of whatever the hero already wears.
void hat(cairo_t* cr, const HeroDesign& h, const Look& l) {
    const Rgb accent = rgb(h.accent);
    switch (h.hat) {
        case Hat::None:
            break;
        case Hat::Bandana:
            cairo_move_to(cr, -kHeadR - 2, kHeadY - 18);
            cairo_curve_to(cr, -20, kHeadY - 36, 20, kHeadY - 36, kHeadR + 2, kHeadY - 18);
            cairo_line_to(cr, kHeadR, kHeadY - 6);
            cairo_curve_to(cr, 20, kHeadY - 24, -20, kHeadY - 24, -kHeadR, kHeadY - 6);
            cairo_close_path(cr);
            fillOutlined(cr, accent);
            break;
        case Hat::WitchHat: {
            // Cone first, then the brim over its lower edge, then the band over the place where
            // they meet. In another order the seam would show.
            cairo_move_to(cr, -28, kHeadY - 30);
            cairo_curve_to(cr, -18, kHeadY - 70, 4, kHeadY - 110, 36, kHeadY - 118);
            cairo_curve_to(cr, 14, kHeadY - 96, 24, kHeadY - 60, 30, kHeadY - 30);
            cairo_close_path(cr);
            fillAndOutline(cr, kHeadY - 118, kHeadY - 30, l.outfit.shade(0.2), l.outfitDeep);
            ellipse(cr, 0, kHeadY - 30, kHeadR + 22, 11);
            fillOutlined(cr, l.outfitDeep.shade(0.15));
            cairo_rectangle(cr, -27, kHeadY - 44, 56, 10);
            fillOutlined(cr, accent, 2.5);
            break;
        }
        case Hat::Hood:
            // The outer curve goes left to right and the inner one comes back, so only the band
            // between them is filled and the face stays free. At the middle it reaches from about
            // -176 down to about -153.
            cairo_move_to(cr, -kHeadR - 8, kHeadY + 20);
            cairo_curve_to(cr, -kHeadR - 12, kHeadY - 60, kHeadR + 12, kHeadY - 60, kHeadR + 8, kHeadY + 20);
            cairo_curve_to(cr, kHeadR - 6, kHeadY - 30, -kHeadR + 6, kHeadY - 30, -kHeadR - 8, kHeadY + 20);
            cairo_close_path(cr);
            fillAndOutline(cr, kHeadY - 60, kHeadY + 20, l.outfit.shade(0.2), l.outfitDeep);
            break;
        case Hat::Circlet:
            // With y pointing down, 1.5 pi is straight up, so this arc spans the forehead evenly
            // on both sides. Stroking 7 wide in ink and then 4 wide in trim leaves a 1.5 edge. The
            // arc is traced twice because cairo_stroke clears the path.
            cairo_arc(cr, 0, kHeadY + 10, kHeadR + 1, M_PI * 1.15, M_PI * 1.85);
            setColor(cr, palette::ink);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
            cairo_arc(cr, 0, kHeadY + 10, kHeadR + 1, M_PI * 1.15, M_PI * 1.85);
            setColor(cr, l.trim);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            ellipse(cr, 0, kHeadY - 36, 5, 6);
            fillOutlined(cr, accent, 2);
            break;
        case Hat::Horned:
            for (int side : {-1, 1}) {
                cairo_move_to(cr, side * 24, kHeadY - 36);
                cairo_curve_to(cr, side * 34, kHeadY - 60, side * 50, kHeadY - 66, side * 56, kHeadY - 80);
                cairo_curve_to(cr, side * 52, kHeadY - 54, side * 44, kHeadY - 40, side * 36, kHeadY - 30);
                cairo_close_path(cr);
                fillOutlined(cr, rgb(0x4A3A5A).shade(0.3));
            }
            break;
    }
    if (l.crown) {
        // On the witch hat the crown sits higher, around the cone: its base is at -182 - 34 = -216
        // instead of -184.
        const double base = kHeadY - kHeadR + (h.hat == Hat::WitchHat ? -34 : -2);
        const double shape[] = {-22,       base, -24,      base - 16, -11,       base - 8, 0,
                                base - 22, 11,   base - 8, 24,        base - 16, 22,       base};
        // The count is in points, not in array values: 14 numbers make 7 corners.
        polygon(cr, shape, 7);
        fillAndOutline(cr, base - 22, base, palette::goldLight, palette::goldDeep);
        ellipse(cr, 0, base - 6, 4, 4);
        fillOutlined(cr, accent, 1.5);
    }
}

// Builds upwards in layers: legs, boots, torso, hem trim, belt, buckle, then the plate. The torso
// is painted after the legs so that its hem hides their tops.
void body(cairo_t* cr, const HeroDesign& h, const Look& l) {
    const double top = kHeadY + 34, waist = -46;
    const Rgb boots = l.crown ? palette::goldDeep : rgb(0x5A3A20);
    // Legs and boots (robes hide the legs).
    if (h.cut != Outfit::Robe) {
        for (int side : {-1, 1}) {
            roundedRectPath(cr, side * 14 - 8, waist, 16, 40, 5);
            fillOutlined(cr, h.cut == Outfit::Heavy ? rgb(0x4A3A30) : palette::skin);
            roundedRectPath(cr, side * 14 - 10, -18, 20, 18, 6);
            fillAndOutline(cr, -18, 0, boots.shade(0.3), boots);
        }
    }
    // Torso, widening into a skirt or robe.
    const double hem = h.cut == Outfit::Robe ? -2 : (h.cut == Outfit::Dress ? -30 : -40);
    // Hem sets how far down the garment reaches and flare is half its width there. A dress ends at
    // -30 and is 76 wide, which leaves 12 units of leg above the boots at -18. A robe ends at -2
    // and covers almost everything.
    const double flare = h.cut == Outfit::Heavy ? 40 : (h.cut == Outfit::Tunic ? 30 : 38);
    cairo_move_to(cr, -24, top);
    cairo_curve_to(cr, -30, top + 20, -flare, hem - 20, -flare, hem);
    cairo_line_to(cr, flare, hem);
    cairo_curve_to(cr, flare, hem - 20, 30, top + 20, 24, top);
    cairo_close_path(cr);
    fillAndOutline(cr, top, hem, l.outfit, l.outfitDeep.shade(0.1));
    cairo_move_to(cr, -flare + 2, hem - 4);  // hem trim
    cairo_line_to(cr, flare - 2, hem - 4);
    setColor(cr, l.trim);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRectPath(cr, -27, waist - 14, 54, 9, 3);  // belt
    fillOutlined(cr, l.crown ? palette::gold : rgb(0x5A3A20), 2.5);
    roundedRectPath(cr, -6, waist - 16, 12, 13, 2);
    fillOutlined(cr, l.trim, 2);
    // Heavy outfits wear the plate at every level, the others only once the look has shoulders. It
    // ends at waist - 18 = -64, clear of the belt that begins at -60.
    if (h.cut == Outfit::Heavy || l.shoulders) {  // chest plate
        cairo_move_to(cr, -20, top + 4);
        cairo_line_to(cr, 20, top + 4);
        cairo_line_to(cr, 16, waist - 18);
        cairo_line_to(cr, -16, waist - 18);
        cairo_close_path(cr);
        fillAndOutline(cr, top, waist, l.trim.shade(0.4), l.trim.shade(-0.3));
    }
}

// Each arm is one thick line stroked twice, 17 wide in ink and 11 wide in the sleeve colour, which
// leaves a 3 unit outline per side. Hand and shoulder pad then cover the two ends.
void arms(cairo_t* cr, const Look& l) {
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * 22, kHeadY + 40);
        cairo_line_to(cr, side * 36, kHeadY + 76);
        setColor(cr, palette::ink);
        cairo_set_line_width(cr, 17);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // The first stroke consumed the path, so the same line has to be traced again; keep both
        // copies equal.
        cairo_move_to(cr, side * 22, kHeadY + 40);
        cairo_line_to(cr, side * 36, kHeadY + 76);
        setColor(cr, l.outfit.shade(-0.1));
        cairo_set_line_width(cr, 11);
        cairo_stroke(cr);
        ellipse(cr, side * 37, kHeadY + 80, 8, 8);  // hand
        fillOutlined(cr, palette::skin, 2.5);
        if (l.shoulders) {
            ellipse(cr, side * 24, kHeadY + 42, 15, 11);
            fillAndOutline(cr, kHeadY + 31, kHeadY + 53, l.trim.shade(0.5), l.trim.shade(-0.3));
        }
    }
}

// Has to be drawn before hair and body. Its hem reaches 58 to each side, beyond the widest flare
// of 40, so it stays visible behind every outfit.
void cape(cairo_t* cr, const Look& l, const HeroDesign& h) {
    if (!l.cape) return;
    const Rgb c = l.crown ? rgb(h.accent).shade(-0.1) : rgb(h.accent).shade(-0.3);
    cairo_move_to(cr, -26, kHeadY + 36);
    cairo_curve_to(cr, -50, kHeadY + 80, -62, -30, -58, -6);
    cairo_curve_to(cr, -20, -14, 20, -14, 58, -6);
    cairo_curve_to(cr, 62, -30, 50, kHeadY + 80, 26, kHeadY + 36);
    cairo_close_path(cr);
    fillAndOutline(cr, kHeadY + 36, 0, c.shade(0.1), c.shade(-0.35));
}

// The weapon stands at the figure's right hand (the viewer's right).
void weapon(cairo_t* cr, const HeroDesign& h, const Look& l, int look) {
    const Rgb metal = look == 2 ? palette::goldLight : palette::steel;
    const Rgb gem = rgb(h.accent);
    cairo_save(cr);
    // Moves the origin to the hand, at (40, -56) in figure units, so all weapon coordinates below
    // are relative to the grip and negative y points up.
    cairo_translate(cr, 40, kHeadY + 80);
    // Painted first to lie behind the weapon. Look 1 gives size 38 and strength 0.5, look 2 gives
    // 50 and 0.7.
    if (look > 0) glow(cr, 0, -60, 26 + 12 * look, look == 2 ? palette::goldLight : gem, 0.3 + 0.2 * look);
    // Top and bottom are y values with top the smaller one, since their difference becomes the
    // height.
    auto shaft = [&](double top, double bottom, Rgb c) {
        roundedRectPath(cr, -4, top, 8, bottom - top, 3);
        fillOutlined(cr, c, 2.5);
    };
    switch (h.weapon) {
        case Weapon::Sword: {
            // The guard is painted over the foot of the blade, and the grip over the guard, so the
            // joints are hidden.
            const double blade[] = {-7, -8, -7, -82, 0, -96, 7, -82, 7, -8};
            polygon(cr, blade, 5);
            fillAndOutline(cr, -96, -8, metal.shade(0.5), metal.shade(-0.2));
            roundedRectPath(cr, -18, -10, 36, 8, 3);
            fillOutlined(cr, l.trim);
            shaft(-4, 18, rgb(0x5A3A20));
            break;
        }
        case Weapon::Hammer:
            shaft(-70, 20, rgb(0x7A5230));
            roundedRectPath(cr, -22, -92, 44, 28, 6);
            fillAndOutline(cr, -92, -64, metal.shade(0.4), metal.shade(-0.3));
            roundedRectPath(cr, -24, -82, 48, 8, 2);
            fillOutlined(cr, l.trim, 2);
            break;
        case Weapon::Staff:
            shaft(-84, 70, rgb(0x7A5230));
            starPath(cr, 0, -96, 16, 7, 5);
            fillAndOutline(cr, -112, -80, palette::goldLight, gem, 2.5);
            break;
        case Weapon::Bow:
            cairo_arc(cr, -30, -30, 62, -0.9, 0.9);
            setColor(cr, palette::ink);
            cairo_set_line_width(cr, 9);
            cairo_stroke(cr);
            cairo_arc(cr, -30, -30, 62, -0.9, 0.9);
            setColor(cr, look == 2 ? palette::gold : rgb(0x9C6A3A));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            // The string joins the ends of the arc, so it repeats its centre, radius and angles.
            // Both ends come out at x = 8.5, with y about -78.6 and 18.6, which makes it vertical.
            // A change to the arc must be made here too.
            cairo_move_to(cr, -30 + 62 * std::cos(-0.9), -30 + 62 * std::sin(-0.9));
            cairo_line_to(cr, -30 + 62 * std::cos(0.9), -30 + 62 * std::sin(0.9));
            setColor(cr, palette::white);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            break;
        case Weapon::RingStaff:
            shaft(-80, 70, look == 2 ? palette::gold : palette::white);
            cairo_arc(cr, 0, -96, 17, 0, 2 * M_PI);
            setColor(cr, palette::ink);
            cairo_set_line_width(cr, 9);
            cairo_stroke(cr);
            cairo_arc(cr, 0, -96, 17, 0, 2 * M_PI);
            setColor(cr, l.trim.shade(0.3));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            ellipse(cr, 0, -96, 7, 7);
            fillRadialOutlined(cr, palette::white, gem, -2, -98, 8, 2);
            break;
        case Weapon::Axe:
            shaft(-90, 20, rgb(0x6B4423));
            // Both blades start 3 units from the middle, inside the shaft's half width of 4, so no
            // gap opens between them.
            for (int side : {-1, 1}) {
                cairo_move_to(cr, side * 3, -86);
                cairo_curve_to(cr, side * 30, -104, side * 40, -80, side * 36, -56);
                cairo_curve_to(cr, side * 24, -62, side * 12, -62, side * 3, -60);
                cairo_close_path(cr);
                fillAndOutline(cr, -104, -56, metal.shade(0.5), metal.shade(-0.3));
            }
            break;
        case Weapon::Orb:
            // The orb has no shaft and glows at every level, in addition to the glow that higher
            // looks receive above.
            glow(cr, 4, -24, 30, gem, 0.8);
            ellipse(cr, 4, -24, 18, 18);
            fillRadialOutlined(cr, palette::white, gem, -2, -30, 22);
            highlight(cr, -2, -31, 5, 4);
            break;
    }
    // Still inside the saved state, so the sparkles are placed relative to the hand.
    if (look == 2) {
        sparkle(cr, -20, -80, 9);
        sparkle(cr, 22, -40, 7);
    }
    cairo_restore(cr);
}

}  // namespace

// Puts the figure together from back to front at the current origin, which is the point between
// the feet; callers position and scale it beforehand. The order of the calls is what layers the
// parts. hero indexes the table without a check and must be from 0 to heroCount - 1. The cairo
// state is restored at the end.
void drawHero(cairo_t* cr, int hero, int look) {
    const HeroDesign& h = kHeroes[hero];
    const Look l = lookFor(h, look);
    cairo_save(cr);
    // Aura and halo come before everything else, so hair, hat and crown may cover them.
    if (l.aura) {
        glow(cr, 0, -100, 120, palette::goldLight, 0.55);
        ellipse(cr, 0, kHeadY - kHeadR - 28, 30, 8);  // halo
        setColor(cr, palette::goldLight);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    groundShadow(cr, 0, 0, 46, 8);
    cape(cr, l, h);
    hairBack(cr, h);
    body(cr, h, l);
    arms(cr, l);
    face(cr, h);
    hairFront(cr, h);
    hat(cr, h, l);
    // Last, so that the weapon lies over the hand that holds it.
    weapon(cr, h, l, look);
    cairo_restore(cr);
}

}  // namespace content::art
