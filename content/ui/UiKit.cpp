// Interface-art building blocks and the caption table of the word frames.
#include "UiKit.h"

#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

#include "ArtKit.h"

namespace content::ui {

// Builds the interface's shared shapes from cairo paths: buttons, marks, icons, boxes and
// captions. Callers give a position and a size, and parts are placed as fractions of that size and
// painted back to front, later ones hiding the joins of earlier ones. The tick, cross and plus lay
// down a path and pass it to strokeMark, which paints and clears it. Captions take two steps:
// caption finds the words for a key and locale, then captionText draws them. The card hexagon here
// paints nothing itself; its inset shrinks all sides equally, so it stays centred on the card.
void cardHexPath(cairo_t* cr, double inset) {
    const double top = (cardHeight - hexHeight) / 2.0;
    hexagonPath(cr, inset, top + inset, cardWidth - 2 * inset, hexHeight - 2 * inset, 0.24);
}

void roundButton(cairo_t* cr, double cx, double cy, double radius, Rgb base) {
    // Start with an empty path, since cairo_arc joins any current point to the arc. The ink disc
    // sits 8% low behind a smaller face, so at radius 100 the rim is 2 pixels at the top and 18 at
    // the bottom, which makes the button look raised.
    cairo_arc(cr, cx, cy + radius * 0.08, radius, 0, 2 * M_PI);
    setColor(cr, palette::ink);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius * 0.9, 0, 2 * M_PI);
    setVerticalGradient(cr, cy - radius, cy + radius, base.shade(0.3), base.shade(-0.35));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - radius * 0.42);
    cairo_scale(cr, 1.0, 0.55);
    cairo_arc(cr, 0, 0, radius * 0.62, 0, 2 * M_PI);
    // The squash is undone before filling; the path keeps its shape because cairo transforms
    // points as they are added. The gloss tops out at 0.76 of the radius, inside the 0.9 face.
    cairo_restore(cr);
    setColor(cr, palette::white, 0.35);
    cairo_fill(cr);
}

namespace {
// Strokes the current path twice, wide in ink and then narrower in colour, leaving 0.45 of the
// width as ink on each side. The round caps and joins stay set on the context afterwards.
void strokeMark(cairo_t* cr, double width, Rgb colour) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width * 1.9);
    setColor(cr, palette::ink);
    // Preserve keeps the path for the coloured pass; a plain stroke would clear it and leave just
    // the ink.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    setColor(cr, colour);
    cairo_stroke(cr);
}
}  // namespace

// The tick spans 0.78 of `size` before its stroke is added: at size 100 it runs from 38 left of
// the centre to 40 right.
void checkMark(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
    cairo_move_to(cr, cx - size * 0.38, cy);
    cairo_line_to(cr, cx - size * 0.1, cy + size * 0.28);
    cairo_line_to(cr, cx + size * 0.4, cy - size * 0.3);
    strokeMark(cr, size * 0.16, colour);
}

void crossMark(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
    const double d = size * 0.3;
    cairo_move_to(cr, cx - d, cy - d);
    cairo_line_to(cr, cx + d, cy + d);
    // A second move_to starts a separate arm, so the two diagonals are not joined along a side.
    cairo_move_to(cr, cx + d, cy - d);
    cairo_line_to(cr, cx - d, cy + d);
    strokeMark(cr, size * 0.16, colour);
}

// Without the vertical arm this draws a minus sign.
void plusMark(cairo_t* cr, double cx, double cy, double size, bool withVertical) {
    const double d = size * 0.32;
    cairo_move_to(cr, cx - d, cy);
    cairo_line_to(cr, cx + d, cy);
    if (withVertical) {
        cairo_move_to(cr, cx, cy - d);
        cairo_line_to(cr, cx, cy + d);
    }
    strokeMark(cr, size * 0.17, palette::white);
}

