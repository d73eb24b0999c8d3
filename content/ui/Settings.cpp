// The settings menu's twelve icons, the "off" mark and the two cross-promoted apps' icons, and the
// cloud-save screen's round buttons' art.
#include <cmath>
#include <cstdio>
#include <utility>

#include "ArtKit.h"
#include "Picture.h"
#include "UiKit.h"

namespace content::ui {
namespace {

// Draws 140-pixel square icons with cairo and registers each under a file name, so that nothing is
// painted until the registry's owner calls the stored function. A menu icon is a coloured round
// button with a glyph on top; the glyph functions share one signature, which lets a single loop
// pair them with button colours by index. Glyph coordinates are fractions of the icon size
// measured from its centre, with y growing downwards, while the outline widths handed to
// fillAndOutline here are fixed pixels. The off mark and the app tiles paint themselves without
// the glyph tables.
constexpr int kIcon = 140;
using Glyph = void (*)(cairo_t*, double c, double s);  // draws around (c, c), s = icon size

void helmet(cairo_t* cr, double c, double s) {
    // From pi to 2 pi cairo sweeps over the top, because y grows downwards; the two lines that
    // follow turn the half circle into a dome with straight sides.
    cairo_arc(cr, c, c + s * 0.05, s * 0.24, M_PI, 2 * M_PI);
    cairo_line_to(cr, c + s * 0.24, c + s * 0.2);
    cairo_line_to(cr, c - s * 0.24, c + s * 0.2);
    cairo_close_path(cr);
    fillAndOutline(cr, c - s * 0.2, c + s * 0.2, palette::steel, palette::steelDeep, 3);
    cairo_rectangle(cr, c - s * 0.2, c + s * 0.03, s * 0.4, s * 0.06);
    setColor(cr, palette::ink);
    cairo_fill(cr);
    // The plume ends at c - 0.18s and the dome's top is at c - 0.19s, so they overlap by 1.4
    // pixels at s = 140 and no gap shows.
    cairo_rectangle(cr, c - s * 0.03, c - s * 0.32, s * 0.06, s * 0.14);
    fillAndOutline(cr, c - s * 0.32, c - s * 0.18, palette::enemy, palette::enemyDeep, 2);
}
void shop(cairo_t* cr, double c, double s) {
    present(cr, c, c, s * 0.62, palette::enemy, palette::goldLight);
}
void status(cairo_t* cr, double c, double s) {
    const double heights[] = {0.2, 0.34, 0.27, 0.44};
    for (int i = 0; i < 4; ++i) {
        // Bars are 0.1s wide and start 0.14s apart, so the four run from c - 0.26s to c + 0.26s,
        // centred on the icon.
        const double x = c - s * 0.26 + i * s * 0.14, hgt = heights[i] * s;
        cairo_rectangle(cr, x, c + s * 0.24 - hgt, s * 0.1, hgt);
        // The gradient spans the tallest bar (0.44s, up to c - 0.2s) for each bar, so a shorter
        // one shows just the lower part of the same shading.
        fillAndOutline(cr, c - s * 0.2, c + s * 0.24, palette::diamond, palette::diamondDeep, 2.5);
    }
}
void note(cairo_t* cr, double c, double s) {
    for (int k = 0; k < 2; ++k) {
        art::ellipse(cr, c - s * 0.14 + k * s * 0.26, c + s * 0.17 - k * s * 0.05, s * 0.09, s * 0.07);
        fillAndOutline(cr, c, c + s * 0.3, palette::goldLight, palette::gold, 2.5);
    }
    // One eight-point outline holds both stems and the sloping bar. The right stem ends 0.05s
    // higher than the left because its note head sits that much higher.
    const double beam[] = {c - s * 0.06, c + s * 0.16, c - s * 0.06, c - s * 0.22, c + s * 0.2,  c - s * 0.28,
                           c + s * 0.2,  c + s * 0.11, c + s * 0.16, c + s * 0.11, c + s * 0.16, c - s * 0.17,
                           c - s * 0.02, c - s * 0.12, c - s * 0.02, c + s * 0.16};
    art::polygon(cr, beam, 8);
    fillAndOutline(cr, c - s * 0.3, c + s * 0.2, palette::goldLight, palette::gold, 2.5);
}
void speaker(cairo_t* cr, double c, double s) {
    const double body[] = {c - s * 0.26, c - s * 0.08, c - s * 0.14, c - s * 0.08,
                           c + s * 0.02, c - s * 0.24, c + s * 0.02, c + s * 0.24,
                           c - s * 0.14, c + s * 0.08, c - s * 0.26, c + s * 0.08};
    art::polygon(cr, body, 6);
    fillAndOutline(cr, c - s * 0.24, c + s * 0.24, palette::white, palette::steel, 3);
    cairo_set_line_width(cr, s * 0.04);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::white);
    for (int k = 1; k <= 2; ++k) {
        cairo_arc(cr, c + s * 0.02, c, s * 0.1 * k + s * 0.02, -0.8, 0.8);
        // Stroking inside the loop clears the path. Otherwise cairo would join the second arc to
        // the end of the first with a straight line. At s = 140 the radii are 16.8 and 30.8.
        cairo_stroke(cr);
    }
}
void bell(cairo_t* cr, double c, double s) {
    cairo_move_to(cr, c - s * 0.26, c + s * 0.16);
    cairo_curve_to(cr, c - s * 0.16, c + s * 0.05, c - s * 0.22, c - s * 0.27, c, c - s * 0.27);
    // This mirrors the previous curve about x = c, with its control points in reverse order;
    // change both together or the bell becomes lopsided.
    cairo_curve_to(cr, c + s * 0.22, c - s * 0.27, c + s * 0.16, c + s * 0.05, c + s * 0.26, c + s * 0.16);
    cairo_close_path(cr);
    fillAndOutline(cr, c - s * 0.27, c + s * 0.16, palette::goldLight, palette::gold, 3);
    // The clapper's top, at c + 0.15s, reaches just above the rim at c + 0.16s, so the two stay
    // attached.
    cairo_arc(cr, c, c + s * 0.21, s * 0.06, 0, 2 * M_PI);
    fillAndOutline(cr, c, c + s * 0.3, palette::goldLight, palette::gold, 2.5);
}
void globe(cairo_t* cr, double c, double s) {
    cairo_arc(cr, c, c, s * 0.27, 0, 2 * M_PI);
    fillAndOutline(cr, c - s * 0.27, c + s * 0.27, palette::diamond, palette::buttonBlueDeep, 3);
    setColor(cr, palette::white, 0.85);
    cairo_set_line_width(cr, 3);
    art::ellipse(cr, c, c, s * 0.11, s * 0.27);
    cairo_move_to(cr, c - s * 0.27, c);
    cairo_line_to(cr, c + s * 0.27, c);
    cairo_move_to(cr, c - s * 0.23, c - s * 0.12);
    // At 0.12s from the centre the 0.27s circle is about 0.242s wide to each side, so ending the
    // line at 0.23s keeps it inside the globe.
    cairo_line_to(cr, c + s * 0.23, c - s * 0.12);
    cairo_move_to(cr, c - s * 0.23, c + s * 0.12);
    cairo_line_to(cr, c + s * 0.23, c + s * 0.12);
    // A single stroke paints the whole grid. With 0.85 opacity, separate strokes would leave
    // brighter spots where the lines cross.
    cairo_stroke(cr);
}
void review(cairo_t* cr, double c, double s) { starIcon(cr, c, c, s * 0.38); }
// A glyph gets no locale, so the question mark is set as English text for each language.
void help(cairo_t* cr, double c, double s) {
    drawText(cr, "?", "en", c, c,
             {.size = s * 0.5, .fill = palette::white, .fillBottom = palette::cream, .outlineWidth = 4});
}
void ranking(cairo_t* cr, double c, double s) { crownIcon(cr, c, c, s * 0.36); }
void missions(cairo_t* cr, double c, double s) {
    roundedRectPath(cr, c - s * 0.22, c - s * 0.28, s * 0.44, s * 0.56, s * 0.05);
    fillAndOutline(cr, c - s * 0.28, c + s * 0.28, palette::cream, palette::goldLight, 3);
    for (int i = 0; i < 3; ++i) {
        // Rows are 0.15s apart with the middle one at the icon's centre; the bar beside each tick
        // uses the same step, so both must change together.
        checkMark(cr, c - s * 0.11, c - s * 0.15 + i * s * 0.15, s * 0.12, palette::leaf);
        cairo_rectangle(cr, c - s * 0.02, c - s * 0.165 + i * s * 0.15, s * 0.17, s * 0.035);
        setColor(cr, palette::steelDeep);
        cairo_fill(cr);
    }
}
void cloud(cairo_t* cr, double c, double s) {
    // Without a new sub-path cairo would draw a line from any leftover current point to the first
    // puff.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c - s * 0.14, c + s * 0.04, s * 0.13, M_PI * 0.5, M_PI * 1.5);
    cairo_arc(cr, c + s * 0.01, c - s * 0.06, s * 0.16, M_PI * 1.05, M_PI * 1.95);
    // The end angle is smaller than the start, so cairo adds a full turn and sweeps down the right
    // side. It ends at c + 0.17s, level with the left puff's bottom (0.04 + 0.13), which makes the
    // closing line a flat base.
    cairo_arc(cr, c + s * 0.16, c + s * 0.05, s * 0.12, M_PI * 1.5, M_PI * 0.5);
    cairo_close_path(cr);
    fillAndOutline(cr, c - s * 0.22, c + s * 0.17, palette::white, palette::steel, 3);
}

// Index order of the settings menu: units, shop, status, music, sound effects, notifications, language,
// review, help, ranking, missions, cloud save.
const Glyph kGlyphs[12] = {helmet, shop,   status, note,    speaker,  bell,
                           globe,  review, help,   ranking, missions, cloud};
// Read with the same index as kGlyphs, so an entry moved in one table must move in the other.
const Rgb kBases[12] = {palette::buttonOrange, palette::enemy, palette::buttonBlue,  palette::magic,
                        palette::magic,        palette::magic, palette::buttonBlue,  palette::gold,
                        palette::buttonGreen,  palette::gold,  palette::buttonGreen, palette::buttonBlue};

// The bool exists so that its initialiser runs the registration loop at static initialisation.
const bool kSettingIcons = [] {
    for (int i = 0; i < 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "setting_%02d.png", i);
        // The loop index is captured by value because the drawing function outlives the loop. The
        // number in the name is the same index padded to two digits, so the help glyph at 8
        // becomes setting_08.png.
        pictureRegistry().push_back(
            {name, "main0", kIcon, kIcon, [i](cairo_t* cr, int w, int, const std::string&) {
                 // At 140 pixels the radius is 66 and the button's coloured face 59.4, about 0.42
                 // of the width; a new glyph must stay within that distance of the centre.
                 roundButton(cr, w / 2.0, w / 2.0, w / 2.0 - 4, kBases[i]);
                 kGlyphs[i](cr, w / 2.0, w);
             }});
    }
    return true;
}();

