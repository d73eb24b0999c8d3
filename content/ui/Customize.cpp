// The unit screen's pieces: header bars, arrows, select and minus buttons, the change button, the gacha and
// experience-video boxes.
#include <cmath>

#include "ArtKit.h"
#include "Picture.h"
#include "UiKit.h"

namespace content::ui {
namespace {

// White: the game tints the two bars (blue-grey and near black).
TK_PICTURE({"customize_bg_header.png", "main1", 768, 56, [](cairo_t* cr, int w, int h, const std::string&) {
                cairo_move_to(cr, 0, 4);
                cairo_line_to(cr, w - 40, 4);
                cairo_line_to(cr, w, h / 2.0);
                cairo_line_to(cr, w - 40, h - 4);
                cairo_line_to(cr, 0, h - 4);
                cairo_close_path(cr);
                setVerticalGradient(cr, 0, h, palette::white, rgb(0xBBBBBB));
                cairo_fill(cr);
                cairo_rectangle(cr, 0, 8, w - 48, 3);
                setColor(cr, palette::white, 0.8);
                cairo_fill(cr);
            }});

// Points right; the game mirrors it for the left arrow.
TK_PICTURE({"customize_arrow.png", "main1", 52, 84, [](cairo_t* cr, int w, int h, const std::string&) {
                cairo_move_to(cr, 6, 6);
                cairo_line_to(cr, w - 6, h / 2.0);
                cairo_line_to(cr, 6, h - 6);
                cairo_line_to(cr, 18, h / 2.0);
                cairo_close_path(cr);
                fillAndOutline(cr, 0, h, palette::goldLight, palette::goldDeep, 3.5);
            }});

TK_PICTURE({"customize_select_0.png", "main1", 120, 60, [](cairo_t* cr, int w, int h, const std::string&) {
                glossyPlate(cr, 2, 2, w - 4, h - 4, 18, palette::buttonGreen);
                plusMark(cr, w / 2.0, h / 2.0 - 2, 40);
            }});
TK_PICTURE({"customize_select_1.png", "main1", 120, 60, [](cairo_t* cr, int w, int h, const std::string&) {
                glossyPlate(cr, 2, 2, w - 4, h - 4, 18, palette::steelDeep);
                checkMark(cr, w / 2.0, h / 2.0 - 2, 40, palette::goldLight);
            }});
TK_PICTURE({"customize_select_minus.png", "main1", 52, 52, [](cairo_t* cr, int w, int h, const std::string&) {
                roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 2, palette::enemy);
                plusMark(cr, w / 2.0, h / 2.0, 36, false);
            }});
// Two arrows chasing round a circle: swap the unit's look.
TK_PICTURE({"customize_change.png", "main1", 60, 60, [](cairo_t* cr, int w, int h, const std::string&) {
                roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 2, palette::buttonBlue);
                cairo_set_line_width(cr, 5);
                setColor(cr, palette::white);
                for (int k = 0; k < 2; ++k) {
                    const double a0 = k * M_PI + 0.3, a1 = a0 + M_PI - 0.7;
                    cairo_arc(cr, w / 2.0, h / 2.0, 15, a0, a1);
                    cairo_stroke(cr);
                    const double tx = w / 2.0 + 15 * std::cos(a1), ty = h / 2.0 + 15 * std::sin(a1);
                    const double dx = -std::sin(a1), dy = std::cos(a1);
                    cairo_move_to(cr, tx + dx * 8, ty + dy * 8);
                    cairo_line_to(cr, tx + dy * 7, ty - dx * 7);
                    cairo_line_to(cr, tx - dy * 7, ty + dx * 7);
                    cairo_close_path(cr);
                    cairo_fill(cr);
                }
            }});

// The gacha button on the unit screen: a small chest that the game wiggles.
TK_PICTURE({"customize_gacha_box.png", "main1", 150, 130, [](cairo_t* cr, int w, int h, const std::string&) {
                glow(cr, w / 2.0, h * 0.6, w * 0.5, palette::magic, 0.5);
                chest(cr, w / 2.0, h - 6, w * 0.8, rgb(0x8A4A22), palette::gold);
            }});
// The experience box of the video reward: a chest of green light.
TK_PICTURE({"customize_ad_box.png", "main1", 260, 220, [](cairo_t* cr, int w, int h, const std::string&) {
                // Clear of the bottom edge, where the window writes the amount and its caption.
                glow(cr, w / 2.0, h * 0.42, w * 0.5, palette::leaf, 0.6);
                chest(cr, w / 2.0, h - 44, w * 0.64, rgb(0x3E6B3A), palette::goldLight);
                art::sparkle(cr, w * 0.2, h * 0.25, 26, palette::goldLight);
                art::sparkle(cr, w * 0.82, h * 0.18, 20, palette::white);
            }});

}  // namespace
}  // namespace content::ui
