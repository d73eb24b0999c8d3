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

constexpr int kTileW = 180, kTileH = 200;

void tileBackground(cairo_t* cr, Rgb base, int look) {
    roundedRectPath(cr, 8, 8, kTileW - 16, kTileH - 16, 20);
    fillAndOutline(cr, 8, kTileH - 8, base.shade(0.35), base.shade(-0.45), 4);
    cairo_save(cr);
    roundedRectPath(cr, 10, 10, kTileW - 20, kTileH - 20, 18);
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
    silhouette(
        cr, [hero](cairo_t* c) { tileFigure(c, hero, 0); }, rgb(0x0A0A12));
}

}  // namespace

namespace {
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
            std::snprintf(name, sizeof name, "main_chara_%d_s.png", hero);
            pictureRegistry().push_back(
                {name, "main0", kTileW, kTileH,
                 [hero](cairo_t* cr, int, int, const std::string&) { unitSilhouette(cr, hero); }});
        }
    }
} const kHeroRegistrar;
}  // namespace

}  // namespace content::art
