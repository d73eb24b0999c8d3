// Card composition for review, in the board's drawing order and with the board's tints and scale.
#include "CardPreview.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

#include "Draw.h"

namespace content {
namespace {

constexpr double kBoardScale = 0.7;
constexpr int kCardW = 140, kCardH = 173;

struct KindLook {
    const char* picture;  // printf pattern of the picture frame
    const char* plate;
    Rgb hexTint;
    int levels;
};
// The hexagon tints the play screen applies per card kind (weapon, skill card, enemy).
const KindLook kKinds[] = {{"panel_weapon_%02d.png", "panel_weapon_atk.png", rgb(0xE7604E), 18},
                           {"panel_skill_%02d.png", "panel_skill_sp.png", rgb(0x4D989A), 6},
                           {"panel_enemy_%02d.png", "panel_enemy_hp.png", rgb(0xFFCE62), 29}};

// Paints `s` with its colours multiplied by `tint`, keeping its alpha.
void paintTinted(cairo_t* cr, cairo_surface_t* s, double x, double y, Rgb tint) {
    cairo_push_group(cr);
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    setColor(cr, tint);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_mask_surface(cr, s, x, y);
}

// Draws `s` anchored middle-bottom at the card's foot, or centred.
void place(cairo_t* cr, cairo_surface_t* s, bool centred, Rgb* tint = nullptr) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const double x = (kCardW - w) / 2.0, y = centred ? (kCardH - h) / 2.0 : kCardH - h;
    if (tint)
        paintTinted(cr, s, x, y, *tint);
    else {
        cairo_set_source_surface(cr, s, x, y);
        cairo_paint(cr);
    }
}

}  // namespace

void writeCardPreview(const std::filesystem::path& path, const std::vector<RenderedPicture>& main0) {
    std::map<std::string, cairo_surface_t*> byName;
    for (const auto& p : main0) byName[p.name] = p.surface;
    auto frame = [&](const std::string& name) { return byName.count(name) ? byName[name] : nullptr; };
    if (!frame("hexagon.png")) return;

    constexpr int kColumns = 10, kGap = 8;
    const double cellW = kCardW * kBoardScale + kGap, cellH = kCardH * kBoardScale + kGap;
    const int sheetW = static_cast<int>(kColumns * cellW) + kGap, sheetH = static_cast<int>(3 * cellH) + kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet);
    setColor(cr, rgb(0x2A3350));
    cairo_paint(cr);
    for (int kind = 0; kind < 3; ++kind) {
        const KindLook& look = kKinds[kind];
        for (int column = 0; column < kColumns; ++column) {
            const int level = 1 + column * (look.levels - 1) / (kColumns - 1);
            char name[64];
            std::snprintf(name, sizeof name, look.picture, level - 1);
            cairo_save(cr);
            cairo_translate(cr, kGap + column * cellW, kGap + kind * cellH);
            cairo_scale(cr, kBoardScale, kBoardScale);
            Rgb hexTint = look.hexTint, rimTint = rgb(0x1A1A1A);
            place(cr, frame("hexagon.png"), true, &hexTint);
            if (auto* s = frame("panel_shadow.png")) place(cr, s, false);
            if (auto* s = frame(name)) place(cr, s, false);
            if (auto* s = frame("panel_shadow_1.png")) place(cr, s, false, &rimTint);
            if (auto* s = frame(look.plate)) place(cr, s, false);
            // The value label: right edge at 45 right of the centre, top 85 above it (y up in the game).
            const std::string value = std::to_string(level * (kind == 1 ? 10 : 37));
            TextStyle style{
                .size = 30, .fill = palette::white, .fillBottom = rgb(0xDDDDDD), .outlineWidth = 3};
            const double width = textWidth(cr, value, "en", style);
            drawText(cr, value, "en", kCardW / 2.0 + 45 - width / 2, kCardH / 2.0 - 85 + 17, style);
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    writePng(sheet, path);
    cairo_surface_destroy(sheet);
}

}  // namespace content