void videoMark(cairo_t* cr, double cx, double cy, double size) {
    const double w = size * 0.9, h = size * 0.64;
    // The body takes the left 74% of the width, ending at cx + 0.24w. The lens starts at cx +
    // 0.22w and is painted later, so the overlap hides the seam.
    roundedRectPath(cr, cx - w / 2, cy - h / 2, w * 0.74, h, size * 0.12);
    fillAndOutline(cr, cy - h / 2, cy + h / 2, rgb(0xFF6A5A), rgb(0xC0282A), std::max(1.5, size * 0.07));
    cairo_move_to(cr, cx + w * 0.22, cy - h * 0.05);
    cairo_line_to(cr, cx + w / 2, cy - h * 0.4);
    cairo_line_to(cr, cx + w / 2, cy + h * 0.4);
    cairo_line_to(cr, cx + w * 0.22, cy + h * 0.05);
    cairo_close_path(cr);
    fillAndOutline(cr, cy - h / 2, cy + h / 2, rgb(0xFF6A5A), rgb(0xC0282A), std::max(1.5, size * 0.07));
    // Places the play triangle over the body rather than over the whole camera, whose centre lies
    // further right because of the lens.
    const double px = cx - w * 0.14;
    cairo_move_to(cr, px - size * 0.1, cy - size * 0.15);
    cairo_line_to(cr, px + size * 0.16, cy);
    cairo_line_to(cr, px - size * 0.1, cy + size * 0.15);
    cairo_close_path(cr);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void present(cairo_t* cr, double cx, double cy, double size, Rgb box, Rgb ribbon) {
    const double w = size * 0.8, h = size * 0.56, lid = size * 0.2;
    // Shifting by half a lid centres box and lid together: at size 100 the lid starts 38 above cy
    // and the box ends 38 below. The bow rises beyond that.
    const double top = cy - h / 2 + lid * 0.5;
    roundedRectPath(cr, cx - w / 2 + size * 0.04, top, w - size * 0.08, h, size * 0.05);
    fillAndOutline(cr, top, top + h, box.shade(0.2), box.shade(-0.3), std::max(2.0, size * 0.04));
    roundedRectPath(cr, cx - w / 2, top - lid, w, lid, size * 0.04);
    fillAndOutline(cr, top - lid, top, box.shade(0.35), box.shade(-0.1), std::max(2.0, size * 0.04));
    cairo_rectangle(cr, cx - size * 0.07, top - lid, size * 0.14, h + lid);
    fillAndOutline(cr, top - lid, top + h, ribbon.shade(0.3), ribbon.shade(-0.2), std::max(1.5, size * 0.03));
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx, top - lid);
        // Each loop starts and ends at the knot, with `side` mirroring it. The curve does not
        // reach its control points and rises only about 0.13 of the size above the lid.
        cairo_curve_to(cr, cx + side * size * 0.35, top - lid - size * 0.3, cx + side * size * 0.38,
                       top - lid + size * 0.02, cx, top - lid);
        fillAndOutline(cr, top - lid - size * 0.3, top - lid, ribbon.shade(0.3), ribbon,
                       std::max(1.5, size * 0.03));
    }
}

