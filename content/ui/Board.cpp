// Board pieces of the play screen: the white card hexagon and its shadows, the value plates, the merge,
// charge, attack and tap effects, the skill gauge, the skill button and the empty unit slot.
#include <algorithm>
#include <cmath>

#include "ArtKit.h"
#include "Picture.h"
#include "UiKit.h"

namespace content::ui {
namespace {

using art::ellipse;
using art::registerSeries;

// White, lightly bevelled: the game tints it per card kind, so every shade here is a brightness.
void drawHexagon(cairo_t* cr, int w, int h, const std::string&) {
    cardHexPath(cr, 1.5);
    setColor(cr, rgb(0x8A8A8A));
    cairo_fill(cr);
    cardHexPath(cr, 5);
    setVerticalGradient(cr, 0, h, palette::white, rgb(0xD8D8D8));
    cairo_fill(cr);
    cardHexPath(cr, 12);
    setVerticalGradient(cr, 0, h, rgb(0xE4E4E4), rgb(0xF6F6F6));
    cairo_fill(cr);
    // A soft sheen on the upper half.
    cairo_save(cr);
    cardHexPath(cr, 12);
    cairo_clip(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h * 0.32);
    cairo_curve_to(cr, w * 0.6, h * 0.44, w * 0.4, h * 0.36, 0, h * 0.5);
    cairo_close_path(cr);
    setColor(cr, palette::white, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
}
TK_PICTURE({"hexagon.png", "main0", cardWidth, cardHeight, drawHexagon});

// The ground shadow under the character (anchored at the card's bottom).
TK_PICTURE({"panel_shadow.png", "main0", cardWidth, 36, [](cairo_t* cr, int w, int h, const std::string&) {
                cairo_pattern_t* p =
                    cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w * 0.36);
                cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.45);
                cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
                cairo_save(cr);
                cairo_translate(cr, w / 2.0, h / 2.0);
                cairo_scale(cr, 1.0, 0.32);
                cairo_translate(cr, -w / 2.0, -h / 2.0);
                cairo_set_source(cr, p);
                cairo_paint(cr);
                cairo_restore(cr);
                cairo_pattern_destroy(p);
            }});

// The card's rim drawn over the character; white so that its dark tint frames the picture.
TK_PICTURE({"panel_shadow_1.png", "main0", cardWidth, cardHeight,
            [](cairo_t* cr, int w, int h, const std::string&) {
                cardHexPath(cr, 1.5);
                cardHexPath(cr, 6);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                setColor(cr, palette::white);
                cairo_fill(cr);
                // Inner vignette at the foot of the card, where the value plate sits.
                cairo_save(cr);
                cardHexPath(cr, 6);
                cairo_clip(cr);
                cairo_pattern_t* p = cairo_pattern_create_linear(0, h * 0.72, 0, h);
                cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
                cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.55);
                cairo_set_source(cr, p);
                cairo_paint(cr);
                cairo_pattern_destroy(p);
                cairo_restore(cr);
            }});

// Value plates: a badge across the top of the card whose right part carries the value label (right edge at
// x 115), with the kind's icon on a medallion at its left end, clear of a four-digit late-game attack.
void valuePlate(cairo_t* cr, Rgb base, void (*icon)(cairo_t*, double, double, double)) {
    for (bool medallion : {false, true}) {
        if (medallion) {
            cairo_new_path(cr);
            cairo_arc(cr, 17, 22, 13, 0, 2 * M_PI);
        } else {
            roundedRectPath(cr, 18, 3, 108, 38, 14);
        }
        setColor(cr, palette::ink, medallion ? 0.95 : 0.85);
        cairo_fill_preserve(cr);
        setColor(cr, base.shade(-0.2));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    icon(cr, 17, 22, 18);
}

TK_PICTURE({"panel_weapon_atk.png", "main0", cardWidth, cardHeight,
            [](cairo_t* cr, int, int, const std::string&) {
                valuePlate(cr, palette::weapon,
                           [](cairo_t* c, double x, double y, double s) { swordIcon(c, x, y + 8, s); });
            }});
TK_PICTURE({"panel_skill_sp.png", "main0", cardWidth, cardHeight,
            [](cairo_t* cr, int, int, const std::string&) { valuePlate(cr, palette::skill, starIcon); }});
TK_PICTURE({"panel_enemy_hp.png", "main0", cardWidth, cardHeight,
            [](cairo_t* cr, int, int, const std::string&) { valuePlate(cr, palette::enemy, heartIcon); }});

// Effects share one square canvas; t runs 0 .. 1 over the frames of an animation.
constexpr int kEffectSize = 200;

// Merge: a white-gold flash that blooms into a ring of sparkles and fades.
void drawMerge(cairo_t* cr, int frame) {
    const double t = frame / 9.0, c = kEffectSize / 2.0, fade = 1 - t;
    glow(cr, c, c, 40 + 60 * t, palette::goldLight, 0.9 * fade);
    cairo_arc(cr, c, c, 20 + 75 * t, 0, 2 * M_PI);
    setColor(cr, palette::white, fade);
    cairo_set_line_width(cr, 10 * fade + 1);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + t * 0.6, r = 25 + 70 * t;
        art::sparkle(cr, c + r * std::cos(a), c + r * std::sin(a), 22 * (1 - t * 0.7), palette::goldLight);
    }
}

