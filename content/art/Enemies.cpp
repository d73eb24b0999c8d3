// The twenty-nine enemy card pictures (panel_enemy_00 .. 28): slimes, bats and goblins up to golems,
// dragons and demon lords, growing in size, armour, horns and dark aura with the level.
#include <cmath>
#include <string>

#include "ArtKit.h"
#include "WorldArt.h"

namespace content::art {
namespace {

// Paints each enemy card picture from vector shapes and registers the series under numbered file
// names. drawEnemy looks up one row of kEnemies and hands its traits to the row's family painter,
// which builds the figure from shared parts such as eyes, fangMouth and crown. Painters work back
// to front, with shadow, aura and wings first, then body, head and face, so that later shapes hide
// the joints of earlier ones. The cairo context is the only state they share, and drawEnemy saves
// and restores it around a painter. Positions are card pixels, y growing downward, mostly measured
// from kCx and kGround.
constexpr double kCx = cardWidth / 2.0;
constexpr double kGround = cardHeight - 8;

// What sets one enemy apart from its kin. The table fills it by position, so the order of the
// fields matters: body, accent, crowned, armoured, menace.
struct EnemyTraits {
    // 0xRRGGBB values, turned into Rgb by the painters. The accent means something different in
    // each family: wings for a bat, stalk for a mushroom, magic for a mage, belly for a dragon.
    // The slime painter does not read it.
    std::uint32_t body, accent;
    // A crowned slime is also larger, a crowned mage shows a skull for a face, and a crowned
    // dragon gets longer horns instead of a crown. Bats, mushrooms, wolves, skeletons and golems
    // ignore the flag.
    bool crowned;  // kings and lords
    // Read by brute and skeleton only. The demon lord's armoured body comes from the lord argument
    // of demon, not from this flag.
    bool armoured;
    // Works through cut points as well as smoothly: above 0.35 the irises turn red and glow, from
    // 0.5 demons and dragons get an aura, above 0.6 the whites of the eyes turn yellow, and from
    // 0.9 dragons give off sparks.
    double menace;  // 0 .. 1: dark aura, red eyes, spikes
};

// ---- Shared parts -------------------------------------------------------------------------------------

void eyes(cairo_t* cr, double cx, double cy, double spacing, double r, double menace) {
    const Rgb iris = menace > 0.35 ? rgb(0xFF3030) : palette::ink;
    for (int side : {-1, 1}) {
        const double x = cx + side * spacing / 2;
        // The glow goes down before the eyeball so that it shows only as a halo around it.
        if (menace > 0.35) glow(cr, x, cy, r * 2.2, rgb(0xFF4040), 0.5);
        ellipse(cr, x, cy, r, r * 1.1);
        fillOutlined(cr, menace > 0.6 ? rgb(0xFFE060) : palette::white, 2);
        // The minus sign moves each pupil towards the nose and the second term moves it down,
        // which gives a slightly cross-eyed glare. With r = 5 the shift is 0.75 pixels each way.
        ellipse(cr, x + side * -r * 0.15, cy + r * 0.15, r * 0.55, r * 0.65);
        setColor(cr, iris);
        cairo_fill(cr);
        highlight(cr, x - r * 0.3, cy - r * 0.35, r * 0.22, r * 0.22, 0.9);
        // Angry brow slanting down to the middle.
        cairo_move_to(cr, x + side * r * 1.3, cy - r * 1.6);
        cairo_line_to(cr, x - side * r * 0.9, cy - r * 1.0);
        setColor(cr, palette::ink);
        cairo_set_line_width(cr, 2.5);
        // The round cap stays set in the context for later strokes of the same figure; it ends
        // with the restore in drawEnemy.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// w is half the mouth's width: 9 gives a mouth 18 pixels across. The lower lip's control points
// lie 0.7w down, so the curve itself sags 0.525w, about 4.7 pixels here. The fangs hang from the
// straight upper edge and end at 0.45w, close to the lip.
void fangMouth(cairo_t* cr, double cx, double cy, double w) {
    cairo_move_to(cr, cx - w, cy);
    cairo_curve_to(cr, cx - w * 0.5, cy + w * 0.7, cx + w * 0.5, cy + w * 0.7, cx + w, cy);
    cairo_close_path(cr);
    fillOutlined(cr, rgb(0x5A1020), 2);
    for (int side : {-1, 1}) {
        const double fx = cx + side * w * 0.45;
        const double fang[] = {fx - w * 0.18, cy + 0.5, fx + w * 0.18, cy + 0.5, fx, cy + w * 0.45};
        polygon(cr, fang, 3);
        fillOutlined(cr, palette::white, 1.2);
    }
}

// Each horn starts a little below top and ends in a tip size pixels above it, leaning outward by
// half the size. A size of 26 therefore needs 26 free pixels above top. Call it before drawing the
// head, whose ellipse then covers the roots.
void horns(cairo_t* cr, double cx, double top, double spread, double size, Rgb c) {
    for (int side : {-1, 1}) {
        const double x = cx + side * spread;
        cairo_move_to(cr, x - side * size * 0.35, top + size * 0.3);
        cairo_curve_to(cr, x + side * size * 0.2, top, x + side * size * 0.6, top - size * 0.4,
                       x + side * size * 0.5, top - size);
        cairo_curve_to(cr, x + side * size * 0.1, top - size * 0.4, x - side * size * 0.1, top,
                       x + side * size * 0.35, top + size * 0.35);
        cairo_close_path(cr);
        fillAndOutline(cr, top - size, top + size * 0.3, c.shade(0.5), c, 2);
    }
}

// base is the lower edge and w the full width. The height h is 0.55w and the middle point rises to
// 1.15h, so a crown 30 wide stands about 19 pixels above its base. Callers put the base a few
// pixels below the top of the head, so the crown sits on it instead of floating.
void crown(cairo_t* cr, double cx, double base, double w) {
    const double h = w * 0.55;
    const double shape[] = {cx - w / 2,      base,     cx - w / 2,      base - h,   cx - w / 4,
                            base - h * 0.55, cx,       base - h * 1.15, cx + w / 4, base - h * 0.55,
                            cx + w / 2,      base - h, cx + w / 2,      base};
    polygon(cr, shape, 7);
    fillAndOutline(cr, base - h, base, palette::goldLight, palette::goldDeep, 2);
    ellipse(cr, cx, base - h * 0.35, w * 0.08, w * 0.08);
    fillOutlined(cr, palette::enemy, 1.2);
}

// side is -1 for the left wing and 1 for the right and mirrors each x offset. The path runs along
// the top edge from the root to the tip, then comes back in scallops. Draw wings before the body,
// which hides the roots.
void batWing(cairo_t* cr, double rootX, double rootY, double side, double span, double height, Rgb c) {
    cairo_move_to(cr, rootX, rootY - height * 0.2);
    cairo_curve_to(cr, rootX + side * span * 0.4, rootY - height, rootX + side * span * 0.8, rootY - height,
                   rootX + side * span, rootY - height * 0.7);
    const int scallops = 3;
    // Steps from the tip back to the root. With a span of 34 the scallops end about 22.7, 11.3 and
    // 0 pixels from the root. The last one ends lower, at 0.25 of the height, so closing the path
    // leaves a thick joint at the shoulder.
    for (int i = 1; i <= scallops; ++i) {
        const double x = rootX + side * span * (1 - i / double(scallops));
        const double y = rootY + height * (i == scallops ? 0.25 : 0.05);
        cairo_curve_to(cr, rootX + side * span * (1.05 - (i - 0.5) / scallops), rootY - height * 0.25, x,
                       y - height * 0.2, x, y);
    }
    cairo_close_path(cr);
    fillAndOutline(cr, rootY - height, rootY + height * 0.3, c.shade(0.15), c.shade(-0.35), 2.5);
}

// Must be the first thing a painter draws, or the glow would tint the figure. It starts at menace
// 0.5 and grows from there: 0.6 gives a radius of 51.2 and a strength of 0.39, while 1.0 gives 56
// and 0.55.
void menaceAura(cairo_t* cr, double menace, double cy) {
    if (menace < 0.5) return;
    glow(cr, kCx, cy, 44 + 12 * menace, mix(rgb(0x8A2AC8), rgb(0xE02020), menace),
         0.35 + 0.4 * (menace - 0.5));
}

// ---- Families ---------------------------------------------------------------------------------------

void slime(cairo_t* cr, const EnemyTraits& s) {
    const double r = s.crowned ? 42 : 38, h = s.crowned ? 70 : 62;
    groundShadow(cr, kCx, kGround, r + 2, 5);
    cairo_move_to(cr, kCx - r, kGround - 2);
    cairo_curve_to(cr, kCx - r * 1.1, kGround - h * 0.7, kCx - r * 0.3, kGround - h * 0.9, kCx, kGround - h);
    cairo_curve_to(cr, kCx + r * 0.3, kGround - h * 0.9, kCx + r * 1.1, kGround - h * 0.7, kCx + r,
                   kGround - 2);
    cairo_close_path(cr);
    fillRadialOutlined(cr, rgb(s.body).shade(0.45), rgb(s.body), kCx - 10, kGround - h * 0.7, r * 1.4);
    highlight(cr, kCx - r * 0.45, kGround - h * 0.7, r * 0.18, r * 0.28);
    eyes(cr, kCx, kGround - h * 0.48, r * 0.75, 6, s.menace);
    fangMouth(cr, kCx, kGround - h * 0.22, 9);
    // The top of the slime is at kGround - h; the 6 pixels sink the crown's base into it.
    if (s.crowned) crown(cr, kCx, kGround - h + 6, 30);
}

// The body hangs at a fixed height while the shadow stays on the ground line, small and thin, so
// the bat reads as flying. Wings and ears come before the body ellipse, which covers their inner
// ends.
void bat(cairo_t* cr, const EnemyTraits& s) {
    const double cy = 58;
    groundShadow(cr, kCx, kGround, 22, 4);
    batWing(cr, kCx - 10, cy + 4, -1, 34, 34, rgb(s.accent));
    batWing(cr, kCx + 10, cy + 4, 1, 34, 34, rgb(s.accent));
    for (int side : {-1, 1}) {
        const double ear[] = {kCx + side * 8, cy - 16, kCx + side * 18, cy - 36, kCx + side * 20, cy - 10};
        polygon(cr, ear, 3);
        fillOutlined(cr, rgb(s.body), 2.5);
    }
    ellipse(cr, kCx, cy, 22, 21);
    fillRadialOutlined(cr, rgb(s.body).shade(0.4), rgb(s.body), kCx - 6, cy - 8, 28);
    eyes(cr, kCx, cy - 3, 18, 5.5, s.menace);
    fangMouth(cr, kCx, cy + 9, 8);
}

// The stalk is painted first and the cap overlaps its upper end. The face sits on the stalk, below
// the cap's rim.
void mushroom(cairo_t* cr, const EnemyTraits& s) {
    groundShadow(cr, kCx, kGround, 28, 5);
    roundedRectPath(cr, kCx - 20, kGround - 48, 40, 46, 14);
    fillAndOutline(cr, kGround - 48, kGround, rgb(s.accent), rgb(s.accent).shade(-0.2));
    cairo_move_to(cr, kCx - 44, kGround - 46);
    cairo_curve_to(cr, kCx - 44, kGround - 100, kCx + 44, kGround - 100, kCx + 44, kGround - 46);
    cairo_curve_to(cr, kCx + 20, kGround - 38, kCx - 20, kGround - 38, kCx - 44, kGround - 46);
    cairo_close_path(cr);
    fillRadialOutlined(cr, rgb(s.body).shade(0.35), rgb(s.body), kCx - 10, kGround - 80, 50);
    // Each row is an x offset from kCx, a y offset from kGround and a radius. The spots are
    // flattened to 0.8 of their width to follow the curve of the cap.
    const double spots[][3] = {{-22, -62, 7}, {4, -78, 8}, {26, -58, 6}, {-4, -56, 5}};
    for (const auto& sp : spots) {
        ellipse(cr, kCx + sp[0], kGround + sp[1], sp[2], sp[2] * 0.8);
        fillOutlined(cr, palette::white, 1.5);
    }
    eyes(cr, kCx, kGround - 26, 16, 5, s.menace);
    fangMouth(cr, kCx, kGround - 12, 7);
}

// Goblins and orcs: a big-headed brute with pointed ears, holding a club or an axe.
void brute(cairo_t* cr, const EnemyTraits& s, bool big) {
    const double headR = big ? 24 : 21, headY = big ? 46 : 52;
    const Rgb skin = rgb(s.body);
    groundShadow(cr, kCx, kGround, 30, 5);
    // Weapon held up behind the shoulder, nearly upright so its head shows above the ear and inside the
    // frame: a club for goblins, a smaller-scaled axe for orcs.
    cairo_save(cr);
    // Moves the origin to the grip, so the weapon is drawn in its own coordinates: the shaft runs
    // from 52 above the grip to 8 below it. The matching restore returns to card coordinates,
    // which the body and head rely on.
    cairo_translate(cr, kCx + (big ? 22 : 27), kGround - (big ? 53 : 36));
    cairo_rotate(cr, 0.12);
    if (big) cairo_scale(cr, 0.85, 0.85);
    roundedRectPath(cr, -3.5, -52, 7, 60, 3);
    fillOutlined(cr, rgb(0x7A5230), 2.5);
    if (big) {
        cairo_move_to(cr, 2, -52);
        cairo_curve_to(cr, 22, -58, 26, -34, 20, -26);
        cairo_curve_to(cr, 12, -32, 6, -32, 2, -30);
        cairo_close_path(cr);
        fillAndOutline(cr, -58, -26, palette::steel, palette::steelDeep, 2.5);
    } else {
        ellipse(cr, 0, -50, 9, 14);
        fillOutlined(cr, rgb(0x9C7A4E), 2.5);
    }
    cairo_restore(cr);
    // Body.
    roundedRectPath(cr, kCx - 26, kGround - 46, 52, 44, 16);
    fillAndOutline(cr, kGround - 46, kGround, rgb(s.accent).shade(0.2), rgb(s.accent).shade(-0.2));
    if (s.armoured) {
        roundedRectPath(cr, kCx - 22, kGround - 44, 44, 24, 8);
        fillAndOutline(cr, kGround - 44, kGround - 20, palette::steel, palette::steelDeep, 2.5);
    }
    // Drawn before the head so that its ellipse covers the inner corners. The tips reach 18 pixels
    // beyond the head: 42 from the centre for an orc, 39 for a goblin.
    for (int side : {-1, 1}) {  // pointed ears
        const double ear[] = {kCx + side * headR * 0.7, headY - 8, kCx + side * (headR + 18), headY - 14,
                              kCx + side * headR * 0.8, headY + 8};
        polygon(cr, ear, 3);
        fillOutlined(cr, skin, 2.5);
    }
    ellipse(cr, kCx, headY, headR, headR * 0.95);
    fillRadialOutlined(cr, skin.shade(0.35), skin, kCx - 6, headY - 8, headR * 1.3);
    eyes(cr, kCx, headY - 3, headR * 0.8, 5, s.menace);
    fangMouth(cr, kCx, headY + 10, big ? 10 : 8);
    if (big) {  // tusks
        // Drawn after the mouth, with the tips pointing up, so the tusks overlap it from below.
        for (int side : {-1, 1}) {
            const double tusk[] = {kCx + side * 7, headY + 13,      kCx + side * 12,
                                   headY + 13,     kCx + side * 11, headY + 3};
            polygon(cr, tusk, 3);
            fillOutlined(cr, palette::white, 1.5);
        }
    }
    if (s.crowned) crown(cr, kCx, headY - headR + 6, 26);
}

// Ears and cheek tufts are laid down before the head ellipse so that only their points stick out.
// The muzzle, nose, eyes and mouth are then stacked on top in that order.
void wolf(cairo_t* cr, const EnemyTraits& s) {
    const Rgb fur = rgb(s.body);
    const double headY = 56;
    groundShadow(cr, kCx, kGround, 30, 5);
    ellipse(cr, kCx, kGround - 24, 30, 24);  // body
    fillAndOutline(cr, kGround - 48, kGround, fur, rgb(s.accent));
    for (int side : {-1, 1}) {
        const double ear[] = {kCx + side * 6, headY - 18,      kCx + side * 22,
                              headY - 44,     kCx + side * 28, headY - 8};
        polygon(cr, ear, 3);
        fillOutlined(cr, fur);
        const double cheek[] = {kCx + side * 18, headY - 6,       kCx + side * 34,
                                headY + 8,       kCx + side * 14, headY + 14};
        polygon(cr, cheek, 3);
        fillOutlined(cr, fur.shade(0.3));
    }
    ellipse(cr, kCx, headY, 24, 22);
    fillRadialOutlined(cr, fur.shade(0.35), fur, kCx - 6, headY - 8, 30);
    ellipse(cr, kCx, headY + 12, 12, 9);  // muzzle
    fillOutlined(cr, fur.shade(0.6), 2);
    ellipse(cr, kCx, headY + 6, 4.5, 3.5);
    fillOutlined(cr, palette::ink, 1);
    // Raises menace to at least 0.4, past the 0.35 limit in eyes, so even the grey wolf with 0.15
    // gets glowing red irises. The whites stay white, since that change needs more than 0.6.
    eyes(cr, kCx, headY - 5, 20, 5, std::max(s.menace, 0.4));
    fangMouth(cr, kCx, headY + 16, 7);
}

// Shared by the skeleton and the crowned mage, so each part scales with r, apart from small fixed
// details such as line widths. The jaw overlaps the lower half of the cranium, and the red glow
// goes over the black sockets, its strength rising from 0.5 to 1.0 with menace.
void skull(cairo_t* cr, double cx, double cy, double r, Rgb bone, double menace) {
    ellipse(cr, cx, cy, r, r * 0.92);
    fillRadialOutlined(cr, palette::white, bone, cx - 4, cy - 6, r * 1.3);
    roundedRectPath(cr, cx - r * 0.55, cy + r * 0.5, r * 1.1, r * 0.5, 4);
    fillOutlined(cr, bone, 2.5);
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * r * 0.38, cy, r * 0.26, r * 0.3);
        setColor(cr, palette::ink);
        cairo_fill(cr);
        glow(cr, cx + side * r * 0.38, cy, r * 0.3, rgb(0xFF3030), 0.5 + menace * 0.5);
    }
    // The three tooth gaps are collected into one path and stroked once after the loop. That
    // stroke also clears the path, so a caller can begin a new shape straight away.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * r * 0.25, cy + r * 0.55);
        cairo_line_to(cr, cx + i * r * 0.25, cy + r * 0.95);
    }
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The sword comes first, so the ribcage overlaps it. Armour changes three things: the chest takes
// the accent colour, the ribs are left out, and a helmet and shield are added after the skull.
void skeleton(cairo_t* cr, const EnemyTraits& s) {
    const Rgb bone = rgb(s.body);
    groundShadow(cr, kCx, kGround, 26, 5);
    cairo_save(cr);  // sword
    // The origin moves to the sword's hilt, so the blade points up to y = -66 and then tilts by
    // 0.25 radians. The restore below must come before the ribcage, which uses card coordinates
    // again.
    cairo_translate(cr, kCx + 24, kGround - 26);
    cairo_rotate(cr, 0.25);
    const double blade[] = {-4, 0, -4, -58, 0, -66, 4, -58, 4, 0};
    polygon(cr, blade, 5);
    fillAndOutline(cr, -66, 0, palette::steel, palette::steelDeep, 2.5);
    roundedRectPath(cr, -10, -2, 20, 6, 2);
    fillOutlined(cr, rgb(0x9C7A4E), 2);
    cairo_restore(cr);
    roundedRectPath(cr, kCx - 18, kGround - 50, 36, 48, 10);  // ribcage
    fillOutlined(cr, s.armoured ? rgb(s.accent) : rgb(0x3A3040));
    if (!s.armoured) {
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, kCx - 13, kGround - 42 + i * 11);
            cairo_curve_to(cr, kCx - 4, kGround - 46 + i * 11, kCx + 4, kGround - 46 + i * 11, kCx + 13,
                           kGround - 42 + i * 11);
        }
        setColor(cr, bone);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    skull(cr, kCx, 46, 22, bone, s.menace);
    if (s.armoured) {  // helmet and shield
        // With y growing downward, the angles from pi to 2 pi trace the upper half of the circle.
        // The dome spans y 18 to 42 and closes along a flat brim, leaving most of the eye sockets
        // at y 46 in view.
        cairo_arc(cr, kCx, 42, 24, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillAndOutline(cr, 18, 42, palette::steel, palette::steelDeep);
        cairo_move_to(cr, kCx - 34, kGround - 46);
        cairo_line_to(cr, kCx - 10, kGround - 46);
        cairo_line_to(cr, kCx - 12, kGround - 20);
        cairo_line_to(cr, kCx - 22, kGround - 8);
        cairo_line_to(cr, kCx - 32, kGround - 20);
        cairo_close_path(cr);
        fillAndOutline(cr, kGround - 46, kGround - 8, rgb(s.accent).shade(0.3), rgb(s.accent).shade(-0.3));
    }
}

// A crowned ghost starts 6 pixels lower to leave room for the crown. The body stops 12 pixels
// above the ground line and its shadow is small, so it seems to float.
void ghost(cairo_t* cr, const EnemyTraits& s) {
    const Rgb c = rgb(s.body);
    const double top = s.crowned ? 24 : 18, bottom = kGround - 12;
    groundShadow(cr, kCx, kGround, 20, 4, 0.2);
    glow(cr, kCx, 64, 44, c, 0.35);
    cairo_move_to(cr, kCx - 32, bottom);
    cairo_curve_to(cr, kCx - 38, top + 40, kCx - 26, top, kCx, top);
    cairo_curve_to(cr, kCx + 26, top, kCx + 38, top + 40, kCx + 32, bottom);
    // Continues the body's outline from right to left. Four waves of 16 pixels cover the 64
    // between kCx + 32 and kCx - 32; changing the count, the wave width or the body's width alone
    // would leave a gap or overshoot at the left side.
    for (int i = 0; i < 4; ++i) {  // wavy hem
        const double x0 = kCx + 32 - i * 16;
        cairo_curve_to(cr, x0 - 4, bottom + 8, x0 - 12, bottom + 8, x0 - 16, bottom);
    }
    cairo_close_path(cr);
    fillRadialOutlined(cr, palette::white, c, kCx - 8, top + 24, 60);
    eyes(cr, kCx, top + 34, 20, 6, s.menace);
    ellipse(cr, kCx, top + 54, 7, 9);
    fillOutlined(cr, rgb(s.accent).shade(-0.5), 2);
    if (s.crowned) crown(cr, kCx, top + 6, 26);
}

// The staff goes first so that the robe overlaps its lower end. This painter does not call eyes,
// so menace matters only for a crowned mage, through the glow of its skull.
void mage(cairo_t* cr, const EnemyTraits& s) {
    const Rgb robe = rgb(s.body), magic = rgb(s.accent);
    groundShadow(cr, kCx, kGround, 30, 5);
    cairo_move_to(cr, kCx + 30, kGround - 90);  // staff
    cairo_line_to(cr, kCx + 30, kGround);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // The second stroke is 3.5 wide over the 7 wide dark one and 2 pixels shorter at each end,
    // which leaves a dark outline around the wood.
    cairo_move_to(cr, kCx + 30, kGround - 88);
    cairo_line_to(cr, kCx + 30, kGround - 2);
    setColor(cr, rgb(0x7A5230));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    glow(cr, kCx + 30, kGround - 94, 18, magic, 0.9);
    ellipse(cr, kCx + 30, kGround - 94, 8, 8);
    fillRadialOutlined(cr, palette::white, magic, kCx + 28, kGround - 96, 9, 2);
    cairo_move_to(cr, kCx, 22);  // hooded robe
    cairo_curve_to(cr, kCx + 20, 30, kCx + 28, 80, kCx + 34, kGround - 2);
    cairo_line_to(cr, kCx - 34, kGround - 2);
    cairo_curve_to(cr, kCx - 28, 80, kCx - 20, 30, kCx, 22);
    cairo_close_path(cr);
    fillAndOutline(cr, 22, kGround, robe.shade(0.3), robe.shade(-0.3));
    // A black oval that serves as background for either face: a skull with a crown resting on it,
    // or two lights in the accent colour.
    ellipse(cr, kCx, 56, 15, 14);  // face in the hood's shadow
    setColor(cr, palette::ink);
    cairo_fill(cr);
    if (s.crowned) {
        skull(cr, kCx, 56, 12, rgb(0xE8E4D0), s.menace);
        crown(cr, kCx, 44, 22);
    } else {
        for (int side : {-1, 1}) {
            glow(cr, kCx + side * 6, 56, 7, magic, 1.0);
            ellipse(cr, kCx + side * 6, 56, 3, 2);
            setColor(cr, palette::white);
            cairo_fill(cr);
        }
    }
    cairo_move_to(cr, kCx - 16, 96);  // trim
    cairo_line_to(cr, kCx + 16, 96);
    setColor(cr, magic);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The corners are uneven on purpose of shape: left and right differ by a few pixels so that the
// body looks hewn. Crown, armour and menace are not read here, so two golems differ only by their
// two colours.
void golem(cairo_t* cr, const EnemyTraits& s) {
    const Rgb stone = rgb(s.body);
    groundShadow(cr, kCx, kGround, 38, 6);
    const double body[] = {kCx - 30, kGround - 4,  kCx - 36, kGround - 50, kCx - 18, kGround - 70,
                           kCx + 20, kGround - 72, kCx + 36, kGround - 48, kCx + 30, kGround - 4};
    polygon(cr, body, 6);
    fillAndOutline(cr, kGround - 72, kGround, stone.shade(0.3), stone.shade(-0.3));
    for (int side : {-1, 1}) {  // boulder fists
        ellipse(cr, kCx + side * 34, kGround - 22, 11.5, 14);
        fillRadialOutlined(cr, stone.shade(0.4), stone.shade(-0.2), kCx + side * 32, kGround - 28, 16);
    }
    const double head[] = {kCx - 18, 48, kCx - 14, 24, kCx + 14, 22, kCx + 20, 46};
    polygon(cr, head, 4);
    fillAndOutline(cr, 22, 48, stone.shade(0.4), stone);
    // The glow comes before the white eye slits so that they stay crisp on top of it. The core in
    // the chest below is layered the same way.
    glow(cr, kCx, 35, 16, rgb(s.accent).shade(0.5), 0.8);
    for (int side : {-1, 1}) {
        ellipse(cr, kCx + side * 7, 36, 4, 2.5);
        setColor(cr, palette::white);
        cairo_fill(cr);
    }
    glow(cr, kCx, kGround - 40, 12, rgb(s.accent).shade(0.5), 0.9);  // core
    starPath(cr, kCx, kGround - 40, 7, 3, 4);
    fillOutlined(cr, rgb(s.accent).shade(0.7), 1.5);
    // Two separate cracks in one path: the second move_to starts a new line, so a single stroke
    // draws both without joining them.
    cairo_move_to(cr, kCx - 20, kGround - 58);  // cracks
    cairo_line_to(cr, kCx - 10, kGround - 48);
    cairo_line_to(cr, kCx - 16, kGround - 34);
    cairo_move_to(cr, kCx + 18, kGround - 20);
    cairo_line_to(cr, kCx + 10, kGround - 12);
    setColor(cr, stone.shade(-0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Paints imps and demon lords. A lord has fixed body and head colours, so its body trait changes
// nothing visible; its wings and cape follow the accent. For an imp the body trait colours the
// head and torso.
void demon(cairo_t* cr, const EnemyTraits& s, bool lord) {
    const Rgb skin = rgb(s.body), dark = rgb(s.accent);
    const double headY = lord ? 50 : 54;
    menaceAura(cr, s.menace, 60);
    groundShadow(cr, kCx, kGround, 32, 5);
    batWing(cr, kCx - 12, 64, -1, 32, 40, dark.shade(0.2));
    batWing(cr, kCx + 12, 64, 1, 32, 40, dark.shade(0.2));
    if (lord) {  // cape and armoured body
        cairo_move_to(cr, kCx - 22, 62);
        cairo_curve_to(cr, kCx - 36, 90, kCx - 40, 104, kCx - 42, kGround - 2);
        cairo_line_to(cr, kCx + 42, kGround - 2);
        cairo_curve_to(cr, kCx + 40, 104, kCx + 36, 90, kCx + 22, 62);
        cairo_close_path(cr);
        fillAndOutline(cr, 62, kGround, rgb(s.accent).shade(-0.1), rgb(s.accent).shade(-0.5));
    }
    // The height is worked out from headY so that the body ends 2 pixels above the ground line for
    // either head position: headY + 14 plus kGround - headY - 16 is kGround - 2.
    roundedRectPath(cr, kCx - 20, headY + 14, 40, kGround - headY - 16, 12);
    fillAndOutline(cr, headY + 14, kGround, lord ? palette::navyLight : skin.shade(0.1),
                   lord ? palette::night : skin.shade(-0.3));
    if (lord) {
        const double gem[] = {kCx, headY + 26, kCx + 7, headY + 34, kCx, headY + 42, kCx - 7, headY + 34};
        polygon(cr, gem, 4);
        fillOutlined(cr, rgb(0xFF3050), 2);
    }
    // The tips rise to headY - 14 - size: y 10 for a lord and y 22 for an imp. Longer horns would
    // soon touch the top of the card.
    horns(cr, kCx, headY - 14, 13, lord ? 26 : 18, palette::steel.shade(-0.1));
    ellipse(cr, kCx, headY, 20, 20);
    fillRadialOutlined(cr, (lord ? rgb(0x9A7AB8) : skin).shade(0.35), lord ? rgb(0x6A4A88) : skin, kCx - 6,
                       headY - 8, 26);
    eyes(cr, kCx, headY - 2, 16, 5, s.menace);
    fangMouth(cr, kCx, headY + 9, 8);
    if (s.crowned) crown(cr, kCx, headY - 16, 24);
}

// Wings and tail come first, because the body covers where they join. The head is drawn after the
// body and belly, with horns before it and snout, nostrils, eyes and mouth over it.
void dragon(cairo_t* cr, const EnemyTraits& s) {
    const Rgb scale = rgb(s.body), belly = rgb(s.accent);
    menaceAura(cr, s.menace, 62);
    groundShadow(cr, kCx, kGround, 38, 6);
    batWing(cr, kCx - 14, 70, -1, 31, 44, scale.shade(-0.25));
    batWing(cr, kCx + 14, 70, 1, 31, 44, scale.shade(-0.25));
    cairo_move_to(cr, kCx + 20, kGround - 8);  // tail
    cairo_curve_to(cr, kCx + 40, kGround - 6, kCx + 42, kGround - 26, kCx + 37, kGround - 34);
    cairo_line_to(cr, kCx + 44, kGround - 36);
    cairo_line_to(cr, kCx + 33, kGround - 24);
    cairo_curve_to(cr, kCx + 35, kGround - 16, kCx + 28, kGround - 16, kCx + 18, kGround - 18);
    cairo_close_path(cr);
    fillOutlined(cr, scale);
    ellipse(cr, kCx, kGround - 26, 27, 26);  // body and belly
    fillRadialOutlined(cr, scale.shade(0.35), scale, kCx - 8, kGround - 40, 34);
    ellipse(cr, kCx, kGround - 22, 15, 19);
    fillOutlined(cr, belly, 2);
    // Three belly bands 9 pixels apart, gathered in one path and stroked together below.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, kCx - 12, kGround - 34 + i * 9);
        cairo_line_to(cr, kCx + 12, kGround - 34 + i * 9);
    }
    setColor(cr, belly.shade(-0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const double headY = 44;
    // The crowned flag shows here as horns of 24 instead of 18, ending at y 6 rather than 12.
    horns(cr, kCx, headY - 14, 12, s.crowned ? 24 : 18, palette::goldLight);
    ellipse(cr, kCx, headY, 22, 19);
    fillRadialOutlined(cr, scale.shade(0.4), scale, kCx - 6, headY - 8, 28);
    ellipse(cr, kCx, headY + 12, 14, 9);  // snout
    fillOutlined(cr, scale.shade(0.25), 2.5);
    for (int side : {-1, 1}) {
        ellipse(cr, kCx + side * 5, headY + 10, 1.8, 1.4);
        setColor(cr, palette::ink);
        cairo_fill(cr);
    }
    eyes(cr, kCx, headY - 4, 20, 5, s.menace);
    fangMouth(cr, kCx, headY + 16, 8);
    // Reached by the table rows with 0.9 and 0.95; the crowned blue dragon at 0.8 stays without
    // sparks.
    if (s.menace >= 0.9) {  // the oldest dragons breathe sparks
        sparkle(cr, kCx - 36, 26, 6, belly);
        sparkle(cr, kCx + 38, 30, 5, belly);
    }
}

// These four wrappers fix the extra flag of brute or demon, so that they match the two-argument
// pointer stored in Enemy.
void goblin(cairo_t* cr, const EnemyTraits& s) { brute(cr, s, false); }
void orc(cairo_t* cr, const EnemyTraits& s) { brute(cr, s, true); }
void imp(cairo_t* cr, const EnemyTraits& s) { demon(cr, s, false); }
void demonLord(cairo_t* cr, const EnemyTraits& s) { demon(cr, s, true); }

// One table row: a family painter and the traits passed to it. The row's position is the index
// drawEnemy receives, so moving a row changes which picture shows that enemy. If enemyCount grew
// without a new row, the last draw pointer would be null and calling it would crash.
struct Enemy {
    void (*draw)(cairo_t*, const EnemyTraits&);
    EnemyTraits traits;
};

// Ordered by menace: each level meets a stronger family or a fiercer kin of one already met.
const Enemy kEnemies[enemyCount] = {
    {slime, {0x7FD66A, 0x3E9A3A, false, false, 0.0}},   {slime, {0x6AB8F0, 0x2E6EB0, false, false, 0.0}},
    {bat, {0x8A6AC8, 0x4A2E80, false, false, 0.05}},    {mushroom, {0xE0483E, 0xFFF2D8, false, false, 0.05}},
    {goblin, {0x8CC850, 0x8A5A30, false, false, 0.1}},  {slime, {0xB070E0, 0x6A3090, true, false, 0.15}},
    {wolf, {0x9AA4B4, 0x5A6478, false, false, 0.15}},   {skeleton, {0xF2EEDC, 0x9C8C70, false, false, 0.2}},
    {ghost, {0xE0F0FF, 0x8AA8D8, false, false, 0.2}},   {bat, {0xC03030, 0x601018, false, false, 0.25}},
    {orc, {0x6AA84A, 0x7A4A2A, false, false, 0.3}},     {mushroom, {0x8A4AC8, 0xE8D8FF, false, false, 0.3}},
    {mage, {0x3A3A8A, 0xFFD040, false, false, 0.35}},   {wolf, {0x3A3A48, 0x1A1A22, false, false, 0.4}},
    {skeleton, {0xE8E4D0, 0x5A6A8A, false, true, 0.4}}, {golem, {0xA89478, 0x6A5A48, false, false, 0.45}},
    {ghost, {0xB890F0, 0x5A3A9A, true, false, 0.5}},    {orc, {0xC85A3A, 0x3A3A48, true, true, 0.55}},
    {golem, {0x9FD8F0, 0x4A8AB8, false, false, 0.55}},  {imp, {0xC8403A, 0x3A1A2A, false, false, 0.6}},
    {dragon, {0x6AB84A, 0xE8D890, false, false, 0.6}},  {mage, {0x2A2A3A, 0x7AF0B0, true, false, 0.7}},
    {dragon, {0xE0483E, 0xFFD890, false, false, 0.7}},  {imp, {0x6A3AA8, 0x2A1040, true, false, 0.75}},
    {dragon, {0x3A7AE0, 0xD0F0FF, true, false, 0.8}},   {dragon, {0x2A2A38, 0xB0303A, true, false, 0.9}},
    {demonLord, {0x7A2AA8, 0xE8B84A, true, true, 0.9}}, {dragon, {0xF0C040, 0xFFF6D0, true, false, 0.95}},
    {demonLord, {0x1A1A2A, 0xE0483E, true, true, 1.0}},
};

}  // namespace

// The index is not checked and must lie between 0 and enemyCount - 1. Saving the context keeps the
// colours, line widths and round caps set by a painter from reaching whatever the caller draws
// next.
void drawEnemy(cairo_t* cr, int index) {
    cairo_save(cr);
    kEnemies[index].draw(cr, kEnemies[index].traits);
    cairo_restore(cr);
}

namespace {
// The comma expression calls registerSeries for its effect and yields true, so registration
// happens while the program's static objects are initialised, with no explicit call. The variable
// itself is never read, hence maybe_unused.
[[maybe_unused]] const bool kRegistered =
    (registerSeries("panel_enemy_%02d.png", enemyCount, "main0", cardWidth, cardHeight, drawEnemy), true);
}  // namespace

}  // namespace content::art
