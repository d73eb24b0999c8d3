// A turned, tinted copy drawn pixel by pixel: each pixel's centre is mapped back into the texture region
// with fixed-point steps along the row, and only the run of pixels whose centres fall inside is sampled.
#include "engine/render/TurnedCopy.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tk {

namespace {

// Sines and cosines exact at quarter turns, so that those copies land on whole texels.
void turn(double degrees, double& c, double& s) {
    const double d = std::fmod(degrees, 360.0) + (degrees < 0 ? 360.0 : 0.0);
    if (d == 0 || d == 360)
        c = 1, s = 0;
    else if (d == 90)
        c = 0, s = 1;
    else if (d == 180)
        c = -1, s = 0;
    else if (d == 270)
        c = 0, s = -1;
    else
        c = std::cos(d * M_PI / 180.0), s = std::sin(d * M_PI / 180.0);
}

// The columns [from, to) of a row where `at + step * x` may lie in [lo, hi): a column wider than exact,
// the caller tests each pixel.
void narrow(double at, double step, double lo, double hi, double& from, double& to) {
    if (std::fabs(step) < 1e-12) {
        if (at < lo - 1e-6 || at >= hi + 1e-6) to = from;
        return;
    }
    double a = (lo - at) / step, b = (hi - at) / step;
    if (a > b) std::swap(a, b);
    from = std::max(from, std::floor(a) - 1);
    to = std::min(to, std::ceil(b) + 1);
}

constexpr double ONE = 4294967296.0;  // 32 fraction bits

// Multiplies each channel of two ARGB texels at once by a tint as SDL's colour and alpha mods do
// (truncating: x / 255 is (x + 1 + (x >> 8)) >> 8 for every product of two bytes), in 16-bit lanes.
class Tint {
  public:
    explicit Tint(Color4B tint) {
        for (int i = 0; i < 8; i += 4) {
            mod_[i] = tint.b, mod_[i + 1] = tint.g, mod_[i + 2] = tint.r, mod_[i + 3] = tint.a;
        }
    }
    uint64_t operator()(uint64_t two) const {
        Bytes bytes;
        std::memcpy(&bytes, &two, sizeof bytes);
        Lanes lanes = __builtin_convertvector(bytes, Lanes) * mod_;
        lanes = (lanes + 1 + (lanes >> 8)) >> 8;
        bytes = __builtin_convertvector(lanes, Bytes);
        std::memcpy(&two, &bytes, sizeof two);
        return two;
    }

  private:
    typedef uint8_t Bytes __attribute__((vector_size(8)));
    typedef uint16_t Lanes __attribute__((vector_size(16)));
    Lanes mod_;
};

}  // namespace

void TurnedCopy::bounds(int& x0, int& y0, int& x1, int& y1) const {
    double c, s;
    turn(angle, c, s);
    const double hw = box.size.width / 2, hh = box.size.height / 2;
    const double cx = box.origin.x + hw, cy = box.origin.y + hh;
    const double ex = std::fabs(hw * c) + std::fabs(hh * s), ey = std::fabs(hw * s) + std::fabs(hh * c);
    const double rx = reach > 0 ? std::min(ex, reach) : ex, ry = reach > 0 ? std::min(ey, reach) : ey;
    x0 = int(std::floor(cx - rx));
    y0 = int(std::floor(cy - ry));
    x1 = int(std::ceil(cx + rx));
    y1 = int(std::ceil(cy + ry));
}

double visibleReach(const uint32_t* texels, int texelsPerRow, int x, int y, int w, int h) {
    double farthest = 0;
    for (int row = 0; row < h; ++row) {
        const uint32_t* line = texels + std::ptrdiff_t(y + row) * texelsPerRow + x;
        // Only the outermost visible texels of a row count.
        int a = 0, b = w - 1;
        while (a <= b && (line[a] >> 24) == 0) ++a;
        while (b > a && (line[b] >> 24) == 0) --b;
        if (a > b) continue;
        const double dy = std::fabs(row + 0.5 - h / 2.0) + 0.5;
        for (int col : {a, b}) {
            const double dx = std::fabs(col + 0.5 - w / 2.0) + 0.5;
            farthest = std::max(farthest, std::sqrt(dx * dx + dy * dy));
        }
    }
    return farthest;
}

