// The desktop's own pictures: the settings menu's small gear (the options window) and the program's icon
// in the sizes desktops look for (a weapon card's hexagon with a sword on the night sky).
#include <cmath>
#include <cstdio>

#include "ArtKit.h"
#include "Picture.h"
#include "UiKit.h"

namespace content::ui {
namespace {

// Draws a gear button and a sword emblem with cairo and registers both as pictures during static
// initialisation. The gear has one fixed size, while a single drawing routine serves each icon
// size by scaling coordinates laid out on a 512-pixel square.
constexpr int kGear = 84;
constexpr int kIconSizes[] = {48, 64, 128, 256, 512};

// Splits the circle into two equal sectors per tooth, even ones at the outer radius and odd ones
// at the inner. With 8 teeth each sector spans 22.5 degrees, and the jump in radius between
// neighbours forms the tooth flanks.
void gearPath(cairo_t* cr, double c, double outer, double inner, int teeth) {
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = M_PI * i / teeth, a1 = M_PI * (i + 1) / teeth;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) cairo_move_to(cr, c + r * std::cos(a0), c + r * std::sin(a0));
        cairo_line_to(cr, c + r * std::cos(a0), c + r * std::sin(a0));
        cairo_line_to(cr, c + r * std::cos(a1), c + r * std::sin(a1));
    }
    cairo_close_path(cr);
}

TK_PICTURE({"setting_gear.png", "main0", kGear, kGear, [](cairo_t* cr, int w, int, const std::string&) {
                const double c = w / 2.0;
                roundButton(cr, c, c, c - 3, palette::buttonBlue);
                gearPath(cr, c, w * 0.3, w * 0.22, 8);
                cairo_new_sub_path(cr);
                // Runs against the gear's direction, so cairo's default winding rule leaves the
                // centre open; the new sub-path avoids a line joining rim and hole.
                cairo_arc_negative(cr, c, c, w * 0.1, 2 * M_PI, 0);
                fillAndOutline(cr, c - w * 0.3, c + w * 0.3, palette::white, palette::steel, 2);
            }});

void appIcon(cairo_t* cr, int w) {
    const double s = w / 512.0, c = w / 2.0;
    cairo_arc(cr, c, c, w * 0.48, 0, 2 * M_PI);
    setColor(cr, palette::ink);
    cairo_fill(cr);
    // A pointy-topped hexagon.
    for (int i = 0; i < 6; ++i) {
        const double a = M_PI / 2 + M_PI * i / 3;
        // Subtracting the sine puts the first corner at the top, since y grows downwards.
        const double x = c + 200 * s * std::cos(a), y = c - 210 * s * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // The minimum keeps small outlines visible: at 48 pixels, 12 * s is only 1.125, so 2 is used.
    fillAndOutline(cr, c - 210 * s, c + 210 * s, palette::enemy, palette::enemyDeep, std::max(2.0, 12 * s));
    // A sword, point up.
    cairo_move_to(cr, c, c - 150 * s);
    cairo_line_to(cr, c + 28 * s, c - 100 * s);
    cairo_line_to(cr, c + 28 * s, c + 70 * s);
    cairo_line_to(cr, c - 28 * s, c + 70 * s);
    cairo_line_to(cr, c - 28 * s, c - 100 * s);
    cairo_close_path(cr);
    fillAndOutline(cr, c - 150 * s, c + 70 * s, palette::white, palette::steel, std::max(1.0, 6 * s));
    cairo_rectangle(cr, c - 80 * s, c + 70 * s, 160 * s, 26 * s);
    cairo_rectangle(cr, c - 18 * s, c + 96 * s, 36 * s, 70 * s);
    fillAndOutline(cr, c + 70 * s, c + 166 * s, palette::gold, palette::goldLight, std::max(1.0, 5 * s));
}

// The initialiser exists for its side effect of filling the registry.
const bool kAppIcons = [] {
    for (int size : kIconSizes) {
        char name[64];
        std::snprintf(name, sizeof name, "icons/%dx%d/tessark.png", size, size);
        pictureRegistry().push_back(
            {name, "", size, size, [](cairo_t* cr, int w, int, const std::string&) { appIcon(cr, w); }});
    }
    return true;
}();

}  // namespace
}  // namespace content::ui
