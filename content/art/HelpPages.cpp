// The help pictures (help/help_puzzle_0..9.png, help/help_unit_0..3.png, help/help_unit_4_<locale>.png):
// each page illustrates the rule its text explains, with the real cards and heroes. The page text sits
// on the lower left, so each picture leaves that corner clear and draws above it and on the lower right.
#include <cmath>
#include <cstdio>
#include <string>

#include "ArtKit.h"
#include "BoardSketch.h"
#include "Picture.h"
#include "WorldArt.h"

namespace content::art {
namespace {

// Draws the help pictures and registers them by path when static objects are initialised.
// HelpRegistrar wraps each page function in a callback and passes it to registerPage; when a
// picture is requested, page paints the two framed areas and then runs that callback over them.
// The page functions place cards, heroes, arrows and captions by fixed coordinates within those
// frames, so the layout constants and the numbers in the pages belong together. Most pages ignore
// the locale, while the page of hero looks is registered once per language.
constexpr int kPageW = 768, kPageH = 600;
// The two areas a page may draw in: the wide stage on top and the inset at the lower right.
constexpr double kTopX = 20, kTopY = 6, kTopW = 728, kTopH = 268;
// The inset spans x 456 to 748 and y 304 to 556, below the top stage, which ends at y 274.
constexpr double kSideX = 456, kSideY = 304, kSideW = 292, kSideH = 252;
// Centre lines used by nearly all placements: kTopMidY is 140, kSideMidX is 602 and kSideMidY is
// 430.
constexpr double kTopMidY = kTopY + kTopH / 2, kSideMidX = kSideX + kSideW / 2,
                 kSideMidY = kSideY + kSideH / 2;
constexpr double kCard = 110;      // card height on the top stage
constexpr double kSmallCard = 84;  // card height in the inset

// Fills with a translucent night colour and keeps the path, so the gold border follows the same
// outline; a plain fill would have cleared it.
void stage(cairo_t* cr, double x, double y, double w, double h) {
    roundedRectPath(cr, x, y, w, h, 22);
    setColor(cr, palette::night, 0.62);
    cairo_fill_preserve(cr);
    setColor(cr, palette::gold, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// maxWidth goes into the lettering style together with the size. Pass a smaller one where a
// neighbour is close, as unitLooks does.
void caption(cairo_t* cr, const std::string& text, double cx, double cy, double size = 30,
             const std::string& locale = "", double maxWidth = 280) {
    drawText(cr, text, locale, cx, cy, goldLettering(size, maxWidth));
}

// Takes the centre of the tile, but moves the origin to the bottom middle, as the hero is drawn
// upward from its feet. A height of 150 centred at y 438 puts the feet at y 513. The scale applies
// to line widths too, so small tiles keep the look of large ones.
void heroTile(cairo_t* cr, int hero, int look, double cx, double cy, double height) {
    const double s = height / heroHeight;
    cairo_save(cr);
    cairo_translate(cr, cx, cy + height / 2);
    cairo_scale(cr, s, s);
    drawHero(cr, hero, look);
    cairo_restore(cr);
}

// A horizontal gauge with a fill ratio and its value.
void gauge(cairo_t* cr, double x, double y, double w, double ratio, const std::string& label) {
    roundedRectPath(cr, x, y, w, 30, 15);
    fillOutlined(cr, palette::night, 4);
    roundedRectPath(cr, x + 4, y + 4, (w - 8) * ratio, 22, 11);
    fillAndOutline(cr, y + 4, y + 26, palette::goldLight, palette::buttonOrange, 0);
    caption(cr, label, x + w / 2, y + 15, 22);
}

void diamond(cairo_t* cr, double cx, double cy, double size) { gem(cr, cx, cy, size); }

// ---- Puzzle pages ---------------------------------------------------------------------------------------

// A card and its six neighbours on the staggered board, with the six directions of a swipe.
void puzzleNeighbours(cairo_t* cr) {
    // Cards of 64 instead of kCard, because three rows must fit: with dy = 94 the outer cards
    // reach from y 14 to 266, inside the stage's 6 to 274. The factor 140 / 173 is the card's
    // width for its height.
    const double cx = 384, cy = kTopMidY, h = 64, w = h * 140 / 173, dx = w + 44, dy = h + 30;
    // Offsets from the middle card. The side columns sit half a row up or down, which is what
    // gives a card six neighbours. kinds below is matched to these by index.
    const double cells[][2] = {{0, -dy}, {0, dy}, {-dx, -dy / 2}, {dx, -dy / 2}, {-dx, dy / 2}, {dx, dy / 2}};
    const CardKind kinds[] = {CardKind::Enemy, CardKind::Skill, CardKind::Weapon,
                              CardKind::Skill, CardKind::Enemy, CardKind::Weapon};
    for (int i = 0; i < 6; ++i) sketchCard(cr, kinds[i], 1, cx + cells[i][0], cy + cells[i][1], h);
    // Each arrow covers the stretch from 30 to 70 percent of the way to a neighbour, so it lies
    // mostly in the gap. The middle card is drawn afterwards, on top of the arrows' inner ends.
    for (const auto& c : cells)
        sketchArrow(cr, cx + c[0] * 0.3, cy + c[1] * 0.3, cx + c[0] * 0.7, cy + c[1] * 0.7, 0, 0.6);
    sketchCard(cr, CardKind::Weapon, 1, cx, cy, h, true);
    // The inset: a swipe from one card onto its neighbour.
    sketchCard(cr, CardKind::Weapon, 1, kSideMidX - 60, kSideMidY, kSmallCard, true);
    sketchCard(cr, CardKind::Weapon, 1, kSideMidX + 60, kSideMidY, kSmallCard);
    sketchArrow(cr, kSideMidX - 50, kSideMidY + 10, kSideMidX + 56, kSideMidY + 10, -40);
}

// The kinds and labels arrays run in parallel: weapons give ATK, enemies HP and skills SP. The
// cards are raised by 14 pixels to leave room for the labels beneath.
void puzzleKinds(cairo_t* cr) {
    const CardKind kinds[] = {CardKind::Weapon, CardKind::Enemy, CardKind::Skill};
    const char* labels[] = {"ATK", "HP", "SP"};
    for (int i = 0; i < 3; ++i) {
        const double x = 384 + (i - 1) * 200;
        sketchCard(cr, kinds[i], 2, x, kTopMidY - 14, kCard + 20);
        caption(cr, labels[i], x, kTopY + kTopH - 24);
    }
    sketchCard(cr, CardKind::Weapon, 3, kSideMidX - 70, kSideMidY, kSmallCard);
    sketchCard(cr, CardKind::Enemy, 3, kSideMidX, kSideMidY, kSmallCard);
    sketchCard(cr, CardKind::Skill, 3, kSideMidX + 70, kSideMidY, kSmallCard);
}

// Before, an arrow, after: the shape of most rule pages.
void beforeAfter(cairo_t* cr, CardKind a, int la, CardKind b, int lb, CardKind r, int lr) {
    sketchCard(cr, a, la, 150, kTopMidY, kCard, true);
    sketchArrow(cr, 214, kTopMidY, 290, kTopMidY);
    sketchCard(cr, b, lb, 360, kTopMidY, kCard);
    sketchArrow(cr, 440, kTopMidY, 520, kTopMidY);
    sketchCard(cr, r, lr, 610, kTopMidY, kCard + 16, true);
}

void puzzleDefeat(cairo_t* cr) {
    beforeAfter(cr, CardKind::Weapon, 2, CardKind::Enemy, 2, CardKind::Weapon, 2);
    // The numbers are the values of the cards shown: a level 2 weapon has 2 * 50 = 100 and a level
    // 2 enemy 2 * 45 = 90. Changing a level in the line above means changing this text. The weapon
    // keeps its level after the win.
    caption(cr, "100 ≥ 90", 255, kTopY + 30);
    sparkle(cr, 360, kTopMidY - 20, 28, palette::fire);
    starPath(cr, kSideMidX - 60, kSideMidY, 56, 26, 5);
    fillAndOutline(cr, kSideMidY - 56, kSideMidY + 56, palette::goldLight, palette::buttonOrange, 4);
    caption(cr, "SCORE", kSideMidX + 60, kSideMidY - 24, 28);
    caption(cr, "+30", kSideMidX + 60, kSideMidY + 20, 40);
}

void puzzleMergeWeapons(cairo_t* cr) {
    beforeAfter(cr, CardKind::Weapon, 1, CardKind::Weapon, 1, CardKind::Weapon, 2);
    sketchBadge(cr, "Lv2", 660, kTopY + 40, 30);
    for (int i = 0; i < 3; ++i) {  // the weapon grows with its level
        // Gives levels 3, 8 and 13 at heights 80, 90 and 100, so the cards grow along with the
        // weapon.
        sketchCard(cr, CardKind::Weapon, 3 + i * 5, kSideX + 58 + i * 88, kSideMidY + 10,
                   kSmallCard - 4 + i * 10);
    }
}

void puzzleCharge(cairo_t* cr) {
    beforeAfter(cr, CardKind::Weapon, 2, CardKind::Skill, 2, CardKind::Weapon, 2);
    // A level 2 weapon and a level 2 skill are both worth 100, which shows that an equal value is
    // enough.
    caption(cr, "100 ≥ 100", 255, kTopY + 30);
    caption(cr, "SP", kSideMidX, kSideY + 50, 34);
    gauge(cr, kSideX + 26, kSideMidY - 6, kSideW - 52, 0.6, "+12");
    // Placed near the end of the gauge's fill by repeating its ratio of 0.6: the fill ends at
    // about x 625 and the sparkle is centred at x 640. Change both ratios together.
    sparkle(cr, kSideX + 40 + (kSideW - 52) * 0.6, kSideMidY + 8, 22, palette::goldLight);
}

void puzzleMergeSkills(cairo_t* cr) {
    // Two level 5 skills make level 6, which the badge marks as the highest.
    beforeAfter(cr, CardKind::Skill, 5, CardKind::Skill, 5, CardKind::Skill, 6);
    sketchBadge(cr, "MAX", 664, kTopY + 40, 32);
    for (int i = 0; i < 3; ++i)
        sketchCard(cr, CardKind::Skill, 1 + i * 2, kSideX + 58 + i * 88, kSideMidY, kSmallCard);
}

// The column behind the emptied cell slides forward and a new card is dealt at its end, in three steps:
// the move, the slide, the new card.
void puzzleSlide(cairo_t* cr) {
    // Four rows have to fit the stage: the centres fall at y 48, 110, 172 and 234, and the last
    // card ends at y 262.
    const double h = 56, gap = h + 6, top = kTopY + 14 + h / 2;
    struct Cell {
        CardKind kind;
        int level;
        bool lit;
    };
    // Draws one state of the column. empty is the row shown as a dashed outline, or -1 for a full
    // column; the entry in cells at that row is skipped, but must be there to keep the rows below
    // in place.
    auto column = [&](double x, const Cell* cells, int empty) {
        for (int i = 0; i < 4; ++i) {
            if (i == empty) {
                const double w = h * 140 / 173;
                hexagonPath(cr, x - w / 2, top + i * gap - h / 2, w, h, 0.24);
                const double dash[] = {6, 5};
                cairo_set_dash(cr, dash, 2, 0);
                setColor(cr, palette::cream, 0.7);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                // Turns dashing off again, as the setting would otherwise carry over to later
                // strokes.
                cairo_set_dash(cr, nullptr, 0, 0);
            } else {
                sketchCard(cr, cells[i].kind, cells[i].level, x, top + i * gap, h, cells[i].lit);
            }
        }
    };
    const Cell before[] = {{CardKind::Enemy, 1, false},
                           {CardKind::Weapon, 1, true},
                           {CardKind::Skill, 2, false},
                           {CardKind::Enemy, 2, false}};
    // The lit weapon in row 1 is about to strike the enemy in row 0: 50 against 45, so it wins and
    // takes that cell in the next column.
    column(140, before, -1);
    sketchArrow(cr, 190, top + gap, 190, top + 6, -26, 0.6);
    sketchArrow(cr, 232, kTopMidY, 282, kTopMidY, 0, 0.7);
    const Cell slid[] = {{CardKind::Weapon, 1, true},
                         {CardKind::Weapon, 1, false},
                         {CardKind::Skill, 2, false},
                         {CardKind::Enemy, 2, false}};
    column(384, slid, 1);
    // Rows 2 and 3 each move up one place; the arrows stop 10 pixels short of the target row's
    // centre.
    for (int i = 2; i < 4; ++i) sketchArrow(cr, 434, top + i * gap, 434, top + (i - 1) * gap + 10, 0, 0.5);
    sketchArrow(cr, 476, kTopMidY, 526, kTopMidY, 0, 0.7);
    const Cell dealt[] = {{CardKind::Weapon, 1, false},
                          {CardKind::Skill, 2, false},
                          {CardKind::Enemy, 2, false},
                          {CardKind::Skill, 1, true}};
    column(628, dealt, -1);
    sparkle(cr, 662, top + 3 * gap - 20, 14);
    sketchCard(cr, CardKind::Skill, 1, kSideMidX, kSideMidY + 8, kSmallCard + 20, true);
    sparkle(cr, kSideMidX + 50, kSideMidY - 40, 18);
    caption(cr, "NEW", kSideMidX, kSideY + 34, 30);
}

void puzzleStrongerEnemies(cairo_t* cr) {
    const int levels[] = {1, 6, 14, 26};
    for (int i = 0; i < 4; ++i) {
        const double x = 130 + i * 170, h = 86 + i * 18;
        // Subtracting half the height lines the cards up along their lower edge at y 254, while
        // the heights grow from 86 to 140 with the enemy's level.
        sketchCard(cr, CardKind::Enemy, levels[i], x, kTopY + kTopH - 20 - h / 2, h);
        if (i < 3) sketchArrow(cr, x + 48, kTopY + kTopH - 70 - i * 12, x + 118, kTopY + kTopH - 90 - i * 12);
    }
    sketchCard(cr, CardKind::Weapon, 12, kSideMidX - 60, kSideMidY, kSmallCard + 16, true);
    sketchCard(cr, CardKind::Weapon, 17, kSideMidX + 60, kSideMidY, kSmallCard + 16, true);
}

// Movable cards blink after a few seconds; a board with no move left ends the game.
void puzzleHints(cairo_t* cr) {
    const double h = 80, w = h * 140 / 173;
    for (int i = 0; i < 5; ++i) {
        // Odd cards are lowered by half a card, repeating the board's staggered columns in a
        // single row.
        const double x = 384 + (i - 2) * (w + 12), y = kTopMidY + (i % 2 ? h / 2 : 0) - 10;
        const bool movable = i == 1 || i == 2;
        if (movable) {
            // Two rings, the outer one fainter (0.8, then 0.45), stand for the blinking. They come
            // before the card so that it covers their inner part.
            for (int r = 0; r < 2; ++r) {
                ellipse(cr, x, y, w * 0.7 + r * 10, h * 0.62 + r * 10);
                setColor(cr, palette::goldLight, 0.8 - r * 0.35);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
        }
        sketchCard(cr, i == 3 ? CardKind::Enemy : CardKind::Weapon, i == 3 ? 4 : (i == 4 ? 3 : 1), x, y, h,
                   movable);
    }
    caption(cr, "3s", 96, kTopMidY, 44);
    cairo_arc(cr, 96, kTopMidY, 44, 0, 2 * M_PI);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {  // a stuck board, greyed
        // Two columns by two rows: i % 2 picks the column and i / 2 the row, with the right column
        // 30 pixels lower. The right column holds level 9 enemies worth 405, far above the 100 of
        // the level 2 weapons on the left.
        const double x = kSideX + 64 + (i % 2) * 70, y = kSideY + 72 + (i / 2) * 100 + (i % 2) * 30;
        sketchCard(cr, i % 2 ? CardKind::Enemy : CardKind::Weapon, i % 2 ? 9 : 2, x, y, kSmallCard);
    }
    // A translucent sheet over the cards drawn so far greys them. The caption has to follow it, or
    // it would be dimmed as well.
    roundedRectPath(cr, kSideX + 8, kSideY + 8, kSideW - 16, kSideH - 16, 18);
    setColor(cr, palette::night, 0.45);
    cairo_fill(cr);
    caption(cr, "GAME OVER", kSideMidX + 40, kSideMidY, 30);
}

void puzzleContinue(cairo_t* cr) {
    // Badges at x 150, 240 and 330, one for each of the three continues; the caption is centred
    // under the middle one. To the right, a diamond and a video screen stand either side of a
    // slash as the two ways to pay.
    for (int i = 0; i < 3; ++i) sketchBadge(cr, std::to_string(i + 1), 150 + i * 90, kTopMidY - 50, 34);
    caption(cr, "CONTINUE x3", 240, kTopMidY + 30, 34);
    diamond(cr, 520, kTopMidY, 84);
    caption(cr, "/", 590, kTopMidY, 50);
    roundedRectPath(cr, 620, kTopMidY - 36, 96, 72, 14);  // video screen with a play mark
    fillAndOutline(cr, kTopMidY - 36, kTopMidY + 36, palette::buttonBlue, palette::buttonBlueDeep, 4);
    const double play[] = {656, kTopMidY - 20, 656, kTopMidY + 20, 690, kTopMidY};
    polygon(cr, play, 3);
    fillOutlined(cr, palette::white, 3);
    roundedRectPath(cr, kSideX + 30, kSideY + 40, 130, 170, 14);  // mission scroll paying diamonds
    fillAndOutline(cr, kSideY + 40, kSideY + 210, rgb(0xF8E7B8), rgb(0xC9A46A), 4);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, kSideX + 50, kSideY + 80 + i * 30);
        cairo_line_to(cr, kSideX + 140, kSideY + 80 + i * 30);
    }
    setColor(cr, rgb(0x9C7A4E));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    diamond(cr, kSideX + 215, kSideMidY - 20, 70);
    caption(cr, "+15", kSideX + 215, kSideMidY + 50, 34);
}

// ---- Unit pages -----------------------------------------------------------------------------------------

void giftBox(cairo_t* cr, double cx, double cy, double size) {
    glow(cr, cx, cy, size, palette::magic, 0.6);
    roundedRectPath(cr, cx - size * 0.5, cy - size * 0.2, size, size * 0.7, 8);
    fillAndOutline(cr, cy - size * 0.2, cy + size * 0.5, palette::magic.shade(0.3), palette::magicDeep, 4);
    roundedRectPath(cr, cx - size * 0.58, cy - size * 0.42, size * 1.16, size * 0.26, 8);
    fillAndOutline(cr, cy - size * 0.42, cy - size * 0.16, palette::magic.shade(0.4), palette::magic, 4);
    cairo_rectangle(cr, cx - size * 0.08, cy - size * 0.42, size * 0.16, size * 0.92);
    fillOutlined(cr, palette::gold, 3);
}

void unitGacha(cairo_t* cr) {
    giftBox(cr, 180, kTopMidY + 10, 150);
    diamond(cr, 330, kTopMidY - 40, 56);
    caption(cr, "100", 330, kTopMidY + 20, 34);
    sketchArrow(cr, 390, kTopMidY, 480, kTopMidY);
    // Laid down before the hero so that it shines from behind.
    glow(cr, 600, kTopMidY, 130, palette::goldLight, 0.7);
    heroTile(cr, 3, 0, 600, kTopMidY - 4, 236);
    for (int i = 0; i < 3; ++i) heroTile(cr, 1 + i * 2, 0, kSideX + 60 + i * 86, kSideMidY + 8, 150);
}

void unitMembers(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        const double x = 210 + i * 174;
        roundedRectPath(cr, x - 76, kTopY + 22, 152, kTopH - 44, 18);
        fillAndOutline(cr, kTopY + 22, kTopY + kTopH - 22, palette::navyLight, palette::navy, 4);
        // Heroes 0, 3 and 6, the same three that stand in the inset below, so the two groups
        // should be changed together.
        heroTile(cr, i * 3, 0, x, kTopMidY + 4, 200);
        sketchBadge(cr, std::to_string(i + 1), x - 56, kTopY + 40, 22);
    }
    heroTile(cr, 0, 0, kSideMidX - 70, kSideMidY + 6, 150);
    heroTile(cr, 3, 0, kSideMidX, kSideMidY + 6, 150);
    heroTile(cr, 6, 0, kSideMidX + 70, kSideMidY + 6, 150);
    // Drawn after the heroes, so the bar lies over their feet. The ratio and label share a scale
    // with unitSkills: 400 at 0.4 and 200 at 0.2 both make a full bar 1000.
    gauge(cr, kSideX + 26, kSideY + kSideH - 40, kSideW - 52, 0.4, "SP 400");
}

void unitSkills(cairo_t* cr) {
    gauge(cr, 50, kTopMidY - 15, 260, 0.2, "SP 200");
    sketchArrow(cr, 330, kTopMidY, 400, kTopMidY);
    heroTile(cr, 2, 0, 520, kTopMidY, 220);
    starPath(cr, 520, kTopY + kTopH - 30, 28, 12, 5);  // the skill button under the hero
    fillAndOutline(cr, kTopY + kTopH - 58, kTopY + kTopH - 2, palette::goldLight, palette::skill, 4);
    // The cost equals the SP shown in the gauge on the left, so the skill uses up exactly what has
    // been gathered.
    sketchBadge(cr, "-200", 660, kTopY + 56, 40);
    // The inset: enemies turning into skill cards.
    sketchCard(cr, CardKind::Enemy, 5, kSideMidX - 70, kSideMidY, kSmallCard);
    sketchArrow(cr, kSideMidX - 26, kSideMidY, kSideMidX + 26, kSideMidY);
    sketchCard(cr, CardKind::Skill, 1, kSideMidX + 70, kSideMidY, kSmallCard, true);
}

void unitLevels(cairo_t* cr) {
    caption(cr, "EXP", 110, kTopMidY - 40, 40);
    gauge(cr, 40, kTopMidY, 150, 0.9, "600");
    sketchArrow(cr, 210, kTopMidY, 280, kTopMidY);
    heroTile(cr, 5, 0, 390, kTopMidY, 230);
    sketchBadge(cr, "Lv2", 480, kTopY + 60, 36);
    // Ties in with the inset: a level 1 weapon shows 50, and 50 + 5 gives the 55 at the arrow's
    // end. Change the bonus and that number together.
    caption(cr, "ATK +5", 620, kTopMidY, 40);
    sketchCard(cr, CardKind::Weapon, 1, kSideMidX - 64, kSideMidY, kSmallCard + 10);
    sketchArrow(cr, kSideMidX - 20, kSideMidY, kSideMidX + 20, kSideMidY);
    caption(cr, "55", kSideMidX + 70, kSideMidY, 44);
}

// Matches the locale exactly; anything else, including "en", gets the English text. The results
// are string literals, so the pointer stays valid.
const char* newLookCaption(const std::string& locale) {
    if (locale == "ja") return "新しい姿に！";
    if (locale == "ko") return "새로운 모습!";
    if (locale == "zh-tw") return "全新造型！";
    return "New look!";
}

// The three looks of one hero at levels 1, 50 and 100, with the caption in the player's language.
void unitLooks(cairo_t* cr, const std::string& locale) {
    // One label per look. The loop below runs to heroLooks, so this array needs at least that many
    // entries, and the arrow test look < 2 assumes that the third look is the last.
    const char* levels[] = {"Lv1", "Lv50", "Lv100"};
    for (int look = 0; look < heroLooks; ++look) {
        const double x = 104 + look * 172;
        heroTile(cr, 4, look, x, kTopMidY + 12, 196 + look * 8);
        sketchBadge(cr, levels[look], x - 56, kTopY + 44, 30);
        if (look < 2) sketchArrow(cr, x + 58, kTopMidY + 30, x + 112, kTopMidY + 30);
    }
    // The narrower limit of 180 keeps the text within 90 pixels of x 640, clear of the stage's
    // right edge at 748. The locale is passed on to the text drawing along with the translated
    // words.
    caption(cr, newLookCaption(locale), 640, kTopMidY, 34, locale, 180);
    // The change button on a unit's picture.
    ellipse(cr, kSideMidX, kSideMidY, 56, 56);
    fillRadialOutlined(cr, palette::buttonBlue.shade(0.4), palette::buttonBlueDeep, kSideMidX - 16,
                       kSideMidY - 16, 70, 5);
    // Two open arcs with gaps between them suggest a turning motion. Each is stroked on its own,
    // since cairo would otherwise join the second arc to the first with a line.
    for (int side : {-1, 1}) {
        cairo_arc(cr, kSideMidX, kSideMidY, 30, side < 0 ? M_PI * 0.1 : M_PI * 1.1,
                  side < 0 ? M_PI * 0.85 : M_PI * 1.85);
        setColor(cr, palette::white);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
}

using PageDraw = void (*)(cairo_t*);
// The position in this table is the number in the file name, so the order must follow the help
// texts. The loop in HelpRegistrar counts to 10 by hand and has to change with the table's length.
const PageDraw kPuzzlePages[] = {puzzleNeighbours, puzzleKinds,       puzzleDefeat, puzzleMergeWeapons,
                                 puzzleCharge,     puzzleMergeSkills, puzzleSlide,  puzzleStrongerEnemies,
                                 puzzleHints,      puzzleContinue};
// Pages 0 to 3 only. Page 4 is unitLooks, which needs a locale and so does not fit PageDraw; it is
// registered separately.
const PageDraw kUnitPages[] = {unitGacha, unitMembers, unitSkills, unitLevels};

// Frames first, then the content over them. The content is called before this returns, so a lambda
// that captures local variables by reference is fine here.
void page(cairo_t* cr, const std::function<void(cairo_t*)>& content) {
    stage(cr, kTopX, kTopY, kTopW, kTopH);
    stage(cr, kSideX, kSideY, kSideW, kSideH);
    content(cr);
}

// Adds one picture of page size to the registry. The outer lambda holds its own copy of draw,
// because it runs long after this call has ended; the inner one may use references, since page
// finishes with it at once.
void registerPage(const std::string& path, std::function<void(cairo_t*, const std::string&)> draw) {
    pictureRegistry().push_back(
        {path, "", kPageW, kPageH, [draw](cairo_t* cr, int, int, const std::string& loc) {
             page(cr, [&](cairo_t* c) { draw(c, loc); });
         }});
}

// Its constructor does the registering, and the single kHelpRegistrar object makes it run during
// static initialisation.
struct HelpRegistrar {
    HelpRegistrar() {
        char path[64];
        for (int i = 0; i < 10; ++i) {
            std::snprintf(path, sizeof path, "help/help_puzzle_%d.png", i);
            // i is captured by value because the callback runs after the loop is over. The path
            // buffer can be reused for the next page, as registerPage receives a std::string made
            // from it.
            registerPage(path, [i](cairo_t* cr, const std::string&) { kPuzzlePages[i](cr); });
        }
        for (int i = 0; i < 4; ++i) {
            std::snprintf(path, sizeof path, "help/help_unit_%d.png", i);
            registerPage(path, [i](cairo_t* cr, const std::string&) { kUnitPages[i](cr); });
        }
        for (const char* locale : {"en", "ja", "ko", "zh-tw"}) {
            const std::string loc = locale;
            // Each language has its own file, so the callback uses the captured loc and ignores
            // the locale handed in when drawing. A new language needs an entry in this list and a
            // case in newLookCaption.
            registerPage("help/help_unit_4_" + loc + ".png",
                         [loc](cairo_t* cr, const std::string&) { unitLooks(cr, loc); });
        }
    }
} const kHelpRegistrar;

}  // namespace
}  // namespace content::art