void TurnedCopy::writeRows(int x0, int y0, int width, int rows, uint32_t* out, int outPerRow) const {
    if (width <= 0 || rows <= 0) return;
    if (!texels || srcW <= 0 || srcH <= 0 || box.size.width <= 0 || box.size.height <= 0) {
        for (int row = 0; row < rows; ++row)
            std::memset(out + std::ptrdiff_t(row) * outPerRow, 0, width * 4u);
        return;
    }
    double c, s;
    turn(angle, c, s);
    const double w = box.size.width, h = box.size.height;
    const double kx = srcW / w * (flipX ? -1 : 1), ky = srcH / h * (flipY ? -1 : 1);
    // Texel coordinates (u, v) of a pixel centre (x, y): u = u0 + x du + y dur, v likewise.
    const double cx = box.origin.x + w / 2, cy = box.origin.y + h / 2;
    const double du = c * kx, dur = s * kx, dv = -s * ky, dvr = c * ky;
    const double u0 = srcX + srcW / 2.0 - (cx - 0.5) * du - (cy - 0.5) * dur;
    const double v0 = srcY + srcH / 2.0 - (cx - 0.5) * dv - (cy - 0.5) * dvr;
    const int64_t stepU = std::llround(du * ONE), stepV = std::llround(dv * ONE);
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const Tint tinted(tint);
    for (int row = 0; row < rows; ++row) {
        uint32_t* line = out + std::ptrdiff_t(row) * outPerRow;
        const int y = y0 + row;
        const double ur = u0 + y * dur + x0 * du, vr = v0 + y * dvr + x0 * dv;
        double lo = 0, hi = width;
        if (reach > 0) {
            // Pixels whose centres lie beyond the reach show nothing.
            const double dy = y + 0.5 - cy, half = reach * reach - dy * dy;
            const double chord = half > 0 ? std::sqrt(half) : -1;
            lo = std::max(lo, std::floor(cx - chord - 0.5 - x0));
            hi = std::min(hi, std::ceil(cx + chord + 0.5 - x0));
        }
        narrow(ur, du, srcX, srcX + srcW, lo, hi);
        narrow(vr, dv, srcY, srcY + srcH, lo, hi);
        const int start = int(std::clamp(lo, 0.0, double(width)));
        int a = start, b = std::max(a, int(std::clamp(hi, 0.0, double(width))));
        int64_t u = std::llround((ur + start * du) * ONE), v = std::llround((vr + start * dv) * ONE);
        // The centres inside the region make one run: trim the slack the estimate left at both ends.
        auto inside = [&](int x) {
            const int64_t ux = u + (x - start) * stepU, vx = v + (x - start) * stepV;
            return uint64_t((ux >> 32) - srcX) < uint64_t(srcW) &&
                   uint64_t((vx >> 32) - srcY) < uint64_t(srcH);
        };
        while (a < b && !inside(a)) ++a;
        while (b > a && !inside(b - 1)) --b;
        std::memset(line, 0, size_t(a) * 4);
        std::memset(line + b, 0, size_t(width - b) * 4);
        u += (a - start) * stepU, v += (a - start) * stepV;
        auto texel = [&] {
            const uint32_t t = texels[std::ptrdiff_t(v >> 32) * texelsPerRow + std::ptrdiff_t(u >> 32)];
            u += stepU, v += stepV;
            return t;
        };
        int x = a;
        if (white) {
            for (; x < b; ++x) line[x] = texel();
            continue;
        }
        for (; x + 1 < b; x += 2) {
            const uint64_t first = texel();
            const uint64_t two = tinted(first | uint64_t(texel()) << 32);
            std::memcpy(line + x, &two, sizeof two);
        }
        if (x < b) line[x] = uint32_t(tinted(texel()));
    }
}

}  // namespace tk
