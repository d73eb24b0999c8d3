// Drawing helpers of the world art on top of the package's shared ones (Draw.h): ellipses, polygons,
// outlined fills, sparkles, highlights, silhouettes, halos and picture series, in the bold-outline style.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>

#include "Draw.h"
#include "Palette.h"

namespace content::art {

// Small deterministic generator (fixed seeds keep the package identical from run to run).
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    std::uint32_t next();
    double uniform(double lo, double hi);  // in [lo, hi)

  private:
    std::uint32_t state_;
};

// Paths (they only build the current path; fill or stroke afterwards).
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygon(cairo_t* cr, const double* xy, int points);  // xy holds 2 * points values, closed

// Fills the current path with a colour and strokes it with the outline ink; the path is consumed.
void fillOutlined(cairo_t* cr, Rgb fill, double outline = palette::outline, Rgb ink = palette::ink);
// Fills the current path with a radial gradient centred at (cx, cy), then outlines it.
void fillRadialOutlined(cairo_t* cr, Rgb inner, Rgb outer, double cx, double cy, double radius,
                        double outline = palette::outline, Rgb ink = palette::ink);

// A four-pointed sparkle with a white core.
void sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c = palette::white);
// count light rays fanning out from (cx, cy), each halfAngle radians wide, fading out by fadeRadius;
// a non-zero jitterSeed turns each ray a little.
void rays(cairo_t* cr, double cx, double cy, int count, double length, double halfAngle, Rgb c, double alpha,
          double fadeRadius, std::uint32_t jitterSeed = 0);
// A soft white highlight ellipse (the glossy spot on rounded things).
void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.7);
// A ground shadow ellipse under a figure.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.3);

// Draws figure, then repaints everything it covered in one flat colour (black silhouettes).
void silhouette(cairo_t* cr, const std::function<void(cairo_t*)>& figure, Rgb c, double alpha = 1.0);
// Draws figure and surrounds it with an outer halo of colour c (radius in pixels, a few soft rings).
void haloed(cairo_t* cr, const std::function<void(cairo_t*)>& figure, Rgb c, double radius, double alpha);

// The gold lettering of the world art's captions and titles (shrunk to maxWidth when wider).
TextStyle goldLettering(double size, double maxWidth);

// Registers count pictures named by format (with %02d for the index), each drawn by draw(cr, index).
void registerSeries(const char* format, int count, const char* atlas, int width, int height,
                    std::function<void(cairo_t*, int)> draw);

// Eases colour a towards b by t in 0..1.
Rgb mix(Rgb a, Rgb b, double t);

}  // namespace content::art
