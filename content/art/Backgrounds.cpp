// The full-screen backgrounds: the play board's dusk field (images/main_bg.png) and the unit screen's guild
// hall (images/customize_bg.png), laid out around where each screen puts its read-outs and panels.
#include <cmath>
#include <string>

#include "ArtKit.h"
#include "Picture.h"
#include "WorldArt.h"

namespace content::art {

void drawSky(cairo_t* cr, double w, double h) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, palette::night.r, palette::night.g, palette::night.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, palette::navyLight.r, palette::navyLight.g,
                                     palette::navyLight.b);
    const Rgb dusk = rgb(0xC97AA8);
    cairo_pattern_add_color_stop_rgb(sky, 0.8, dusk.r, dusk.g, dusk.b);
    const Rgb glowLow = rgb(0xFFC08A);
    cairo_pattern_add_color_stop_rgb(sky, 1, glowLow.r, glowLow.g, glowLow.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    Rng rng(2024);
    for (int i = 0; i < 90; ++i) {
        const double x = rng.uniform(0, w), y = rng.uniform(0, h * 0.5), r = rng.uniform(0.8, 2.4);
        ellipse(cr, x, y, r, r);
        setColor(cr, palette::white, rng.uniform(0.3, 0.9) * (1 - y / (h * 0.55)));
        cairo_fill(cr);
    }
    for (int i = 0; i < 5; ++i)
        sparkle(cr, rng.uniform(20, w - 20), rng.uniform(20, h * 0.3), rng.uniform(5, 9));
}

