// Drawing helpers shared by the world art (see ArtKit.h).
#include "ArtKit.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>

#include "Picture.h"

namespace content::art {

std::uint32_t Rng::next() {
    // xorshift32: small, fast and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967296.0); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const double* xy, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    cairo_close_path(cr);
}

static void strokeOutline(cairo_t* cr, double outline, Rgb ink) {
    if (outline > 0) {
        setColor(cr, ink);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void fillOutlined(cairo_t* cr, Rgb fill, double outline, Rgb ink) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    strokeOutline(cr, outline, ink);
}

void fillGradientOutlined(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double outline, Rgb ink) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeOutline(cr, outline, ink);
}

void fillRadialOutlined(cairo_t* cr, Rgb inner, Rgb outer, double cx, double cy, double radius,
                        double outline, Rgb ink) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(p, 1, outer.r, outer.g, outer.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeOutline(cr, outline, ink);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c) {
    glow(cr, cx, cy, size * 0.9, c, 0.6);
    star(cr, cx, cy, size, size * 0.18, 4);
    setColor(cr, c);
    cairo_fill(cr);
    ellipse(cr, cx, cy, size * 0.16, size * 0.16);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_fill(cr);
}

void silhouette(cairo_t* cr, const std::function<void(cairo_t*)>& figure, Rgb c, double alpha) {
    cairo_push_group(cr);
    figure(cr);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    setColor(cr, c, alpha);
    cairo_mask(cr, shape);
    cairo_pattern_destroy(shape);
}

void haloed(cairo_t* cr, const std::function<void(cairo_t*)>& figure, Rgb c, double radius, double alpha) {
    cairo_push_group(cr);
    figure(cr);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    // Rings of offset copies of the shape's alpha make a soft outer halo.
    const int rings = 3, steps = 12;
    for (int ring = rings; ring >= 1; --ring) {
        const double d = radius * ring / rings;
        for (int i = 0; i < steps; ++i) {
            const double a = 2 * M_PI * i / steps;
            cairo_save(cr);
            cairo_translate(cr, d * std::cos(a), d * std::sin(a));
            setColor(cr, c, alpha / (steps * 0.5) * (1.2 - double(ring) / rings));
            cairo_mask(cr, shape);
            cairo_restore(cr);
        }
    }
    cairo_set_source(cr, shape);
    cairo_paint(cr);
    cairo_pattern_destroy(shape);
}

// Pango language tags that select each locale's regional CJK glyph forms.
static const char* pangoLanguage(const std::string& locale) {
    if (locale == "ja") return "ja";
    if (locale == "ko") return "ko";
    if (locale == "zh-tw") return "zh-tw";
    return "en";
}

void text(cairo_t* cr, const std::string& utf8, double cx, double cy, const TextStyle& style,
          const std::string& locale) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, "Roboto, Noto Sans CJK JP");
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(pangoLanguage(locale))));
    pango_layout_set_attributes(layout, attrs);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    if (style.maxWidth > 0) {
        pango_layout_set_width(layout, int(style.maxWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_text(layout, utf8.c_str(), -1);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    const double left = style.maxWidth > 0 ? cx - style.maxWidth / 2 : cx - w / 2.0;
    cairo_move_to(cr, left, cy - h / 2.0);
    pango_cairo_layout_path(cr, layout);
    setColor(cr, style.ink);
    cairo_set_line_width(cr, style.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, style.fill);
    cairo_fill(cr);
    pango_attr_list_unref(attrs);
    pango_font_description_free(font);
    g_object_unref(layout);
}

void registerSeries(const char* format, int count, const char* atlas, int width, int height,
                    std::function<void(cairo_t*, int)> draw) {
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, i);
        pictureRegistry().push_back({name, atlas, width, height,
                                     [i, draw](cairo_t* cr, int, int, const std::string&) { draw(cr, i); }});
    }
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

}  // namespace content::art