// Charge: yellow motes spiralling inwards into a bright core.
void drawCharge(cairo_t* cr, int frame) {
    const double t = frame / 8.0, c = kEffectSize / 2.0;
    glow(cr, c, c, 30 + 40 * std::sin(t * M_PI), palette::skill, 0.9);
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * M_PI / 10 + t * 3, r = 90 * (1 - t) + 10;
        cairo_arc(cr, c + r * std::cos(a), c + r * std::sin(a), 7 * (1 - t * 0.5), 0, 2 * M_PI);
        setColor(cr, palette::goldLight, 1 - t * 0.6);
        cairo_fill(cr);
    }
    art::sparkle(cr, c, c, 30 + 60 * std::sin(t * M_PI), palette::white);
}

// Attack: two crossing slashes, then an orange impact burst.
void drawAttack(cairo_t* cr, int frame) {
    const double t = (frame + 1) / 9.0, c = kEffectSize / 2.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 2; ++k) {
        const double start = k * 0.2, p = std::clamp((t - start) / 0.4, 0.0, 1.0);
        if (p <= 0) continue;
        const double fade = std::clamp(1.6 - t * 1.6, 0.0, 1.0), dir = k == 0 ? 1 : -1;
        cairo_move_to(cr, c - 80 * dir, c - 80);
        cairo_line_to(cr, c - 80 * dir + 160 * dir * p, c - 80 + 160 * p);
        setColor(cr, palette::fire, fade);
        cairo_set_line_width(cr, 16);
        cairo_stroke_preserve(cr);
        setColor(cr, palette::white, fade);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    if (t >= 0.4) {
        const double p = (t - 0.4) / 0.6;
        glow(cr, c, c, 40 + 50 * p, palette::fire, 1 - p);
        starPath(cr, c, c, 30 + 60 * p, 14 + 25 * p, 8, p);
        setColor(cr, palette::goldLight, 1 - p);
        cairo_fill(cr);
    }
}

const bool kEffects =
    (registerSeries("panel_effect_u_%02d.png", 10, "main0", kEffectSize, kEffectSize, drawMerge),
     registerSeries("panel_effect_s_%02d.png", 9, "main0", kEffectSize, kEffectSize, drawCharge),
     registerSeries("panel_effect_a_%02d.png", 8, "main0", kEffectSize, kEffectSize, drawAttack), true);

// The tap mark: a bright ring the game scales and fades.
TK_PICTURE({"main_ef_tap_0.png", "main0", 120, 120, [](cairo_t* cr, int w, int h, const std::string&) {
                glow(cr, w / 2.0, h / 2.0, w / 2.0, palette::diamond, 0.5);
                cairo_arc(cr, w / 2.0, h / 2.0, w * 0.36, 0, 2 * M_PI);
                setColor(cr, palette::white, 0.95);
                cairo_set_line_width(cr, 7);
                cairo_stroke(cr);
            }});

// The mission panel's sparkle; sparkle sizes are radii, kept inside the square so no edge shows.
TK_PICTURE({"effect.png", "main0", 48, 48, [](cairo_t* cr, int w, int h, const std::string&) {
                glow(cr, w / 2.0, h / 2.0, w / 2.0, palette::goldLight, 0.7);
                art::sparkle(cr, w / 2.0, h / 2.0, w * 0.42);
            }});