// Placed by its bottom edge, not its centre, so chests of different widths stand on the same
// ground line. Height follows from width: w = 170 gives 119, with the lid's seam 69 above the
// bottom.
void chest(cairo_t* cr, double cx, double bottom, double w, Rgb wood, Rgb trim) {
    const double h = w * 0.7, body = h * 0.58, line = std::max(2.5, w * 0.02);
    const double x = cx - w / 2, bodyTop = bottom - body, top = bottom - h;
    roundedRectPath(cr, x, bodyTop, w, body, w * 0.04);
    fillAndOutline(cr, bodyTop, bottom, wood.shade(0.15), wood.shade(-0.4), line);
    cairo_move_to(cr, x, bodyTop);
    // With both control points level, the curve climbs three quarters of the way to them: they lie
    // 0.47h above the seam, so the lid rises about 0.35h.
    cairo_curve_to(cr, x, top - h * 0.05, x + w, top - h * 0.05, x + w, bodyTop);
    cairo_close_path(cr);
    fillAndOutline(cr, top, bodyTop, wood.shade(0.3), wood.shade(-0.15), line);
    // Metal bands and the lock.
    for (double f : {0.16, 0.84}) {
        // `f` is the band's centre as a fraction of the width, and 0.16 and 0.84 mirror each
        // other. The bands come before the seam strip and lock, which must lie over them.
        cairo_rectangle(cr, x + w * f - w * 0.05, top + h * 0.05, w * 0.1, h * 0.95);
        fillAndOutline(cr, top, bottom, trim.shade(0.35), trim.shade(-0.35), line * 0.8);
    }
    // Covers the joint between body and lid, reaching 0.03h above it and 0.05h below.
    cairo_rectangle(cr, x, bodyTop - h * 0.03, w, h * 0.08);
    fillAndOutline(cr, bodyTop, bodyTop + h * 0.06, trim.shade(0.35), trim.shade(-0.35), line * 0.8);
    roundedRectPath(cr, cx - w * 0.09, bodyTop - h * 0.08, w * 0.18, h * 0.24, w * 0.03);
    fillAndOutline(cr, bodyTop - h * 0.08, bodyTop + h * 0.16, trim.shade(0.45), trim.shade(-0.3),
                   line * 0.8);
    cairo_arc(cr, cx, bodyTop + h * 0.03, w * 0.025, 0, 2 * M_PI);
    setColor(cr, palette::ink);
    cairo_fill(cr);
}

void swordIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The sword is drawn upright about the origin and turned 45 degrees clockwise, so its tip
    // points to the upper right. The restore at the end keeps the turn from affecting later
    // drawing.
    cairo_rotate(cr, M_PI / 4);
    const double blade[] = {-s * 0.1,  -s * 0.2, -s * 0.1, -s * 0.9, 0,
                            -s * 1.05, s * 0.1,  -s * 0.9, s * 0.1,  -s * 0.2};
    art::polygon(cr, blade, 5);
    art::fillOutlined(cr, palette::steel, 2);
    // The guard is painted over the blade's lower end at -0.2s and stops at -0.08s, exactly where
    // the grip begins.
    cairo_rectangle(cr, -s * 0.36, -s * 0.24, s * 0.72, s * 0.16);
    art::fillOutlined(cr, palette::gold, 2);
    cairo_rectangle(cr, -s * 0.08, -s * 0.08, s * 0.16, s * 0.45);
    art::fillOutlined(cr, rgb(0x7A4A24), 2);
    cairo_restore(cr);
}

void heartIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.45);
    // Runs from the bottom tip up to the notch, and the next curve returns as its mirror image.
    // The lobes peak near cy - 0.45s, as far above the centre as the tip is below.
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
    cairo_close_path(cr);
    fillAndOutline(cr, cy - s * 0.6, cy + s * 0.45, rgb(0xFF8A8A), palette::enemyDeep, 2.5);
}

void starIcon(cairo_t* cr, double cx, double cy, double s) {
    // The star's outer radius is 0.75s, so `s` is not its radius: 60 gives a star reaching 45 from
    // its middle.
    starPath(cr, cx, cy + s * 0.04, s * 0.75, s * 0.32, 5);
    fillAndOutline(cr, cy - s, cy + s, palette::goldLight, palette::skillDeep, std::max(2.0, s * 0.1));
}

