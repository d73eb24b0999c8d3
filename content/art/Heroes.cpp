// The hero pictures: unit tiles (main_chara_<hero>_<look>), their black silhouettes (main_chara_<hero>_s),
// the skill cut-in banners (skill_cut_chara_<hero>_<look>) and the gacha portraits (gacha_chara_<hero>).
#include <cmath>
#include <cstdio>
#include <string>

#include "ArtKit.h"
#include "Picture.h"
#include "WorldArt.h"

namespace content::art {
namespace {

// Tile colours per hero, matching each hero's outfit.
const std::uint32_t kTileColors[heroCount] = {0x3A70C8, 0xC8503A, 0x6A3AB0, 0x3E9A4A,
                                              0x5FB8D8, 0x8A5A3A, 0x5A3A8A};

// Background, figure and registration all use this size, so tile and silhouette match exactly.
constexpr int kTileW = 180, kTileH = 200;

// Nests rounded rectangles at insets of 8, 10 and 13 for the plate, the clipped glow and the trim.
// Look 0 gets no trim.
void tileBackground(cairo_t* cr, Rgb base, int look) {
    roundedRectPath(cr, 8, 8, kTileW - 16, kTileH - 16, 20);
    fillAndOutline(cr, 8, kTileH - 8, base.shade(0.35), base.shade(-0.45), 4);
    cairo_save(cr);
    roundedRectPath(cr, 10, 10, kTileW - 20, kTileH - 20, 18);
    // The glow reaches from x = 0 to 180, past the plate, and the clip cuts it off at 10 and 170.
    cairo_clip(cr);
    glow(cr, kTileW / 2.0, kTileH * 0.45, 90, look == 2 ? palette::goldLight : palette::white, 0.45);
    cairo_restore(cr);
    if (look > 0) {  // a trim that tells the advanced looks apart at a glance
        roundedRectPath(cr, 13, 13, kTileW - 26, kTileH - 26, 16);
        setColor(cr, look == 2 ? palette::gold : palette::steel);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void tileFigure(cairo_t* cr, int hero, int look) {
    cairo_save(cr);
    roundedRectPath(cr, 10, 10, kTileW - 20, kTileH - 20, 18);
    cairo_clip(cr);
    // Translating before scaling keeps this offset in tile pixels. The feet land at y = 184, and
    // the witch hat's tip at 184 - 254 * 0.74, about -4, so the clip trims it.
    cairo_translate(cr, kTileW / 2.0 + 6, kTileH - 16);
    cairo_scale(cr, 0.74, 0.74);
    drawHero(cr, hero, look);
    cairo_restore(cr);
}

void unitTile(cairo_t* cr, int hero, int look) {
    tileBackground(cr, rgb(kTileColors[hero]), look);
    tileFigure(cr, hero, look);
}

void unitSilhouette(cairo_t* cr, int hero) {
    tileBackground(cr, rgb(0x5A6078), 0);
    // Only the figure goes through the callback, which draws into the context it is handed. The
    // background was painted before and keeps its colour.
    silhouette(
        cr, [hero](cairo_t* c) { tileFigure(c, hero, 0); }, rgb(0x0A0A12));
}

constexpr int kCutW = 440, kCutH = 260;

// Only traces the path and leaves it to the caller to fill, clip or stroke. Both slanted edges
// shift by 36, so they are parallel.
void cutInBand(cairo_t* cr) {
    const double band[] = {40, 14, kCutW - 4.0, 14, kCutW - 40.0, kCutH - 14.0, 4, kCutH - 14.0};
    polygon(cr, band, 4);
}

// A slanted banner with speed lines and a burst, the hero large and close, cropped by the banner.
void skillCutIn(cairo_t* cr, int hero, int look) {
    const Rgb base = rgb(kTileColors[hero]);
    cutInBand(cr);
    fillAndOutline(cr, 14, kCutH - 14, base.shade(0.3), base.shade(-0.4), 0);
    cairo_save(cr);
    cutInBand(cr);
    cairo_clip(cr);
    glow(cr, 300, 120, 170, look == 2 ? palette::goldLight : (look == 1 ? palette::diamond : palette::white),
         0.7);
    // Each pair of hero and look has its own seed, for example 900 + 2 * 3 + 1 = 907. Adding or
    // reordering draws below changes the pattern.
    Rng rng(900 + hero * 3 + look);
    for (int i = 0; i < 18; ++i) {
        const double y = rng.uniform(18, kCutH - 18), x = rng.uniform(-60, 200), len = rng.uniform(80, 220);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + len, y);
        setColor(cr, palette::white, rng.uniform(0.25, 0.6));
        cairo_set_line_width(cr, rng.uniform(2, 6));
        cairo_stroke(cr);
    }
    // The feet fall at y = 366, below the banner. At this scale the lower edge at 246 cuts the
    // figure near y = -83, so mainly the head and shoulders remain.
    cairo_translate(cr, 296, 366);
    cairo_scale(cr, 1.45, 1.45);
    drawHero(cr, hero, look);
    cairo_restore(cr);
    // Traced again after the restore, because inside the clip the outer half of the stroke would
    // be lost. The preserved path then takes the 4 wide rim, leaving 2 units of ink on either
    // side.
    cutInBand(cr);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    const Rgb rims[heroLooks] = {palette::cream, palette::steel, palette::gold};
    setColor(cr, rims[look]);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (look == 2) {
        sparkle(cr, 90, 50, 14);
        sparkle(cr, 400, 200, 12);
    }
}

constexpr int kGachaW = 260, kGachaH = 300;

// The hero revealed from the gift box: full figure in a burst of light.
void gachaPortrait(cairo_t* cr, int hero) {
    const double cx = kGachaW / 2.0, cy = kGachaH * 0.48;
    rays(cr, cx, cy, 16, 150, 0.08, rgb(0xFFF2B2), 0.8, 130);
    glow(cr, cx, cy, 120, rgb(kTileColors[hero]).shade(0.4), 0.6);
    cairo_save(cr);
    // The head's centre lands at 282 - 136 * 1.05, about 139, close to the centre of the burst at
    // 144.
    cairo_translate(cr, cx, kGachaH - 18);
    cairo_scale(cr, 1.05, 1.05);
    drawHero(cr, hero, 0);
    cairo_restore(cr);
    // Sparkles around the figure, never over the face.
    Rng rng(500 + hero);
    for (int i = 0; i < 6; ++i) {
        // Odd sparkles go to the left strip from 14 to 56, even ones to the right strip from 204
        // to 246.
        const double x = i % 2 ? rng.uniform(14, 56) : rng.uniform(kGachaW - 56, kGachaW - 14);
        sparkle(cr, x, rng.uniform(24, kGachaH - 60), rng.uniform(7, 13));
    }
}

}  // namespace

namespace {
// The constructor does the work: defining the constant below adds every hero picture to the
// registry during static initialisation, without an explicit call.
struct HeroRegistrar {
    HeroRegistrar() {
        for (int hero = 0; hero < heroCount; ++hero) {
            char name[64];
            for (int look = 0; look < heroLooks; ++look) {
                std::snprintf(name, sizeof name, "main_chara_%d_%d.png", hero, look);
                pictureRegistry().push_back(
                    {name, "main0", kTileW, kTileH,
                     [hero, look](cairo_t* cr, int, int, const std::string&) { unitTile(cr, hero, look); }});
            }
            for (int look = 0; look < heroLooks; ++look) {
                std::snprintf(name, sizeof name, "skill_cut_chara_%d_%d.png", hero, look);
                pictureRegistry().push_back(
                    {name, "main1", kCutW, kCutH, [hero, look](cairo_t* cr, int, int, const std::string&) {
                         skillCutIn(cr, hero, look);
                     }});
            }
            std::snprintf(name, sizeof name, "gacha_chara_%d.png", hero);
            pictureRegistry().push_back(
                {name, "main1", kGachaW, kGachaH,
                 [hero](cairo_t* cr, int, int, const std::string&) { gachaPortrait(cr, hero); }});
            // The letter s takes the place of the look number, so this name cannot clash with a
            // tile's.
            std::snprintf(name, sizeof name, "main_chara_%d_s.png", hero);
            pictureRegistry().push_back(
                {name, "main0", kTileW, kTileH,
                 [hero](cairo_t* cr, int, int, const std::string&) { unitSilhouette(cr, hero); }});
        }
    }
} const kHeroRegistrar;
}  // namespace

}  // namespace content::art
