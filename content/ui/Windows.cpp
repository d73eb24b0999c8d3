// Modal windows and their buttons: the tiled backdrop, the gold frame strips, the close button, the button
// plates in every size, item panel, diamond and video icons, presents, ticker plate and the loading spinner.
#include <cmath>
#include <tuple>
#include <utility>

#include "ArtKit.h"
#include "Picture.h"
#include "UiKit.h"

namespace content::ui {
namespace {

// The tiled backdrop behind windows: a navy lattice that repeats seamlessly.
TK_PICTURE(
    {"images/window_bg2.png", "", 128, 128, [](cairo_t* cr, int w, int h, const std::string&) {
         setColor(cr, palette::navy, 0.55);  // translucent: the board stays dimly visible behind a window
         cairo_paint(cr);
         cairo_set_line_width(cr, 2);
         setColor(cr, palette::navyLight, 0.6);
         for (int k = -1; k <= 1; ++k) {
             cairo_move_to(cr, k * w, 0);
             cairo_line_to(cr, k * w + w, h);
             cairo_move_to(cr, k * w + w, 0);
             cairo_line_to(cr, k * w, h);
         }
         cairo_stroke(cr);
         for (auto [x, y] :
              {std::pair{0.0, 0.0}, {1.0 * w, 0.0}, {0.0, 1.0 * h}, {1.0 * w, 1.0 * h}, {w / 2.0, h / 2.0}}) {
             starPath(cr, x, y, 7, 2.5, 4);
             setColor(cr, palette::gold, 0.35);
             cairo_fill(cr);
         }
     }});

// The ornate gold strip on a window's upper and lower edge.
TK_PICTURE({"window_waku.png", "main1", 720, 30, [](cairo_t* cr, int w, int h, const std::string&) {
                roundedRectPath(cr, 2, 7, w - 4, h - 14, 8);
                fillAndOutline(cr, 7, h - 7, palette::goldLight, palette::goldDeep, 3);
                cairo_rectangle(cr, 30, h / 2.0 - 1, w - 60, 2);
                setColor(cr, palette::goldDeep, 0.8);
                cairo_fill(cr);
                for (double x : {w / 2.0, 16.0, w - 16.0}) {
                    cairo_save(cr);
                    cairo_translate(cr, x, h / 2.0);
                    cairo_rotate(cr, M_PI / 4);
                    cairo_rectangle(cr, -9, -9, 18, 18);
                    cairo_restore(cr);
                    fillAndOutline(cr, 0, h, palette::goldLight, palette::gold, 3);
                    gem(cr, x, h / 2.0, 12, palette::enemy.shade(0.3), palette::enemyDeep);
                }
            }});

TK_PICTURE({"window_x.png", "main1", 76, 76, [](cairo_t* cr, int w, int h, const std::string&) {
                roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 3, palette::enemy);
                crossMark(cr, w / 2.0, h / 2.0, w * 0.7);
            }});

struct ButtonDef {
    const char* name;
    int width, height;
    Rgb base;
};

// Buttons are plain plates: the game puts the words on them. The tinted ones (disabled, "no") are warm and
// bright so that a dark or pink tint still reads: the pink tint halves green, which turned a green plate
// brown. The roster's level-up button and its placeholder carry three rows (cost, caption, bonus).
const bool kButtons = [] {
    for (const ButtonDef& b : {ButtonDef{"window_button.png", 240, 84, palette::buttonOrange},
                               ButtonDef{"window_button_l.png", 480, 84, palette::buttonOrange},
                               ButtonDef{"window_button_check.png", 480, 84, palette::buttonBlue},
                               ButtonDef{"window_button_m.png", 170, 100, palette::steel},
                               ButtonDef{"window_button_m2.png", 170, 100, palette::buttonOrange},
                               ButtonDef{"window_button_s.png", 130, 84, palette::buttonOrange}}) {
        pictureRegistry().push_back({b.name, "main1", b.width, b.height,
                                     [base = b.base](cairo_t* cr, int w, int h, const std::string&) {
                                         glossyPlate(cr, 2, 2, w - 4, h - 4, std::min(22.0, h / 3.0), base);
                                     }});
    }
    return true;
}();

// The check mark laid over the chosen language's row: a gold tick in a badge at the row's right end.
TK_PICTURE({"window_button_l2.png", "main1", 480, 84, [](cairo_t* cr, int w, int h, const std::string&) {
                roundButton(cr, w - 46, h / 2.0, 28, palette::gold);
                checkMark(cr, w - 46, h / 2.0, 42);
            }});

// A recessed plate behind a short caption (the continues left, the shop's bonus title).
TK_PICTURE({"window_item.png", "main1", 280, 60, [](cairo_t* cr, int w, int h, const std::string&) {
                roundedRectPath(cr, 3, 3, w - 6, h - 6, 18);
                setVerticalGradient(cr, 0, h, palette::night, palette::navy);
                cairo_fill_preserve(cr);
                setColor(cr, palette::gold);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
                roundedRectPath(cr, 10, 10, w - 20, h - 20, 10);
                setColor(cr, palette::navyLight, 0.5);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }});

TK_PICTURE({"window_d_l.png", "main1", 64, 64, [](cairo_t* cr, int w, int h, const std::string&) {
                glow(cr, w / 2.0, h / 2.0, w / 2.0, palette::diamond, 0.5);
                gem(cr, w / 2.0, h / 2.0, 52);
            }});
TK_PICTURE({"window_ad_video.png", "main1", 64, 64,
            [](cairo_t* cr, int w, int h, const std::string&) { videoMark(cr, w / 2.0, h / 2.0, 60); }});
TK_PICTURE({"window_ad_video_s.png", "main1", 44, 44,
            [](cairo_t* cr, int w, int h, const std::string&) { videoMark(cr, w / 2.0, h / 2.0, 42); }});
TK_PICTURE({"window_present_daily.png", "main1", 96, 96, [](cairo_t* cr, int w, int h, const std::string&) {
                present(cr, w / 2.0, h / 2.0 + 8, 90, palette::enemy, palette::goldLight);
            }});
TK_PICTURE({"window_present_free.png", "main1", 96, 96, [](cairo_t* cr, int w, int h, const std::string&) {
                present(cr, w / 2.0, h / 2.0 + 8, 90, palette::buttonBlue, palette::diamond);
            }});

// The plate of one ticker message.
TK_PICTURE({"window_txt_bg.png", "main1", 620, 58, [](cairo_t* cr, int w, int h, const std::string&) {
                roundedRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
                setColor(cr, palette::night, 0.82);
                cairo_fill_preserve(cr);
                setColor(cr, palette::gold, 0.9);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }});

// The spinner (the game turns it): twelve dots fading round the circle.
TK_PICTURE({"loading.png", "main1", 96, 96, [](cairo_t* cr, int w, int h, const std::string&) {
                for (int i = 0; i < 12; ++i) {
                    const double a = i * M_PI / 6;
                    cairo_arc(cr, w / 2.0 + 36 * std::cos(a), h / 2.0 + 36 * std::sin(a), 4 + i * 0.45, 0,
                              2 * M_PI);
                    setColor(cr, palette::cream, 0.15 + i * 0.07);
                    cairo_fill(cr);
                }
            }});

// Gacha: the chest in the window, its price plate, the "all owned" plate and the rays behind a new unit.
TK_PICTURE(
    {"gacha_box.png", "main1", 280, 240, [](cairo_t* cr, int w, int h, const std::string&) {
         // The chest stands clear of the bottom edge: the window writes its question just above that edge.
         glow(cr, w / 2.0, h * 0.45, w * 0.5, palette::magic, 0.55);
         chest(cr, w / 2.0, h - 44, w * 0.7, rgb(0x8A4A22), palette::gold);
         for (auto [x, y, s] : {std::tuple{40.0, 50.0, 26.0}, {w - 36.0, 70.0, 20.0}, {w / 2.0, 24.0, 30.0}})
             art::sparkle(cr, x, y, s, palette::goldLight);
     }});
TK_PICTURE({"gacha_diamond.png", "main1", 170, 56, [](cairo_t* cr, int w, int h, const std::string&) {
                roundedRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
                fillAndOutline(cr, 0, h, palette::navyLight, palette::night, 3);
                gem(cr, 34, h / 2.0, 36);
            }});
TK_PICTURE({"gacha_complete.png", "main1", 440, 60, [](cairo_t* cr, int w, int h, const std::string&) {
                roundedRectPath(cr, 2, 2, w - 4, h - 4, 14);
                fillAndOutline(cr, 0, h, palette::cream, palette::goldLight, 3);
            }});
TK_PICTURE({"heroes_get_bg.png", "tutorial", 512, 512, [](cairo_t* cr, int w, int h, const std::string&) {
                const double c = w / 2.0;
                cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
                cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
                cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.45);
                cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
                for (int i = 0; i < 16; ++i) {
                    const double a = i * M_PI / 8, spread = M_PI / 22;
                    cairo_move_to(cr, c, c);
                    cairo_line_to(cr, c + c * std::cos(a - spread), c + c * std::sin(a - spread));
                    cairo_line_to(cr, c + c * std::cos(a + spread), c + c * std::sin(a + spread));
                    cairo_close_path(cr);
                }
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
                glow(cr, c, c, c * 0.45, palette::white, 0.9);
            }});

}  // namespace
}  // namespace content::ui