// Laid over an icon whose switch is off: a red no-entry slash.
TK_PICTURE({"setting_x.png", "main0", kIcon, kIcon, [](cairo_t* cr, int w, int h, const std::string&) {
                const double c = w / 2.0, r = w * 0.3;
                // An ink outline under the red stroke, like every other mark.
                for (auto [width, colour] : {std::pair{14.0, palette::ink}, {8.0, palette::enemy}}) {
                    // The 14-wide ink pass goes first, so the 8-wide red pass leaves 3 pixels of
                    // ink on either side. The path is rebuilt each time because cairo_stroke
                    // clears it.
                    cairo_set_line_width(cr, width);
                    setColor(cr, colour);
                    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
                    // 0.7r along both axes is 0.99r along the diagonal, so the slash ends on the
                    // ring's centre line.
                    cairo_move_to(cr, c - r * 0.7, c - r * 0.7);
                    cairo_line_to(cr, c + r * 0.7, c + r * 0.7);
                    cairo_stroke(cr);
                }
            }});

// The icons of the two cross-promoted apps, rounded squares like a phone's app icons: a runner's winged
// boot and a stack of blocks.
void appTile(cairo_t* cr, int w, Rgb base) {
    // A 6-pixel margin leaves room for the outline; at w = 140 the tile is 128 across with corners
    // of radius 28.
    roundedRectPath(cr, 6, 6, w - 12, w - 12, w * 0.2);
    fillAndOutline(cr, 6, w - 6, base.shade(0.25), base.shade(-0.35), 4);
}
TK_PICTURE({"promo/app_0.png", "", kIcon, kIcon, [](cairo_t* cr, int w, int, const std::string&) {
                appTile(cr, w, palette::buttonOrange);
                const double c = w / 2.0, s = w;
                const double boot[] = {c - s * 0.2,  c - s * 0.26, c + s * 0.02, c - s * 0.26,
                                       c + s * 0.02, c + s * 0.04, c + s * 0.26, c + s * 0.12,
                                       c + s * 0.26, c + s * 0.24, c - s * 0.22, c + s * 0.24};
                art::polygon(cr, boot, 6);
                fillAndOutline(cr, c - s * 0.26, c + s * 0.24, palette::white, palette::steel, 3);
                for (int k = 0; k < 3; ++k) {  // speed lines
                    // The lines end at c - 0.26s, short of the boot's leftmost point at c - 0.22s.
                    cairo_rectangle(cr, c - s * 0.4, c - s * 0.16 + k * s * 0.12, s * 0.14, s * 0.04);
                    setColor(cr, palette::goldLight);
                    cairo_fill(cr);
                }
            }});
TK_PICTURE({"promo/app_1.png", "", kIcon, kIcon, [](cairo_t* cr, int w, int, const std::string&) {
                appTile(cr, w, palette::magic);
                const double c = w / 2.0, b = w * 0.24;
                const Rgb colours[] = {palette::weapon, palette::skill, palette::enemy, palette::leaf};
                for (int k = 0; k < 4; ++k) {  // a 2 x 2 stack
                    // k % 2 picks the column and k / 2 the row, and the 3-pixel offsets leave 6
                    // pixels between blocks. At w = 140 a block is 33.6 wide, so the columns start
                    // at 33.4 and 73.
                    const double x = k % 2 ? c + 3 : c - b - 3, y = k / 2 ? c + 3 : c - b - 3;
                    roundedRectPath(cr, x, y, b, b, b * 0.18);
                    fillAndOutline(cr, y, y + b, colours[k].shade(0.2), colours[k].shade(-0.3), 3);
                }
            }});

}  // namespace
}  // namespace content::ui