namespace {

// A ridge line of jagged peaks across the width, filled down to the bottom.
void ridge(cairo_t* cr, double w, double base, double height, double bottom, Rgb c, std::uint32_t seed) {
    Rng rng(seed);
    cairo_move_to(cr, 0, bottom);
    cairo_line_to(cr, 0, base);
    for (double x = 0; x < w;) {
        const double step = rng.uniform(60, 130);
        cairo_line_to(cr, x + step / 2, base - rng.uniform(height * 0.4, height));
        x += step;
        cairo_line_to(cr, x, base - rng.uniform(0, height * 0.25));
    }
    cairo_line_to(cr, w, bottom);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

void castle(cairo_t* cr, double x, double base, double s, Rgb c) {
    const double towers[][3] = {{-46, 70, 16}, {-16, 110, 20}, {22, 86, 18}, {52, 60, 14}};
    for (const auto& t : towers) {
        cairo_rectangle(cr, x + t[0] * s - t[2] * s / 2, base - t[1] * s, t[2] * s, t[1] * s);
        const double roof[] = {
            x + t[0] * s - t[2] * s * 0.7, base - t[1] * s, x + t[0] * s, base - t[1] * s - 26 * s,
            x + t[0] * s + t[2] * s * 0.7, base - t[1] * s};
        polygon(cr, roof, 3);
    }
    cairo_rectangle(cr, x - 56 * s, base - 44 * s, 112 * s, 44 * s);
    setColor(cr, c);
    cairo_fill(cr);
    Rng rng(77);
    for (int i = 0; i < 7; ++i) {  // lit windows
        ellipse(cr, x + rng.uniform(-50, 56) * s, base - rng.uniform(20, 90) * s, 2.2 * s, 3.2 * s);
        setColor(cr, palette::goldLight, 0.9);
        cairo_fill(cr);
    }
}

}  // namespace

void drawHills(cairo_t* cr, double w, double top, double bottom) {
    ridge(cr, w, top + 60, 90, bottom, rgb(0x4A3A78), 11);
    castle(cr, w * 0.86, top + 70, 0.9, rgb(0x3A2E62));
    ridge(cr, w, top + 110, 60, bottom, rgb(0x33295A), 23);
    cairo_move_to(cr, 0, top + 150);  // the grassy hill the heroes stand on
    cairo_curve_to(cr, w * 0.3, top + 110, w * 0.7, top + 120, w, top + 145);
    cairo_line_to(cr, w, bottom);
    cairo_line_to(cr, 0, bottom);
    cairo_close_path(cr);
    fillAndOutline(cr, top + 110, bottom, rgb(0x3E7A4A), rgb(0x1A3326), 0);
    Rng rng(5);
    for (int i = 0; i < 60; ++i) {  // grass tufts
        const double x = rng.uniform(0, w), y = rng.uniform(top + 150, bottom);
        cairo_move_to(cr, x - 4, y);
        cairo_line_to(cr, x, y - 8);
        cairo_line_to(cr, x + 4, y);
        setColor(cr, rgb(0x6BC45A), 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

namespace {

constexpr int kScreenW = 768, kScreenH = 1024;

// A faint hexagon lattice behind the board, so the cards stand on a table rather than in the sky.
void boardTable(cairo_t* cr) {
    roundedRectPath(cr, 84, 88, kScreenW - 168, 720, 36);
    setColor(cr, palette::night, 0.55);
    cairo_fill_preserve(cr);
    setColor(cr, palette::gold, 0.55);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    roundedRectPath(cr, 88, 92, kScreenW - 176, 712, 32);
    cairo_clip(cr);
    const double r = 34, dx = r * 1.5, dy = r * std::sqrt(3.0);
    for (int col = 0; col * dx < kScreenW; ++col) {
        for (int row = -1; row * dy < kScreenH; ++row) {
            const double cx = col * dx, cy = row * dy + (col % 2 ? dy / 2 : 0);
            for (int k = 0; k <= 6; ++k) {
                const double a = k * M_PI / 3;
                if (k == 0)
                    cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
                else
                    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            }
        }
    }
    setColor(cr, palette::white, 0.05);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The light ribbon under the dark high-score texts at the top left (caption from y 55, value from y 67, both
// from x 134, right of the ranking icon). Its right end tucks under the mission panel, which starts at x 234;
// the gold rule runs above the caption so that it never crosses the value's digits.
void playBackground(cairo_t* cr, int w, int h, const std::string&) {
    drawSky(cr, w, h);
    drawHills(cr, w, 690, h);
    roundedRectPath(cr, 0, 0, w, 40, 0);  // a darker band under the score read-outs
    setColor(cr, palette::night, 0.5);
    cairo_fill(cr);
    boardTable(cr);
    cairo_rectangle(cr, 0, h - 56, w, 56);  // the skill gauge's strip
    setVerticalGradient(cr, h - 56, h, palette::night.shade(0.1), palette::night);
    cairo_fill(cr);
}

// Guild hall: a dark beamed ceiling for the title, a warm plaster wall behind the roster, a stage for the
// three skill members.
void unitBackground(cairo_t* cr, int w, int h, const std::string&) {
    const Rgb wood = rgb(0x6B4423), woodDeep = rgb(0x3A2412);
    cairo_rectangle(cr, 0, 0, w, h);
    setVerticalGradient(cr, 0, h, rgb(0xF4E6C4), rgb(0xE0C894));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {  // arched windows onto the night sky
        const double x = 130 + i * 254, top = 300, bw = 110, bh = 300;
        auto arch = [&] {
            cairo_new_path(cr);
            cairo_arc(cr, x, top + bw / 2, bw / 2, M_PI, 2 * M_PI);
            cairo_line_to(cr, x + bw / 2, top + bh);
            cairo_line_to(cr, x - bw / 2, top + bh);
            cairo_close_path(cr);
        };
        cairo_save(cr);
        arch();
        cairo_clip(cr);
        drawSky(cr, w, 900);
        cairo_restore(cr);
        arch();
        setColor(cr, wood);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, top + bh);
        cairo_move_to(cr, x - bw / 2, top + bh * 0.45);
        cairo_line_to(cr, x + bw / 2, top + bh * 0.45);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // Pillars stand below the light frieze that carries the screen's dark bonus texts.
    for (double x : {0.0, 256.0, 512.0, 768.0}) {
        cairo_rectangle(cr, x - 16, 262, 32, 528);
        setVerticalGradient(cr, 262, 790, wood, woodDeep);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 256, w, 8);
    setColor(cr, wood);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, w, 150);  // ceiling with beams
    setVerticalGradient(cr, 0, 150, woodDeep.shade(-0.3), wood);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, i * 140 - 10, 0, 24, 150);
        setColor(cr, woodDeep, 0.6);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 140, w, 12);
    setColor(cr, palette::gold);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 790, w, h - 790);  // stage and carpet
    setVerticalGradient(cr, 790, h, wood.shade(-0.1), woodDeep.shade(-0.4));
    cairo_fill(cr);
    const double carpet[] = {250, 790, 518, 790, 640, 1024, 128, 1024};
    polygon(cr, carpet, 4);
    fillAndOutline(cr, 790, h, rgb(0xB0303A), rgb(0x6A1420), 0);
    cairo_move_to(cr, 0, 790);
    cairo_line_to(cr, w, 790);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

}  // namespace

TK_PICTURE({"images/main_bg.png", "", kScreenW, kScreenH, playBackground});
TK_PICTURE({"images/customize_bg.png", "", kScreenW, kScreenH, unitBackground});

}  // namespace content::art