// Skill gauge: track, fill (cropped from the left by the game), frame over both, the star and its flash. The
// game centres the bar 13 pixels above the screen's foot and sets the "SP" read-out just above it, so the bar
// stays low (24 pixels) and the star keeps left of the read-out.
constexpr int kBarWidth = 560, kBarHeight = 24, kBarInsetX = 8, kBarInsetY = 6;
void barInnerPath(cairo_t* cr, int w, int h, double grow) {
    const double innerH = h - 2 * kBarInsetY + 2 * grow;
    roundedRectPath(cr, kBarInsetX - grow, kBarInsetY - grow, w - 2 * kBarInsetX + 2 * grow, innerH,
                    innerH / 2);
}
TK_PICTURE({"main_skill_bar_0.png", "main0", kBarWidth, kBarHeight,
            [](cairo_t* cr, int w, int h, const std::string&) {
                roundedRectPath(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
                setColor(cr, palette::ink);
                cairo_fill(cr);
                barInnerPath(cr, w, h, 0);
                setVerticalGradient(cr, kBarInsetY, h - kBarInsetY, palette::night, palette::navy);
                cairo_fill(cr);
            }});
TK_PICTURE({"main_skill_bar_1.png", "main0", kBarWidth, kBarHeight,
            [](cairo_t* cr, int w, int h, const std::string&) {
                barInnerPath(cr, w, h, 0);
                cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
                cairo_pattern_add_color_stop_rgb(p, 0, palette::magic.r, palette::magic.g, palette::magic.b);
                cairo_pattern_add_color_stop_rgb(p, 1, palette::skill.r, palette::skill.g, palette::skill.b);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
                roundedRectPath(cr, kBarInsetX + 6, kBarInsetY + 1.5, w - 2 * kBarInsetX - 12, 4, 2);
                setColor(cr, palette::white, 0.4);
                cairo_fill(cr);
            }});
TK_PICTURE({"main_skill_bar_2.png", "main0", kBarWidth, kBarHeight,
            [](cairo_t* cr, int w, int h, const std::string&) {
                roundedRectPath(cr, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2.0);
                barInnerPath(cr, w, h, 1);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                setVerticalGradient(cr, 0, h, palette::goldLight, palette::goldDeep);
                cairo_fill(cr);
                const double innerW = w - 2 * kBarInsetX;
                for (int i = 1; i < 4; ++i) {  // quarter ticks
                    cairo_rectangle(cr, kBarInsetX + innerW * i / 4.0 - 1, kBarInsetY, 2, h - 2 * kBarInsetY);
                    setColor(cr, palette::white, 0.35);
                    cairo_fill(cr);
                }
            }});
TK_PICTURE({"main_skill_bar_i.png", "main0", 52, 52, [](cairo_t* cr, int w, int h, const std::string&) {
                starPath(cr, w / 2.0, h / 2.0 + 1.5, 23, 10.5, 5);
                fillAndOutline(cr, 3, h - 3, palette::goldLight, palette::skillDeep, 3);
                art::highlight(cr, w / 2.0 - 4, h / 2.0 - 6, 5.5, 3);
            }});
TK_PICTURE({"main_skill_bar_ef.png", "main0", 96, 96, [](cairo_t* cr, int w, int h, const std::string&) {
                glow(cr, w / 2.0, h / 2.0, w / 2.0, palette::goldLight, 0.9);
                art::sparkle(cr, w / 2.0, h / 2.0, w * 0.42);
            }});

// The skill button on a unit's picture (anchored at its foot): a glowing star badge.
TK_PICTURE({"main_chara_skill.png", "main0", 150, 62, [](cairo_t* cr, int w, int h, const std::string&) {
                glow(cr, w / 2.0, h / 2.0, w / 2.0, palette::magic, 0.6);
                glossyPlate(cr, 10, 8, w - 20, h - 14, (h - 14) / 2.0, palette::magic);
                for (int i = -1; i <= 1; ++i) {
                    starPath(cr, w / 2.0 + i * 34, h / 2.0 + 1, i == 0 ? 16 : 11, i == 0 ? 7 : 5, 5);
                    fillAndOutline(cr, 8, h - 8, palette::goldLight, palette::skill, 2);
                }
            }});

// An empty unit slot, the size of a unit's picture.
TK_PICTURE({"customize_chara_no.png", "main0", 180, 200, [](cairo_t* cr, int w, int h, const std::string&) {
                roundedRectPath(cr, 8, 8, w - 16, h - 16, 20);
                setColor(cr, palette::night, 0.55);
                cairo_fill_preserve(cr);
                const double dash[] = {14, 8};
                cairo_set_dash(cr, dash, 2, 0);
                cairo_set_line_width(cr, 4);
                setColor(cr, palette::cream, 0.6);
                cairo_stroke(cr);
                cairo_set_dash(cr, nullptr, 0, 0);
                cairo_arc(cr, w / 2.0, h / 2.0, 30, 0, 2 * M_PI);
                setColor(cr, palette::cream, 0.25);
                cairo_fill(cr);
                cairo_move_to(cr, w / 2.0 - 14, h / 2.0);
                cairo_line_to(cr, w / 2.0 + 14, h / 2.0);
                cairo_move_to(cr, w / 2.0, h / 2.0 - 14);
                cairo_line_to(cr, w / 2.0, h / 2.0 + 14);
                cairo_set_line_width(cr, 6);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                setColor(cr, palette::cream, 0.7);
                cairo_stroke(cr);
            }});

}  // namespace
}  // namespace content::ui