void crownIcon(cairo_t* cr, double cx, double cy, double s) {
    const double pts[] = {
        cx - s * 0.6, cy + s * 0.4, cx - s * 0.7, cy - s * 0.35, cx - s * 0.3,  cy,           cx,
        cy - s * 0.5, cx + s * 0.3, cy,           cx + s * 0.7,  cy - s * 0.35, cx + s * 0.6, cy + s * 0.4};
    // The count is in points, not array values: 7 points use the 14 numbers above. The gem is
    // painted last so that it lies on the crown.
    art::polygon(cr, pts, 7);
    fillAndOutline(cr, cy - s * 0.5, cy + s * 0.4, palette::goldLight, palette::goldDeep,
                   std::max(2.0, s * 0.1));
    gem(cr, cx, cy + s * 0.12, s * 0.3, palette::enemy.shade(0.3), palette::enemyDeep);
}

void stepsIcon(cairo_t* cr, double cx, double cy, double s) {
    for (int k = 0; k < 2; ++k) {
        // The first print is left and low, the second right and high, 0.6s apart across and 0.3s
        // in height, like a stride.
        const double x = cx + (k == 0 ? -0.3 : 0.3) * s, y = cy + (k == 0 ? 0.15 : -0.15) * s;
        art::ellipse(cr, x, y, s * 0.2, s * 0.32);
        fillAndOutline(cr, y - s * 0.3, y + s * 0.3, palette::leaf.shade(0.3), palette::leaf.shade(-0.3),
                       std::max(2.0, s * 0.08));
    }
}

const std::string& caption(const std::string& key, const std::string& locale) {
    // en, ja, ko, zh-tw
    static const std::map<std::string, std::array<std::string, 4>> table{
        {"mission", {"MISSION", "ミッション", "미션", "任務"}},
        {"skill", {"SKILL!", "スキル発動!", "스킬 발동!", "技能發動!"}},
        {"highscore", {"HIGH SCORE", "ハイスコア", "최고 기록", "最高分"}},
        {"new", {"NEW", "NEW", "NEW", "NEW"}},
        {"new_unit", {"NEW!", "NEW!", "NEW!", "NEW!"}},
        {"puzzle", {"Puzzle", "パズル", "퍼즐", "拼圖"}},
        {"units", {"Units", "ユニット", "유닛", "角色"}},
        {"gacha", {"GACHA", "ガチャ", "뽑기", "轉蛋"}},
        {"free_exp", {"FREE EXP", "無料EXP", "무료 EXP", "免費EXP"}},
        {"status", {"Lv", "Lv", "Lv", "Lv"}},
        {"atk", {"ATK BONUS", "攻撃ボーナス", "공격 보너스", "攻擊加成"}},
        {"save", {"SAVE", "セーブ", "저장", "存檔"}},
        {"load", {"LOAD", "ロード", "불러오기", "讀檔"}},
        {"sign_in", {"Sign in", "ログイン", "로그인", "登入"}},
        {"sign_out", {"Sign out", "ログアウト", "로그아웃", "登出"}},
        {"title", {"TESSARK", "TESSARK", "TESSARK", "TESSARK"}},
    };
    // The table is static, so the returned reference stays valid after the call. An unknown key
    // throws instead of giving an empty caption.
    const auto row = table.find(key);
    if (row == table.end()) throw std::runtime_error("no caption '" + key + "'");
    // Columns follow the table's order, and the match is exact: "zh-tw" gives 3, while "zh-TW" or
    // an unlisted locale falls back to English. A new language needs a wider array as well as a
    // case here.
    const int column = locale == "ja" ? 1 : locale == "ko" ? 2 : locale == "zh-tw" ? 3 : 0;
    return row->second[column];
}

void captionText(cairo_t* cr, const std::string& text, const std::string& locale, double cx, double cy,
                 double size, double maxWidth, Rgb top, Rgb bottom) {
    // The outline is 12% of the text size but at least 2 pixels: size 40 gives 4.8, and the
    // minimum applies below about 16.7.
    drawText(cr, text, locale, cx, cy,
             {.size = size,
              .fill = top,
              .fillBottom = bottom,
              .outlineWidth = std::max(2.0, size * 0.12),
              .maxWidth = maxWidth});
}

}  // namespace content::ui
