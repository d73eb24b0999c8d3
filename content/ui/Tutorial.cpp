// The tutorial atlas: the speech bubble, the banner over the board, the pointing finger, the spotlight disc
// and the eleven step pictures shown beside each tutorial text (small boards that show the rule at hand).
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ArtKit.h"
#include "BoardSketch.h"
#include "Picture.h"
#include "UiKit.h"

namespace content::ui {
namespace {

// The game writes "TAP!!" 70 pixels above the bubble's bottom edge; the tail points down below that.
TK_PICTURE({"tutorial_gacha_b.png", "tutorial", 320, 130, [](cairo_t* cr, int w, int h, const std::string&) {
                roundedRectPath(cr, 4, 4, w - 8, 96, 40);
                cairo_move_to(cr, w / 2.0 - 22, 96);
                cairo_line_to(cr, w / 2.0, h - 4);
                cairo_line_to(cr, w / 2.0 + 22, 96);
                cairo_close_path(cr);
                setColor(cr, palette::ink);
                cairo_set_line_width(cr, 8);
                cairo_stroke_preserve(cr);
                setColor(cr, palette::buttonOrange);
                cairo_fill(cr);
                roundedRectPath(cr, 16, 10, w - 32, 34, 17);
                setColor(cr, palette::white, 0.3);
                cairo_fill(cr);
            }});

// The swipe banner: a plate for the hint text (the game writes it 170 above the bottom edge). The game puts
// the plate above the board's top row; below it the picture is left clear, so that no card is covered.
TK_PICTURE({"tutorial_0.png", "tutorial", 640, 200, [](cairo_t* cr, int w, int, const std::string&) {
                roundedRectPath(cr, 20, 4, w - 40, 52, 24);
                fillAndOutline(cr, 4, 56, palette::navyLight, palette::navy, 4);
                roundedRectPath(cr, 28, 9, w - 56, 42, 19);
                setColor(cr, palette::gold);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }});

// A hand pointing up. The game moves the picture's centre along the gesture with the fingertip 30 to the
// left of it and 120 above, so the tip lands on the cards while the hand trails below.
TK_PICTURE({"tutorial_1.png", "tutorial", 160, 260, [](cairo_t* cr, int w, int h, const std::string&) {
                cairo_translate(cr, w / 2.0 - 30, h / 2.0 - 120);  // the fingertip
                cairo_scale(cr, 0.75, 0.75);
                roundedRectPath(cr, -14, -4, 28, 112, 14);  // index finger
                fillAndOutline(cr, 0, 108, palette::skin, palette::skinShadow, 4);
                roundedRectPath(cr, -18, 78, 96, 96, 30);  // fist
                fillAndOutline(cr, 78, 174, palette::skin, palette::skinShadow, 4);
                for (int k = 0; k < 3; ++k) {  // the folded fingers
                    roundedRectPath(cr, 12 + k * 20, 70 + k * 4, 22, 40, 11);
                    fillAndOutline(cr, 70, 114, palette::skin, palette::skinShadow, 3);
                }
                roundedRectPath(cr, -4, 166, 76, 70, 10);  // sleeve
                fillAndOutline(cr, 166, 236, palette::navyLight, palette::navy, 4);
                cairo_arc(cr, 0, 8, 10, 0, 2 * M_PI);
                setColor(cr, palette::white, 0.6);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }});

// The spotlight stencil (drawn at half scale, so a hole 250 across: one card of the 3 x 3 board or the
// unit picture): a plain disc.
TK_PICTURE({"maru.png", "tutorial", 500, 500, [](cairo_t* cr, int w, int h, const std::string&) {
                cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 2, 0, 2 * M_PI);
                setColor(cr, palette::white);
                cairo_fill(cr);
            }});

// --- Step pictures: 700 x 300, centred on the tutorial window's top edge; the text takes the left part, so
// the illustration stands in the right part.
constexpr int kStepWidth = 700, kStepHeight = 300;
constexpr double kAreaX = 440, kAreaY = 40, kAreaSize = 240;

using Kind = art::CardKind;

// A small card as the board shows it (tinted hexagon, picture, value), `size` pixels wide.
void miniCard(cairo_t* cr, double cx, double cy, Kind kind, int level, double size = 70) {
    art::sketchCard(cr, kind, level, cx, cy, size * 173 / 140);
}

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb colour = palette::goldLight) {
    const double a = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1 - 14 * std::cos(a), y1 - 14 * std::sin(a));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    setColor(cr, colour);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x1 - 22 * std::cos(a - 0.5), y1 - 22 * std::sin(a - 0.5));
    cairo_line_to(cr, x1 - 22 * std::cos(a + 0.5), y1 - 22 * std::sin(a + 0.5));
    cairo_close_path(cr);
    fillAndOutline(cr, y1 - 22, y1 + 22, colour, colour, 3);
}

