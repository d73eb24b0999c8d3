// The header bar and the play screen's mission panel: plate, header buttons, counters, share button,
// ranking icon, the mission panel with its bar and kind icons, and the mission list icons.
#include <cmath>

#include "ArtKit.h"
#include "Picture.h"
#include "UiKit.h"

namespace content::ui {
namespace {

// The header plate hangs from the top-right corner: "new" mark at 55, diamond at 100, camera at 150,
// the menu button in the right 64 pixels. Its top-left corner is cut away so that a three- or four-digit
// moves count beside it stays readable.
TK_PICTURE({"main_bg_header.png", "main1", 300, 96, [](cairo_t* cr, int w, int h, const std::string&) {
                cairo_move_to(cr, 48, 0);
                cairo_line_to(cr, w, 0);
                cairo_line_to(cr, w, h);
                cairo_line_to(cr, 40, h);
                cairo_curve_to(cr, 14, h, 4, h - 20, 4, h - 44);
                cairo_close_path(cr);
                fillAndOutline(cr, 0, h, palette::navyLight, palette::navy, 3);
                cairo_move_to(cr, 8, h - 10);
                cairo_line_to(cr, w, h - 10);
                setColor(cr, palette::gold, 0.8);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }});

// The high score's plate, a picture of its own so that the tutorial, which shows no high score, shows no
// empty plate either.
TK_PICTURE({"main_high_score_bg.png", "main1", 176, 52, [](cairo_t* cr, int w, int h, const std::string&) {
                constexpr double inset = 3;
                const double left = inset, top = inset, width = w - 2 * inset, height = h - 2 * inset;
                roundedRectPath(cr, left, top, width, height, 12);
                fillAndOutline(cr, top, top + height, rgb(0xFFF6DC), rgb(0xE8D6A8), 3);
                cairo_move_to(cr, left + 12, top + 5);
                cairo_line_to(cr, left + width - 12, top + 5);
                setColor(cr, palette::gold, 0.8);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }});

using IconDraw = void (*)(cairo_t*, double, double, double);
void headerButton(cairo_t* cr, int w, int h, Rgb base, IconDraw icon) {
    roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 2, base);
    icon(cr, w / 2.0, h / 2.0, w * 0.5);
}

void cameraIcon(cairo_t* cr, double cx, double cy, double s) {
    roundedRectPath(cr, cx - s * 0.55, cy - s * 0.32, s * 1.1, s * 0.72, s * 0.12);
    fillAndOutline(cr, cy - s * 0.3, cy + s * 0.4, palette::steel, palette::steelDeep, 2);
    cairo_arc(cr, cx, cy + s * 0.04, s * 0.24, 0, 2 * M_PI);
    fillAndOutline(cr, cy - s * 0.2, cy + s * 0.3, palette::navyLight, palette::night, 2);
    cairo_rectangle(cr, cx - s * 0.2, cy - s * 0.46, s * 0.4, s * 0.16);
    fillAndOutline(cr, cy - s * 0.46, cy - s * 0.3, palette::steel, palette::steelDeep, 2);
}
void menuIcon(cairo_t* cr, double cx, double cy, double s) {
    for (int i = -1; i <= 1; ++i) {
        roundedRectPath(cr, cx - s * 0.45, cy + i * s * 0.3 - s * 0.08, s * 0.9, s * 0.16, s * 0.08);
        fillAndOutline(cr, cy - s, cy + s, palette::white, palette::cream, 2);
    }
}
void closeIcon(cairo_t* cr, double cx, double cy, double s) { crossMark(cr, cx, cy, s * 1.4); }
void gemIcon(cairo_t* cr, double cx, double cy, double s) { gem(cr, cx, cy, s * 1.2); }

TK_PICTURE({"header_icon_camera.png", "main1", 48, 48, [](cairo_t* cr, int w, int h, const std::string&) {
                headerButton(cr, w, h, palette::buttonBlue, cameraIcon);
            }});
TK_PICTURE({"header_icon_diamond.png", "main1", 48, 48, [](cairo_t* cr, int w, int h, const std::string&) {
                headerButton(cr, w, h, palette::magic, gemIcon);
            }});
TK_PICTURE({"header_icon_other.png", "main1", 64, 64, [](cairo_t* cr, int w, int h, const std::string&) {
                headerButton(cr, w, h, palette::buttonOrange, menuIcon);
            }});
TK_PICTURE({"header_icon_x.png", "main1", 64, 64, [](cairo_t* cr, int w, int h, const std::string&) {
                headerButton(cr, w, h, palette::enemy, closeIcon);
            }});
// The ranking icon stands left of the high-score texts, which start 18 pixels right of its centre.
TK_PICTURE({"header_icon_ranking.png", "main1", 34, 34, [](cairo_t* cr, int w, int h, const std::string&) {
                headerButton(cr, w, h, palette::gold, crownIcon);
            }});

// Counter boxes hanging on the right screen edge; the game right-aligns the number 20 pixels from the edge.
void counterBox(cairo_t* cr, int w, int h, IconDraw icon) {
    roundedRectPath(cr, 2, 3, w + 30, h - 6, (h - 6) / 2.0);
    setColor(cr, palette::night, 0.85);
    cairo_fill_preserve(cr);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    icon(cr, 28, h / 2.0, 30);
}
void expIcon(cairo_t* cr, double cx, double cy, double s) {
    roundButton(cr, cx, cy, s * 0.6, palette::leaf);
    drawText(cr, "EXP", "en", cx, cy,
             {.size = s * 0.42, .fill = palette::white, .fillBottom = palette::white, .outlineWidth = 1.5});
}
TK_PICTURE({"number_bg_d.png", "main1", 280, 52,
            [](cairo_t* cr, int w, int h, const std::string&) { counterBox(cr, w, h, gemIcon); }});
TK_PICTURE({"number_bg_c.png", "main1", 280, 52,
            [](cairo_t* cr, int w, int h, const std::string&) { counterBox(cr, w, h, expIcon); }});

// Share button: a plate with the share glyph (three linked nodes).
TK_PICTURE({"sns_android.png", "main1", 200, 76, [](cairo_t* cr, int w, int h, const std::string&) {
                glossyPlate(cr, 2, 2, w - 4, h - 4, 22, palette::buttonBlue);
                const double cx = w / 2.0, cy = h / 2.0 - 2;
                const double nodes[3][2] = {{cx - 22, cy}, {cx + 20, cy - 16}, {cx + 20, cy + 16}};
                cairo_move_to(cr, nodes[1][0], nodes[1][1]);
                cairo_line_to(cr, nodes[0][0], nodes[0][1]);
                cairo_line_to(cr, nodes[2][0], nodes[2][1]);
                setColor(cr, palette::white);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
                for (const auto& n : nodes) {
                    cairo_arc(cr, n[0], n[1], 9, 0, 2 * M_PI);
                    setColor(cr, palette::white);
                    cairo_fill(cr);
                }
            }});

// Mission panel: 300 x 64; the bar (centred 13 pixels right of the panel's centre) and the icon overlay share
// it.
constexpr int kPanelWidth = 300, kPanelHeight = 64, kBarWidth = 200, kBarHeight = 16;
TK_PICTURE({"mission_bg.png", "main0", kPanelWidth, kPanelHeight,
            [](cairo_t* cr, int w, int h, const std::string&) {
                roundedRectPath(cr, 2, 2, w - 4, h - 4, 16);
                fillAndOutline(cr, 0, h, palette::navyLight, palette::night, 3);
                roundedRectPath(cr, w / 2.0 + 13 - kBarWidth / 2.0 - 3, h / 2.0 - kBarHeight / 2.0 - 3,
                                kBarWidth + 6, kBarHeight + 6, (kBarHeight + 6) / 2.0);
                setColor(cr, palette::ink);
                cairo_fill(cr);
                cairo_arc(cr, 32, h / 2.0, 25, 0, 2 * M_PI);
                setColor(cr, palette::night);
                cairo_fill_preserve(cr);
                setColor(cr, palette::gold);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }});
// White so that the game's tint colours it.
TK_PICTURE({"mission_bar.png", "main0", kBarWidth, kBarHeight,
            [](cairo_t* cr, int w, int h, const std::string&) {
                roundedRectPath(cr, 0, 0, w, h, h / 2.0);
                setVerticalGradient(cr, 0, h, palette::white, rgb(0xC8C8C8));
                cairo_fill(cr);
                roundedRectPath(cr, 4, 2, w - 8, h * 0.35, h * 0.2);
                setColor(cr, palette::white, 0.8);
                cairo_fill(cr);
            }});

struct MissionKind {
    const char* suffix;
    IconDraw icon;
};
const MissionKind kMissionKinds[] = {
    {"w", swordIcon}, {"e", heartIcon}, {"s", starIcon}, {"m", stepsIcon}, {"h", crownIcon}};

const bool kMissionIcons = [] {
    for (const MissionKind& kind : kMissionKinds) {
        // The panel's icon overlay (placed on the panel's centre) and the list icon of the mission menu.
        pictureRegistry().push_back(
            {std::string("mission_icon_") + kind.suffix + ".png", "main0", kPanelWidth, kPanelHeight,
             [icon = kind.icon](cairo_t* cr, int, int h, const std::string&) { icon(cr, 32, h / 2.0, 30); }});
        pictureRegistry().push_back({std::string("mission_c_icon_") + kind.suffix + ".png", "main0", 72, 72,
                                     [icon = kind.icon](cairo_t* cr, int w, int h, const std::string&) {
                                         roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 3, palette::navyLight);
                                         icon(cr, w / 2.0, h / 2.0, 40);
                                     }});
    }
    return true;
}();
TK_PICTURE({"mission_c_icon_x.png", "main0", 72, 72, [](cairo_t* cr, int w, int h, const std::string&) {
                roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 3, palette::steelDeep);
                drawText(cr, "?", "en", w / 2.0, h / 2.0, {.size = 38, .outlineWidth = 3});
            }});

}  // namespace
}  // namespace content::ui
