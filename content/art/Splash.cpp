// The splash picture (portrait.png): the game's emblem and name over the dusk sky, the seven heroes below.
#include <cmath>
#include <string>

#include "ArtKit.h"
#include "Picture.h"
#include "WorldArt.h"

namespace content::art {
namespace {

constexpr int kSplashW = 768, kSplashH = 1024;

// A golden hexagon crest with a crossed sword and star, the mark of the game.
void emblem(cairo_t* cr, double cx, double cy, double r) {
    glow(cr, cx, cy, r * 2.2, palette::goldLight, 0.55);
    for (int ring = 0; ring < 2; ++ring) {
        const double rr = ring == 0 ? r : r * 0.78;
        for (int k = 0; k <= 6; ++k) {
            const double a = k * M_PI / 3 + M_PI / 6;
            if (k == 0)
                cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
            else
                cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        cairo_close_path(cr);
        if (ring == 0)
            fillAndOutline(cr, cy - r, cy + r, palette::goldLight, palette::goldDeep, 6);
        else
            fillAndOutline(cr, cy - rr, cy + rr, palette::navyLight, palette::night, 4);
    }
    cairo_save(cr);
    cairo_translate(cr, cx - cardWidth / 2.0 * 1.4, cy - cardHeight / 2.0 * 1.4);
    cairo_scale(cr, 1.4, 1.4);
    drawWeapon(cr, 17);
    cairo_restore(cr);
}

void title(cairo_t* cr, double cx, double cy) {
    TextStyle style = goldLettering(120, 700);
    TextStyle shadow = style;
    shadow.fill = shadow.fillBottom = palette::ink;
    shadow.outlineWidth = 12;
    drawText(cr, "TESSARK", "", cx, cy + 6, shadow);
    style.fillBottom = palette::buttonOrange;
    style.outlineWidth = 9;
    drawText(cr, "TESSARK", "", cx, cy, style);
}

void splash(cairo_t* cr, int w, int h, const std::string&) {
    drawSky(cr, w, h);
    drawHills(cr, w, 640, h);
    emblem(cr, w / 2.0, 250, 130);
    title(cr, w / 2.0, 470);
    // The heroes in a shallow arc, the first one in front.
    const int order[] = {6, 4, 2, 0, 1, 3, 5};
    for (int slot : {0, 6, 1, 5, 2, 4, 3}) {
        const int offset = slot - 3;
        const double x = w / 2.0 + offset * 98, y = 930 - std::abs(offset) * 22;
        const double s = 1.0 - std::abs(offset) * 0.07;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, s, s);
        drawHero(cr, order[slot], offset == 0 ? 2 : 1);
        cairo_restore(cr);
    }
}

}  // namespace

TK_PICTURE({"portrait.png", "", kSplashW, kSplashH, splash});

}  // namespace content::art