// Two cards side by side with the move between them, and what comes of it on the right.
void moveDiagram(cairo_t* cr, Kind from, int fromLevel, Kind to, int toLevel, bool refused) {
    const double y = kAreaY + kAreaSize / 2;
    miniCard(cr, kAreaX + 40, y, from, fromLevel);
    miniCard(cr, kAreaX + 200, y, to, toLevel);
    arrow(cr, kAreaX + 74, y, kAreaX + 164, y, refused ? palette::steel : palette::goldLight);
    if (refused)
        crossMark(cr, kAreaX + 120, y - 50, 56, palette::enemy);
    else
        art::sparkle(cr, kAreaX + 200, y - 58, 34, palette::goldLight);
}

void stepFrame(cairo_t* cr) {
    roundedRectPath(cr, kAreaX - 20, kAreaY - 10, kAreaSize + 40, kAreaSize + 20, 26);
    setColor(cr, palette::night, 0.85);
    cairo_fill_preserve(cr);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void gaugeBar(cairo_t* cr, double y, double fill) {
    roundedRectPath(cr, kAreaX, y, kAreaSize, 24, 12);
    setColor(cr, palette::ink);
    cairo_fill(cr);
    roundedRectPath(cr, kAreaX + 4, y + 4, (kAreaSize - 8) * fill, 16, 8);
    setVerticalGradient(cr, y, y + 24, palette::goldLight, palette::magic);
    cairo_fill(cr);
}

using Step = std::function<void(cairo_t*)>;
const std::vector<Step>& steps() {
    static const std::vector<Step> all{
        // 0: welcome, a first unit joins: the gift chest.
        [](cairo_t* cr) {
            glow(cr, kAreaX + 120, kAreaY + 130, 110, palette::magic, 0.5);
            chest(cr, kAreaX + 120, kAreaY + 200, 170, rgb(0x8A4A22), palette::gold);
            art::sparkle(cr, kAreaX + 40, kAreaY + 50, 34, palette::goldLight);
            art::sparkle(cr, kAreaX + 205, kAreaY + 40, 26, palette::white);
        },
        // 1: the three kinds of card.
        [](cairo_t* cr) {
            miniCard(cr, kAreaX + 50, kAreaY + 80, Kind::Weapon, 1, 80);
            miniCard(cr, kAreaX + 190, kAreaY + 80, Kind::Skill, 1, 80);
            miniCard(cr, kAreaX + 120, kAreaY + 175, Kind::Enemy, 1, 80);
        },
        // 2: a weapon whose attack reaches the enemy's life defeats it.
        [](cairo_t* cr) { moveDiagram(cr, Kind::Weapon, 1, Kind::Enemy, 1, false); },
        // 3: a weak weapon is refused by a stronger enemy; merge weapons first.
        [](cairo_t* cr) {
            moveDiagram(cr, Kind::Weapon, 1, Kind::Enemy, 2, true);
            miniCard(cr, kAreaX + 120, kAreaY + 200, Kind::Weapon, 2, 60);
        },
        // 4: after a move the cards behind slide forward and a new card is dealt at the end of the line.
        [](cairo_t* cr) {
            miniCard(cr, kAreaX + 80, kAreaY + 50, Kind::Weapon, 2, 64);
            miniCard(cr, kAreaX + 80, kAreaY + 125, Kind::Enemy, 1, 64);
            miniCard(cr, kAreaX + 80, kAreaY + 200, Kind::Skill, 1, 64);
            arrow(cr, kAreaX + 150, kAreaY + 200, kAreaX + 150, kAreaY + 60);
            roundButton(cr, kAreaX + 200, kAreaY + 200, 24, palette::buttonGreen);
            plusMark(cr, kAreaX + 200, kAreaY + 200, 30);
        },
        // 5: a weapon charges a skill card, filling the gauge.
        [](cairo_t* cr) {
            moveDiagram(cr, Kind::Weapon, 1, Kind::Skill, 1, false);
            gaugeBar(cr, kAreaY + 195, 0.35);
        },
        // 6: the gauge went up; higher skill levels give more.
        [](cairo_t* cr) {
            miniCard(cr, kAreaX + 60, kAreaY + 80, Kind::Skill, 1, 60);
            miniCard(cr, kAreaX + 180, kAreaY + 80, Kind::Skill, 3, 80);
            gaugeBar(cr, kAreaY + 170, 0.7);
            arrow(cr, kAreaX + 120, kAreaY + 150, kAreaX + 200, kAreaY + 150);
        },
        // 7: weapons of different levels do not merge, equal skill cards do.
        [](cairo_t* cr) {
            miniCard(cr, kAreaX + 40, kAreaY + 55, Kind::Weapon, 2, 56);
            miniCard(cr, kAreaX + 200, kAreaY + 55, Kind::Weapon, 1, 56);
            arrow(cr, kAreaX + 72, kAreaY + 55, kAreaX + 168, kAreaY + 55, palette::steel);
            crossMark(cr, kAreaX + 120, kAreaY + 20, 40, palette::enemy);
            miniCard(cr, kAreaX + 40, kAreaY + 175, Kind::Skill, 1, 56);
            miniCard(cr, kAreaX + 200, kAreaY + 175, Kind::Skill, 1, 56);
            arrow(cr, kAreaX + 72, kAreaY + 175, kAreaX + 168, kAreaY + 175);
            art::sparkle(cr, kAreaX + 200, kAreaY + 130, 28, palette::goldLight);
        },
        // 8: a high skill card fills the gauge fast; skill cards grow up to level 6.
        [](cairo_t* cr) {
            miniCard(cr, kAreaX + 120, kAreaY + 80, Kind::Skill, 6, 100);
            gaugeBar(cr, kAreaY + 180, 0.95);
            art::sparkle(cr, kAreaX + 200, kAreaY + 40, 34, palette::goldLight);
        },
        // 9: tap a unit to use its skill.
        [](cairo_t* cr) {
            roundButton(cr, kAreaX + 120, kAreaY + 110, 70, palette::magic);
            starIcon(cr, kAreaX + 120, kAreaY + 110, 60);
            arrow(cr, kAreaX + 230, kAreaY + 220, kAreaX + 175, kAreaY + 165);
        },
        // 10: the end: aim for the high score.
        [](cairo_t* cr) {
            crownIcon(cr, kAreaX + 120, kAreaY + 120, 90);
            for (auto [x, y] : {std::pair{40.0, 40.0}, {210.0, 60.0}, {60.0, 200.0}, {200.0, 200.0}})
                art::sparkle(cr, kAreaX + x, kAreaY + y, 30, palette::goldLight);
        },
    };
    return all;
}

const bool kStepPictures = [] {
    for (size_t i = 0; i < steps().size(); ++i) {
        pictureRegistry().push_back({"tutorial_help_" + std::to_string(i) + ".png", "tutorial", kStepWidth,
                                     kStepHeight, [i](cairo_t* cr, int, int, const std::string&) {
                                         stepFrame(cr);
                                         steps()[i](cr);
                                     }});
    }
    return true;
}();

}  // namespace
}  // namespace content::ui
