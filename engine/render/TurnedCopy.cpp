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

// Multiplies each channel of ARGB texels by a tint as SDL's colour and alpha mods do (truncating).
class Tint {
  public:
    explicit Tint(Color4B tint) {
        for (uint32_t v = 0; v < 256; ++v) {
            a_[v] = uint8_t(v * tint.a / 255);
            r_[v] = uint8_t(v * tint.r / 255);
            g_[v] = uint8_t(v * tint.g / 255);
            b_[v] = uint8_t(v * tint.b / 255);
        }
    }
    uint32_t operator()(uint32_t t) const {
        return uint32_t(a_[t >> 24]) << 24 | uint32_t(r_[(t >> 16) & 0xFF]) << 16 |
               uint32_t(g_[(t >> 8) & 0xFF]) << 8 | b_[t & 0xFF];
    }

  private:
    uint8_t a_[256], r_[256], g_[256], b_[256];
};

}  // namespace

void TurnedCopy::bounds(int& x0, int& y0, int& x1, int& y1) const {
    double c, s;
    turn(angle, c, s);
    const double hw = box.size.width / 2, hh = box.size.height / 2;
    const double cx = box.origin.x + hw, cy = box.origin.y + hh;
    const double ex = std::fabs(hw * c) + std::fabs(hh * s), ey = std::fabs(hw * s) + std::fabs(hh * c);
    x0 = int(std::floor(cx - ex));
    y0 = int(std::floor(cy - ey));
    x1 = int(std::ceil(cx + ex));
    y1 = int(std::ceil(cy + ey));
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
        double from = 0, to = width;
        narrow(ur, du, srcX, srcX + srcW, from, to);
        narrow(vr, dv, srcY, srcY + srcH, from, to);
        int first = int(std::clamp(from, 0.0, double(width)));
        int last = std::max(first, int(std::clamp(to, 0.0, double(width))));
        const int64_t uFirst = std::llround((ur + first * du) * ONE);
        const int64_t vFirst = std::llround((vr + first * dv) * ONE);
        // The centres inside the region make one run: trim the slack the estimate left at both ends.
        const int start = first;
        auto inside = [&](int x) {
            const int64_t u = uFirst + (x - start) * stepU, v = vFirst + (x - start) * stepV;
            return uint64_t((u >> 32) - srcX) < uint64_t(srcW) && uint64_t((v >> 32) - srcY) < uint64_t(srcH);
        };
        while (first < last && !inside(first)) ++first;
        while (last > first && !inside(last - 1)) --last;
        std::memset(line, 0, size_t(first) * 4);
        std::memset(line + last, 0, size_t(width - last) * 4);
        int64_t u = uFirst + (first - start) * stepU, v = vFirst + (first - start) * stepV;
        for (int x = first; x < last; ++x, u += stepU, v += stepV) {
            const uint32_t texel = texels[std::ptrdiff_t(v >> 32) * texelsPerRow + std::ptrdiff_t(u >> 32)];
            line[x] = white ? texel : tinted(texel);
        }
    }
}

}  // namespace tk
