// Drawing helpers of the package art (shapes, gradients, plates, gems, glows) and pango text.
#include "Draw.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <stdexcept>

namespace content {

// Builds shapes, shaded ornaments and text on the caller's cairo context. The path functions just
// add geometry, leaving fill and stroke to the caller, while the plate, gem and glow paint at
// once, layer over layer. Measuring and drawing text share one layout builder, so their widths
// agree. Apart from drawText, which saves and restores the context, the painting helpers leave
// their source and line settings behind.
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limits the corners to half the shorter side so that opposite arcs do not overlap: a 100x20
    // box with radius 30 uses 10 and becomes a pill.
    radius = std::min(radius, std::min(w, h) / 2);
    // Without a new sub-path, cairo would join the first arc to the current point with a line. The
    // straight sides come from that same joining between the arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void hexagonPath(cairo_t* cr, double x, double y, double w, double h, double slant) {
    // With w 100 and slant 0.25 the flat top runs from 25 to 75; a slant of 0.5 shrinks it to a
    // point.
    const double s = w * slant;
    cairo_move_to(cr, x + s, y);
    cairo_line_to(cr, x + w - s, y);
    cairo_line_to(cr, x + w, y + h / 2);
    cairo_line_to(cr, x + w - s, y + h);
    cairo_line_to(cr, x + s, y + h);
    cairo_line_to(cr, x, y + h / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // Starts at -90 degrees, which is straight up with y growing downwards. Tips and notches
        // alternate, so 5 points give 10 corners 36 degrees apart.
        const double a = -M_PI / 2 + turn + i * M_PI / points;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so the local one can go at once.
    cairo_pattern_destroy(p);
}

void fillAndOutline(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double outline) {
    setVerticalGradient(cr, y0, y1, top, bottom);
    cairo_fill_preserve(cr);
    if (outline > 0) {
        setColor(cr, palette::ink);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // With no outline the preserved path would still be there and would leak into the caller's
    // next shape.
    cairo_new_path(cr);
}

void glossyPlate(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base) {
    // The rim is 6% of the height but at least 2 pixels: 6 for a height of 100, 2 for a height of
    // 20.
    const double rim = std::max(2.0, h * 0.06);
    roundedRectPath(cr, x, y, w, h, radius);
    setColor(cr, palette::ink);
    cairo_fill(cr);
    // Taking the rim off the radius as well keeps the inner corners concentric with the outer
    // ones.
    roundedRectPath(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, radius - rim);
    setVerticalGradient(cr, y, y + h, base.shade(0.25), base.shade(-0.35));
    cairo_fill(cr);
    // The lower lip: a darker band that makes the plate look pressed out of the screen.
    roundedRectPath(cr, x + rim, y + h * 0.72, w - 2 * rim, h * 0.28 - rim, radius - rim);
    // The lip ends at h - rim, flush with the body's lower edge, and its partial opacity lets the
    // body gradient show through.
    setColor(cr, base.shade(-0.45), 0.55);
    cairo_fill(cr);
    roundedRectPath(cr, x + rim * 2.5, y + rim * 1.8, w - rim * 5, h * 0.36, (radius - rim) * 0.8);
    // The fade ends at 45% of the height. For h 100 the sheen shape spans 10.8 to 46.8, and its
    // last pixels keep the final opacity of 0.05.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, y, 0, y + h * 0.45);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
}

void gem(cairo_t* cr, double cx, double cy, double size, Rgb light, Rgb deep) {
    // Levels as fractions of the size: for size 100 around 0, the top lies at -42, the widest line
    // at -12 and the tip at 50, with a half width of 45.
    const double w = size * 0.9, top = cy - size * 0.42, crown = cy - size * 0.12, tip = cy + size * 0.5;
    cairo_move_to(cr, cx - w * 0.28, top);
    cairo_line_to(cr, cx + w * 0.28, top);
    cairo_line_to(cr, cx + w * 0.5, crown);
    cairo_line_to(cr, cx, tip);
    cairo_line_to(cr, cx - w * 0.5, crown);
    cairo_close_path(cr);
    fillAndOutline(cr, top, tip, light.shade(0.3), deep, std::max(1.5, size * 0.06));
    // Facets: the crown band and two pavilion cuts.
    cairo_set_line_width(cr, std::max(1.0, size * 0.03));
    setColor(cr, palette::white, 0.7);
    cairo_move_to(cr, cx - w * 0.5, crown);
    cairo_line_to(cr, cx + w * 0.5, crown);
    cairo_move_to(cr, cx - w * 0.14, crown);
    cairo_line_to(cr, cx, tip);
    cairo_line_to(cr, cx + w * 0.14, crown);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - w * 0.28, top);
    cairo_line_to(cr, cx - w * 0.14, crown);
    cairo_line_to(cr, cx, top);
    cairo_line_to(cr, cx + w * 0.14, crown);
    cairo_close_path(cr);
    setColor(cr, palette::white, 0.35);
    cairo_fill(cr);
}

void writePng(cairo_surface_t* surface, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string());
}

