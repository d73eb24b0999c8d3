// The six skill card pictures (panel_skill_00 .. 05): a rolled scroll, an open rune scroll, a crystal, a
// crystal cluster, a star orb and a radiant star crystal, growing in light with the level.
#include <cmath>
#include <string>

#include "ArtKit.h"
#include "Draw.h"
#include "WorldArt.h"

namespace content::art {
namespace {

// Horizontal centre of the card box, 98 / 2 = 49. The pictures are laid out around it, so mirrored
// shapes use kCx plus and minus the same offset.
constexpr double kCx = cardWidth / 2.0;
// The line the objects stand on, 121 - 10 = 111. Shadows are centred 2 below it with a half height
// of at most 6, so they end at 119, still inside the box.
constexpr double kGround = cardHeight - 10;
const Rgb kParchment = rgb(0xF8E7B8);
const Rgb kParchmentDeep = rgb(0xC9A46A);

// Five-pointed star whose inner radius is 0.45 of the outer one. The glow goes first so that it
// stays behind the star, and it is sized at 2.2 r, which is 35.2 for the r of 16 used by
// openScroll.
void rune(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    glow(cr, cx, cy, r * 2.2, c, 0.6);
    starPath(cr, cx, cy, r, r * 0.45, 5);
    fillOutlined(cr, c, 2);
}

// The shadow is drawn before the transform, so it stays level on the ground while the scroll,
// built around its own origin, is tilted with its right end up.
void rolledScroll(cairo_t* cr) {
    groundShadow(cr, kCx, kGround + 2, 32, 5);
    cairo_save(cr);
    cairo_translate(cr, kCx, kGround - 34);
    cairo_rotate(cr, -0.35);
    roundedRectPath(cr, -32, -16, 64, 32, 14);
    fillAndOutline(cr, -16, 16, kParchment, kParchmentDeep);
    ellipse(cr, 32, 0, 8, 16);
    fillOutlined(cr, kParchment.shade(-0.1));
    ellipse(cr, 32, 0, 3, 7);
    fillOutlined(cr, kParchmentDeep, 1.5);
    // The ribbon is 36 high against the body's 32, so it sticks out by 2 on both long sides and
    // looks wrapped around. The seal must follow it to lie on top.
    roundedRectPath(cr, -6, -18, 12, 36, 3);  // ribbon
    fillOutlined(cr, palette::enemy, 2.5);
    ellipse(cr, 0, 0, 8, 8);  // seal
    fillRadialOutlined(cr, palette::skill.shade(0.5), palette::skillDeep, -2, -2, 8, 2.5);
    highlight(cr, -16, -8, 12, 3, 0.6);
    cairo_restore(cr);
}

// Paints the sheet first, then the two rollers over its ends, then the rune and its ring in the
// middle.
void openScroll(cairo_t* cr) {
    groundShadow(cr, kCx, kGround + 2, 36, 5);
    const double top = 24, bottom = kGround - 4;
    // The top and bottom edges are shallow waves that stray less than 2 from their end points, so
    // the 12 high rollers hide them completely.
    cairo_move_to(cr, kCx - 28, top + 6);
    cairo_curve_to(cr, kCx - 10, top, kCx + 10, top + 12, kCx + 28, top + 6);
    cairo_line_to(cr, kCx + 28, bottom - 6);
    cairo_curve_to(cr, kCx + 10, bottom, kCx - 10, bottom - 12, kCx - 28, bottom - 6);
    cairo_close_path(cr);
    fillAndOutline(cr, top, bottom, kParchment.shade(0.3), kParchment);
    // Each roller is centred on the y where the sheet's corners lie, 30 and 101, and overhangs the
    // sheet by 8 on either side.
    for (double y : {top + 6.0, bottom - 6.0}) {
        roundedRectPath(cr, kCx - 36, y - 6, 72, 12, 6);
        fillAndOutline(cr, y - 6, y + 6, kParchmentDeep.shade(0.2), kParchmentDeep.shade(-0.3));
    }
    rune(cr, kCx, (top + bottom) / 2, 16, palette::skill);
    // cairo_arc draws a connecting line from a current point if there is one, so the ring needs an
    // empty path here. Its span, 43.5 to 87.5, keeps clear of both rollers.
    cairo_arc(cr, kCx, (top + bottom) / 2, 22, 0, 2 * M_PI);
    setColor(cr, palette::skillDeep);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// One faceted crystal standing on its base, tip up.
void crystal(cairo_t* cr, double cx, double base, double halfWidth, double height, Rgb light, Rgb deep) {
    // Height at which the sides turn in towards the tip. For singleCrystal (base 111, height 86)
    // the tip is at 25, the shoulder at about 49.1 and the widest points at about 57.7.
    const double shoulder = base - height * 0.72;
    // Six x, y pairs, running from the base up the left side, over the tip and down the right
    // side. The count passed to polygon is in points, not in doubles.
    const double outline[] = {cx,
                              base,
                              cx - halfWidth,
                              shoulder + height * 0.1,
                              cx - halfWidth * 0.7,
                              shoulder,
                              cx,
                              base - height,
                              cx + halfWidth * 0.7,
                              shoulder,
                              cx + halfWidth,
                              shoulder + height * 0.1};
    polygon(cr, outline, 6);
    fillAndOutline(cr, base - height, base, light, deep);
    // The lit left face reuses the outline's left corners and closes just left of the middle. A
    // change to the outline's proportions has to be repeated here.
    const double facet[] = {cx,       base, cx - halfWidth, shoulder + height * 0.1, cx - halfWidth * 0.7,
                            shoulder, cx,   base - height,  cx - halfWidth * 0.1,    shoulder};
    polygon(cr, facet, 5);
    setColor(cr, palette::white, 0.45);
    cairo_fill(cr);
    // A half-transparent ridge from tip to base, drawn after the white face so that it stays
    // visible along the border of the two sides.
    cairo_move_to(cr, cx, base - height);
    cairo_line_to(cr, cx, base);
    setColor(cr, deep.shade(-0.3), 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void singleCrystal(cairo_t* cr) {
    glow(cr, kCx, kGround - 40, 40, palette::skill, 0.5);
    groundShadow(cr, kCx, kGround + 2, 26, 5);
    crystal(cr, kCx, kGround, 22, 86, palette::skill.shade(0.3), palette::buttonOrangeDeep);
    sparkle(cr, kCx + 24, 30, 7);
}

void crystalCluster(cairo_t* cr) {
    glow(cr, kCx, kGround - 44, 46, palette::skill, 0.6);
    groundShadow(cr, kCx, kGround + 2, 38, 6);
    crystal(cr, kCx - 22, kGround, 13, 52, palette::skill.shade(0.2), palette::skillDeep);
    crystal(cr, kCx + 22, kGround, 13, 58, palette::skill.shade(0.2), palette::skillDeep);
    // The middle crystal comes last and its base is 2 lower, so it stands in front of the side
    // ones, which it overlaps by up to 10 each.
    crystal(cr, kCx, kGround + 2, 19, 92, palette::skill.shade(0.35), palette::buttonOrangeDeep);
    sparkle(cr, kCx - 26, 34, 7);
    sparkle(cr, kCx + 28, 44, 6);
}

void starOrb(cairo_t* cr) {
    glow(cr, kCx, 54, 50, palette::skill, 0.7);
    groundShadow(cr, kCx, kGround + 2, 30, 5);
    // Golden stand.
    cairo_move_to(cr, kCx - 26, kGround);
    cairo_curve_to(cr, kCx - 20, kGround - 16, kCx - 10, kGround - 22, kCx - 14, kGround - 30);
    cairo_line_to(cr, kCx + 14, kGround - 30);
    cairo_curve_to(cr, kCx + 10, kGround - 22, kCx + 20, kGround - 16, kCx + 26, kGround);
    cairo_close_path(cr);
    fillAndOutline(cr, kGround - 30, kGround, palette::goldLight, palette::goldDeep);
    // The orb spans y 24 to 84 while the stand begins at 81. Drawing it after the stand lets it
    // cover the stand's top edge and look seated.
    ellipse(cr, kCx, 54, 30, 30);
    fillRadialOutlined(cr, palette::white, palette::skill, kCx - 8, 46, 34);
    starPath(cr, kCx, 55, 17, 7, 5);
    fillOutlined(cr, palette::buttonOrange, 2);
    highlight(cr, kCx - 12, 40, 9, 5);
    sparkle(cr, kCx + 30, 22, 8);
    sparkle(cr, kCx - 32, 82, 6);
}

// The only card without a ground shadow, as this star floats. Layers go from back to front: rays,
// glow, large star, small star, crystal.
void radiantStar(cairo_t* cr) {
    const double cy = 58;
    rays(cr, kCx, cy, 16, 60, 0.09, rgb(0xFFF4B0), 0.9, 52);
    glow(cr, kCx, cy, 48, palette::skill, 0.9);
    starPath(cr, kCx, cy, 40, 17, 4);
    fillRadialOutlined(cr, palette::white, palette::skill, kCx, cy, 40);
    // Four points are 90 degrees apart, so the 45 degree turn puts the small star's points in the
    // gaps of the large one.
    starPath(cr, kCx, cy, 24, 9, 4, M_PI / 4);
    fillRadialOutlined(cr, palette::white, palette::goldLight, kCx, cy, 24, 2);
    crystal(cr, kCx, cy + 12, 8, 30, palette::white, palette::skill);
    sparkle(cr, kCx - 32, 22, 8);
    sparkle(cr, kCx + 34, 30, 7);
    sparkle(cr, kCx + 28, 100, 8);
    sparkle(cr, kCx - 30, 96, 6);
}

// The position is the card index and so the number in the file name; reordering swaps pictures.
// Leaving out an entry would compile but leave a null pointer at the end.
void (*const kSkillCards[skillCardCount])(cairo_t*) = {rolledScroll,   openScroll, singleCrystal,
                                                       crystalCluster, starOrb,    radiantStar};

// Registers the series during static initialisation. The comma operator drops the call's own
// result and yields true, which only gives the call a variable to initialise.
[[maybe_unused]] const bool kRegistered =
    (registerSeries("panel_skill_%02d.png", skillCardCount, "main0", cardWidth, cardHeight, drawSkillCard),
     true);

}  // namespace

// The index is used unchecked and must be 0 to 5. Save and restore keep the colours, line widths
// and transforms set by a picture from leaking into the caller's context.
void drawSkillCard(cairo_t* cr, int index) {
    cairo_save(cr);
    kSkillCards[index](cr);
    cairo_restore(cr);
}

}  // namespace content::art
