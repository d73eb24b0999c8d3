// Drawing helpers shared by the world art (see ArtKit.h).
#include "ArtKit.h"

#include <cmath>
#include <cstdio>

#include "Picture.h"

namespace content::art {

// Each shift works on the state the line before has just changed, so the three steps must keep
// their order and shift counts: another order gives another sequence and moves every randomly
// placed detail. A zero state would stay zero for good; the constructor's + 1 makes seed 0 start
// from 1.
std::uint32_t Rng::next() {
    // xorshift32: small, fast and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Dividing by 2^32 keeps the factor below 1: the largest draw, 4294967295, still falls short of
// it. With lo 60 and hi 130, a draw of 2147483648 is a factor of 0.5 and gives 95. Each call
// advances the generator by one step.
double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967296.0); }

// Neither rx nor ry may be zero, since cairo puts the context into an error state on a scale it
// cannot invert.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path, cairo would join the current point to the start of the arc with a
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path survives the restore but the scaling does not, so a later stroke has the same width
    // all round instead of being stretched with the ellipse.
    cairo_restore(cr);
}

void polygon(cairo_t* cr, const double* xy, int points) {
    // Leaves no current point, so the first cairo_line_to acts as a move. Several polygons can
    // thus gather in one path and be filled together.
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
        // Stroking would have cleared the path; without an outline it is dropped here, or the next
        // shape would be added to it.
        cairo_new_path(cr);
    }
}

// The outline is centred on the path's edge and painted after the fill, so half its width covers
// the rim of the fill and half lies outside.
void fillOutlined(cairo_t* cr, Rgb fill, double outline, Rgb ink) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    strokeOutline(cr, outline, ink);
}

// The gradient's centre need not be the shape's: moving it sets the bright spot off to one side.
// Beyond radius the outer colour simply goes on.
void fillRadialOutlined(cairo_t* cr, Rgb inner, Rgb outer, double cx, double cy, double radius,
                        double outline, Rgb ink) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(p, 1, outer.r, outer.g, outer.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source, so this gives up only ours.
    cairo_pattern_destroy(p);
    strokeOutline(cr, outline, ink);
}

void sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c) {
    glow(cr, cx, cy, size * 0.9, c, 0.6);
    starPath(cr, cx, cy, size, size * 0.18, 4);
    setColor(cr, c);
    cairo_fill(cr);
    ellipse(cr, cx, cy, size * 0.16, size * 0.16);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void rays(cairo_t* cr, double cx, double cy, int count, double length, double halfAngle, Rgb c, double alpha,
          double fadeRadius, std::uint32_t jitterSeed) {
    Rng rng(jitterSeed);
    for (int i = 0; i < count; ++i) {
        // Seed 0 draws no random numbers and leaves the rays evenly spaced, 30 degrees apart for a
        // count of 12. Any other seed turns each ray by up to 0.1 radians either way.
        const double a = i * 2 * M_PI / count + (jitterSeed ? rng.uniform(-0.1, 0.1) : 0);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + length * std::cos(a - halfAngle), cy + length * std::sin(a - halfAngle));
        cairo_line_to(cr, cx + length * std::cos(a + halfAngle), cy + length * std::sin(a + halfAngle));
        cairo_close_path(cr);
    }
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, fadeRadius);
    cairo_pattern_add_color_stop_rgba(fade, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(fade, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, fade);
    // All rays are one path filled once, so where they overlap near the centre the colour is not
    // laid on twice.
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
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

// The figure is drawn into a group of its own and only the group's alpha serves as the mask, so
// its overlapping parts come out as one even tone.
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
            // Outer rings are fainter: with alpha 0.6 a copy gets 0.02 on ring 3, about 0.053 on
            // ring 2 and 0.087 on ring 1. A radius of 12 puts those rings at 12, 8 and 4.
            setColor(cr, c, alpha / (steps * 0.5) * (1.2 - double(ring) / rings));
            cairo_mask(cr, shape);
            cairo_restore(cr);
        }
    }
    // The figure itself goes on last, over the halo copies that fall inside it.
    cairo_set_source(cr, shape);
    cairo_paint(cr);
    cairo_pattern_destroy(shape);
}

TextStyle goldLettering(double size, double maxWidth) {
    TextStyle style;
    style.size = size;
    style.fill = palette::goldLight;
    style.fillBottom = palette::gold;
    style.outlineWidth = 4;
    style.maxWidth = maxWidth;
    return style;
}

// The format must take exactly one int, and indices start at 0. Names are cut at 63 characters.
void registerSeries(const char* format, int count, const char* atlas, int width, int height,
                    std::function<void(cairo_t*, int)> draw) {
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, i);
        // i and draw are captured by value, so each picture keeps its own index after the loop has
        // ended.
        pictureRegistry().push_back({name, atlas, width, height,
                                     [i, draw](cairo_t* cr, int, int, const std::string&) { draw(cr, i); }});
    }
}

// t is not clamped. A channel going from 0.2 to 0.6 is 0.3 at t = 0.25.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

}  // namespace content::art
