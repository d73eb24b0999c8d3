// Frames that show words, drawn once per language into the language atlas: mission caption, skill banner,
// high-score stamp, screenshot title, "new" marks, status plate, gacha and experience banners, cloud-save
// buttons and the help tabs.
#include <cmath>
#include <utility>

#include "ArtKit.h"
#include "Picture.h"
#include "UiKit.h"

namespace content::ui {
namespace {

using Locale = const std::string&;

// Sits on the mission panel, above the progress bar, left of the "done/goal" counter.
TK_PICTURE({"mission_txt.png", "image", 300, 64, [](cairo_t* cr, int w, int h, Locale locale) {
                captionText(cr, caption("mission", locale), locale, 112, 13, 15, 100);
            }});

TK_PICTURE({"skill_cut_txt.png", "image", 640, 130, [](cairo_t* cr, int w, int h, Locale locale) {
                cairo_move_to(cr, 40, 20);
                cairo_line_to(cr, w - 10, 20);
                cairo_line_to(cr, w - 40, h - 20);
                cairo_line_to(cr, 10, h - 20);
                cairo_close_path(cr);
                fillAndOutline(cr, 20, h - 20, palette::magic, palette::magicDeep, 4);
                captionText(cr, caption("skill", locale), locale, w / 2.0, h / 2.0, 64, w - 120,
                            palette::white, palette::goldLight);
            }});

TK_PICTURE(
    {"highscore_stamp.png", "image", 220, 120, [](cairo_t* cr, int w, int h, Locale locale) {
         // The stamp is placed above and right of the score's centre; the badge sits in the upper right of
         // a transparent canvas so that it lands beside the digits instead of on them.
         const double k = 0.45, bx = w / 2.0 + 30, by = h / 2.0 - 26;
         cairo_save(cr);
         cairo_translate(cr, bx, by);
         cairo_scale(cr, k, k);
         cairo_rotate(cr, -0.14);
         const Rgb red = rgb(0xE02A36);
         roundedRectPath(cr, -150, -52, 300, 104, 18);
         setColor(cr, palette::white, 0.9);
         cairo_fill_preserve(cr);
         setColor(cr, red);
         cairo_set_line_width(cr, 8);
         cairo_stroke(cr);
         roundedRectPath(cr, -138, -40, 276, 80, 12);
         cairo_set_line_width(cr, 3);
         cairo_stroke(cr);
         drawText(
             cr, caption("highscore", locale), locale, 0, 0,
             {.size = 48, .fill = red, .fillBottom = red.shade(-0.3), .outlineWidth = 0, .maxWidth = 250});
         cairo_restore(cr);
         for (auto [x, y] : {std::pair{bx - 62, by - 20}, {bx + 66, by + 22}})
             art::sparkle(cr, x, y, 14, palette::goldLight);
     }});

// The title laid over shared screenshots: the game's name on a hex emblem.
TK_PICTURE({"sns_ss_title.png", "image", 520, 140, [](cairo_t* cr, int w, int h, Locale locale) {
                roundedRectPath(cr, 10, 30, w - 20, h - 60, 30);
                setColor(cr, palette::night, 0.75);
                cairo_fill(cr);
                for (int i = 0; i < 3; ++i) {
                    const Rgb kinds[] = {palette::weapon, palette::skill, palette::enemy};
                    hexagonPath(cr, 24 + i * 26, 44 + (i % 2) * 18, 44, 38);
                    fillAndOutline(cr, 40, 100, kinds[i].shade(0.3), kinds[i].shade(-0.2), 3);
                }
                captionText(cr, caption("title", locale), locale, w / 2.0 + 50, h / 2.0, 60, w - 160);
            }});

void newBadge(cairo_t* cr, int w, int h, Locale locale, Rgb base) {
    roundedRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    fillAndOutline(cr, 0, h, base.shade(0.2), base.shade(-0.3), 3);
    captionText(cr, caption("new", locale), locale, w / 2.0, h / 2.0, h * 0.55, w - 8, palette::white,
                palette::cream);
}
// The marks stand left of the header's diamond button (centred 45 points left of it): at most 44 wide so
// that they stop where the button begins.
TK_PICTURE({"icon_new.png", "image", 44, 28,
            [](cairo_t* cr, int w, int h, Locale locale) { newBadge(cr, w, h, locale, palette::enemy); }});
// The mark when a bonus and a video are both waiting: gold, with the video badge.
TK_PICTURE({"icon_new2.png", "image", 44, 48, [](cairo_t* cr, int w, int h, Locale locale) {
                cairo_save(cr);
                cairo_translate(cr, 0, 20);
                newBadge(cr, w, 28, locale, palette::buttonOrange);
                cairo_restore(cr);
                videoMark(cr, w - 12, 11, 20);
            }});
TK_PICTURE({"customize_chara_new.png", "image", 120, 60, [](cairo_t* cr, int w, int h, Locale locale) {
                starPath(cr, w / 2.0, h / 2.0, w * 0.5, w * 0.34, 12);
                cairo_save(cr);
                cairo_translate(cr, w / 2.0, h / 2.0);
                cairo_scale(cr, 1.0, double(h) / w);
                cairo_translate(cr, -w / 2.0, -h / 2.0);
                starPath(cr, w / 2.0, w / 2.0, w * 0.5, w * 0.36, 14);
                cairo_restore(cr);
                cairo_new_path(cr);
                cairo_save(cr);
                cairo_scale(cr, 1.0, double(h) / w);
                starPath(cr, w / 2.0, w / 2.0, w * 0.5, w * 0.38, 14);
                cairo_restore(cr);
                fillAndOutline(cr, 0, h, palette::goldLight, palette::buttonOrange, 3);
                captionText(cr, caption("new_unit", locale), locale, w / 2.0, h / 2.0, 24, w - 30,
                            palette::enemy, palette::enemyDeep);
            }});

// A roster column's card, hung from the picture's top left corner: clear where the 180 x 200 picture shows,
// then a parchment panel down to the level-up button. The game writes on it: the level number at (40, 214)
// from the top, the skill text from (30, 260) in a width of 150, the attack bonus centred at (45, 365).
TK_PICTURE({"customize_chara_status.png", "image", 180, 390, [](cairo_t* cr, int w, int h, Locale locale) {
                const double top = 196;
                roundedRectPath(cr, 2, top, w - 4, h - top - 2, 14);
                fillAndOutline(cr, top, h, palette::cream, rgb(0xEAD9A6), 3);
                // Level row on a navy band.
                roundedRectPath(cr, 6, top + 3, w - 12, 32, 10);
                setColor(cr, palette::navyLight);
                cairo_fill(cr);
                captionText(cr, caption("status", locale), locale, 22, 214, 22, 30);
                // The skill text's mark and the rule above it.
                cairo_rectangle(cr, 10, 243, w - 20, 2);
                setColor(cr, palette::goldDeep, 0.6);
                cairo_fill(cr);
                starIcon(cr, 16, 268, 11);
                // Attack bonus row: sword, the number (written by the game), the caption.
                roundedRectPath(cr, 6, 350, w - 12, 30, 10);
                setColor(cr, palette::goldLight, 0.8);
                cairo_fill(cr);
                swordIcon(cr, 16, 370, 13);
                captionText(cr, caption("atk", locale), locale, 122, 365, 17, 96, palette::white,
                            palette::cream);
            }});

// The gacha banner behind the gacha chest: price (written by the game at 140, 98 from the bottom left) and
// name. Both ends stay clear: the experience-video button hangs left of it and the header's counters stand
// right of it on the unit screen.
TK_PICTURE({"customize_gacha_bg.png", "image", 460, 124, [](cairo_t* cr, int w, int h, Locale locale) {
                roundedRectPath(cr, 58, 2, 300, h - 4, 24);
                fillAndOutline(cr, 0, h, palette::magic, palette::magicDeep, 3);
                roundedRectPath(cr, 70, 10, 120, 32, 16);
                setColor(cr, palette::night, 0.8);
                cairo_fill(cr);
                gem(cr, 92, h - 98.0, 26);
                captionText(cr, caption("gacha", locale), locale, 124, 82, 32, 112, palette::white,
                            palette::goldLight);
            }});
// The button that opens the experience video offer, hanging on the left screen edge.
// Narrow enough to leave the gacha banner beside it readable.
TK_PICTURE({"customize_ad_bg.png", "image", 190, 92, [](cairo_t* cr, int w, int h, Locale locale) {
                cairo_move_to(cr, -20, 4);
                cairo_line_to(cr, w - 30, 4);
                cairo_curve_to(cr, w, 4, w, h - 4, w - 30, h - 4);
                cairo_line_to(cr, -20, h - 4);
                cairo_close_path(cr);
                fillAndOutline(cr, 0, h, palette::leaf.shade(0.2), palette::leaf.shade(-0.4), 3);
                videoMark(cr, 36, h / 2.0, 48);
                captionText(cr, caption("free_exp", locale), locale, 114, h / 2.0, 28, 104);
            }});

void cloudButton(cairo_t* cr, int w, int h, Locale locale, const char* key, Rgb base, int arrow) {
    glossyPlate(cr, 2, 2, w - 4, h - 4, 24, base);
    const double cx = 52, cy = h / 2.0 - 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - 14, cy + 4, 13, M_PI * 0.5, M_PI * 1.5);
    cairo_arc(cr, cx + 1, cy - 6, 16, M_PI * 1.05, M_PI * 1.95);
    cairo_arc(cr, cx + 16, cy + 5, 12, M_PI * 1.5, M_PI * 0.5);
    cairo_close_path(cr);
    fillAndOutline(cr, cy - 22, cy + 17, palette::white, palette::steel, 3);
    if (arrow != 0) {  // up = save, down = load
        cairo_move_to(cr, cx, cy - 8 * arrow);
        cairo_line_to(cr, cx + 9, cy + 2 * arrow - 8 * arrow + 8 * arrow);
        cairo_line_to(cr, cx - 9, cy + 2 * arrow);
        cairo_close_path(cr);
        setColor(cr, base.shade(-0.3));
        cairo_fill(cr);
    }
    captionText(cr, caption(key, locale), locale, (w + 84) / 2.0, h / 2.0, 30, w - 110);
}
TK_PICTURE({"setting_cloud_save.png", "image", 240, 100, [](cairo_t* cr, int w, int h, Locale locale) {
                cloudButton(cr, w, h, locale, "save", palette::buttonGreen, 1);
            }});
TK_PICTURE({"setting_cloud_load.png", "image", 240, 100, [](cairo_t* cr, int w, int h, Locale locale) {
                cloudButton(cr, w, h, locale, "load", palette::buttonOrange, -1);
            }});
// Signed in: the button signs out; signed out: it signs in.
TK_PICTURE({"setting_cloud_game_icon.png", "image", 320, 100, [](cairo_t* cr, int w, int h, Locale locale) {
                cloudButton(cr, w, h, locale, "sign_out", palette::steelDeep, 0);
            }});
TK_PICTURE({"setting_cloud_game_icon_1.png", "image", 320, 100, [](cairo_t* cr, int w, int h, Locale locale) {
                cloudButton(cr, w, h, locale, "sign_in", palette::buttonBlue, 0);
            }});

// The help screen's series toggle: the chosen half lit, the other dimmed.
void helpTabs(cairo_t* cr, int w, int h, Locale locale, int active) {
    const char* keys[] = {"puzzle", "units"};
    for (int i = 0; i < 2; ++i) {
        const double x = 4 + i * (w / 2.0 - 2);
        const bool lit = i == active;
        roundedRectPath(cr, x, lit ? 2 : 10, w / 2.0 - 6, h - (lit ? 4 : 12), 18);
        const Rgb base = lit ? palette::gold : palette::navyLight;
        fillAndOutline(cr, 0, h, base.shade(0.25), base.shade(-0.3), 3);
        captionText(cr, caption(keys[i], locale), locale, x + (w / 2.0 - 6) / 2, h / 2.0 + (lit ? 0 : 4), 30,
                    w / 2.0 - 30, lit ? palette::white : palette::steel,
                    lit ? palette::cream : palette::steelDeep);
    }
}
TK_PICTURE({"help_tab_bg_0.png", "image", 520, 76,
            [](cairo_t* cr, int w, int h, Locale locale) { helpTabs(cr, w, h, locale, 0); }});
TK_PICTURE({"help_tab_bg_1.png", "image", 520, 76,
            [](cairo_t* cr, int w, int h, Locale locale) { helpTabs(cr, w, h, locale, 1); }});

}  // namespace
}  // namespace content::ui