void glow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, alpha);
    // The middle stop makes the light drop quickly and then trail off: with alpha 1 and radius 50,
    // opacity is 0.45 at 20 pixels. The last stop keeps the colour at zero opacity, so no edge
    // shows.
    cairo_pattern_add_color_stop_rgba(p, 0.4, colour.r, colour.g, colour.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

namespace {

// Latin text uses Roboto; each CJK locale names its own regional face first, so shared code points get the
// regional glyph forms (pango picks the face; the language tag also steers shaping).
const char* familyFor(const std::string& locale) {
    if (locale == "ja") return "Noto Sans CJK JP, Roboto";
    if (locale == "ko") return "Noto Sans CJK KR, Roboto";
    if (locale == "zh-tw") return "Noto Sans CJK TC, Roboto";
    // Any other locale, the empty string included, ends up here, with a CJK face as fallback for
    // characters Roboto lacks.
    return "Roboto, Noto Sans CJK JP";
}

const char* languageFor(const std::string& locale) {
    if (locale == "ja") return "ja";
    if (locale == "ko") return "ko";
    if (locale == "zh-tw") return "zh-tw";
    return "en";
}

// A layout of `text` in the locale's face; the caller unrefs it.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const std::string& locale,
                        const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(familyFor(locale));
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units rather than points, so style.size means pixels whatever
    // the resolution.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    // The layout has taken its own copy of the description.
    pango_font_description_free(font);
    PangoAttrList* attrs = pango_attr_list_new();
    // The list takes ownership of the attribute, whose default range covers the whole text.
    pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(languageFor(locale))));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

}  // namespace

double textWidth(cairo_t* cr, const std::string& text, const std::string& locale, const TextStyle& style) {
    PangoLayout* layout = makeLayout(cr, text, locale, style);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    // Mirrors the shrinking in drawText: a 300 pixel text with maxWidth 200 reports 200.
    return style.maxWidth > 0 ? std::min<double>(logical.width, style.maxWidth) : logical.width;
}

double drawText(cairo_t* cr, const std::string& text, const std::string& locale, double cx, double cy,
                const TextStyle& style) {
    PangoLayout* layout = makeLayout(cr, text, locale, style);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double scale = 1.0;
    // Shrinks but does not enlarge; 300 pixels in a maxWidth of 200 gives about 0.67.
    if (style.maxWidth > 0 && logical.width > style.maxWidth) scale = style.maxWidth / logical.width;

    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // Centres across by the logical box but vertically by the ink, so the visible letters sit on
    // cy whatever space the font reserves above and below.
    cairo_translate(cr, -logical.width / 2.0 - logical.x, -(ink.y + ink.height / 2.0));
    pango_cairo_layout_path(cr, layout);
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        // Dividing by the scale keeps the outline from thinning with shrunk text: width 4 at scale
        // 0.5 is set as 16, drawn as 8, and 4 of that lies outside the letters.
        cairo_set_line_width(cr, style.outlineWidth * 2 / scale);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // The gradient spans the ink rather than the line box, so the letters show the full range from
    // fill to fillBottom.
    setVerticalGradient(cr, ink.y, ink.y + ink.height, style.fill, style.fillBottom);
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
    return logical.width * scale;
}

}  // namespace content
