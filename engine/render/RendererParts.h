// What the renderer's source files share: the plan of one SDL copy, the batch of queued triangles, draw
// fingerprints and the small pixel helpers. Only the Renderer*.cpp files include it.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace tk {

struct Renderer::Copy {
    SDL_Rect src;
    SDL_FRect dst;
    double angle = 0;
    int flip = 0;
    bool upright() const { return angle == 0 && flip == 0; }
    bool scaled() const { return int(dst.w) != src.w || int(dst.h) != src.h; }
};

struct Renderer::Batch {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};
namespace renderer_parts {

inline SDL_Color toSdl(Color4B c) { return {c.r, c.g, c.b, c.a}; }

// What a draw put where, folded into 64 bits: equal draws give equal values.
class Fingerprint {
  public:
    explicit Fingerprint(uint64_t kind) { add(kind); }
    Fingerprint& add(uint64_t v) {
        h_ = (h_ ^ v) * 0x100000001b3ULL;
        h_ ^= h_ >> 29;
        return *this;
    }
    Fingerprint& add(float f) { return add(uint64_t(bitsOf(f))); }
    // Two numbers in one step: each step is a chain of multiplications that the next one waits for.
    Fingerprint& add(float a, float b) { return add(uint64_t(bitsOf(a)) | uint64_t(bitsOf(b)) << 32); }
    Fingerprint& add(const Vec2* points, int count) {
        for (int i = 0; i < count; ++i) add(points[i].x, points[i].y);
        return *this;
    }
    Fingerprint& add(Color4B c) {
        return add(uint64_t(c.r) | uint64_t(c.g) << 8 | uint64_t(c.b) << 16 | uint64_t(c.a) << 24);
    }
    Fingerprint& add(const QuadSource& s) {
        const Rect& r = s.texRect;
        add(s.texture->serial() << 3 | uint64_t(s.rotated) | uint64_t(s.flipX) << 1 | uint64_t(s.flipY) << 2);
        return add(r.origin.x, r.origin.y).add(r.size.width, r.size.height);
    }
    uint64_t value() const { return h_; }

  private:
    static uint32_t bitsOf(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return bits;
    }
    uint64_t h_ = 0xcbf29ce484222325ULL;
};

enum DrawKind : uint64_t { FILL = 1, QUAD, TILES, LINE, PIXELS };

inline constexpr Color4B WHITE{255, 255, 255, 255};

// An upright, unflipped quad: its size in whole output pixels, or nothing.
inline std::optional<SDL_Point> uprightSize(const QuadSource& source, const Vec2 corners[4]) {
    if (source.rotated || source.flipX || source.flipY) return std::nullopt;
    // bl, br, tl, tr with y down: upright means bl-br level and bl-tl plumb, tl above bl.
    const Vec2 across = corners[1] - corners[0], up = corners[2] - corners[0];
    if (across.y != 0 || up.x != 0 || across.x <= 0 || up.y >= 0) return std::nullopt;
    return SDL_Point{int(std::round(across.x)), int(std::round(-up.y))};
}

// An upright, unflipped quad the size of its texture region: a pixel-for-pixel copy, whatever cuts it.
inline bool isPlainCopy(const QuadSource& source, const Vec2 corners[4]) {
    const std::optional<SDL_Point> size = uprightSize(source, corners);
    return size && size->x == int(source.texRect.size.width) && size->y == int(source.texRect.size.height);
}

// Whether the pixels of a texture stay as they were made (render targets and streamed ones change).
inline bool isStatic(const Texture2D& texture) { return !texture.pixelsChange(); }

inline bool hasAlphaChannel(SDL_Texture* texture) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    return SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
           SDL_ISPIXELFORMAT_ALPHA(format);
}

// A texture without alpha drawn blended at full opacity covers what is under it: it can be copied instead.
inline bool coversWhatIsUnder(SDL_Texture* texture, Color4B color) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    return color.a == 255 && !hasAlphaChannel(texture) && SDL_GetTextureBlendMode(texture, &blend) == 0 &&
           blend == SDL_BLENDMODE_BLEND;
}

inline Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// A draw is culled in a region pass when it falls this far outside the clip: rounded copies reach a pixel
// past their corners.
inline constexpr float CULL_SLACK = 2;

// Where a draw covering `drawn` within `clip` may reach in a region pass: a pixel beyond the cull slack, so
// that a draw that only touches a region's clip there still overlaps it.
inline Rect reachOf(const Rect& drawn, const Rect& clip) {
    constexpr float WIDTH = CULL_SLACK + 1;
    return intersect({drawn.origin.x - WIDTH, drawn.origin.y - WIDTH, drawn.size.width + 2 * WIDTH,
                      drawn.size.height + 2 * WIDTH},
                     clip);
}

// Corners bl, br, tl, tr of a node rectangle in output pixels.
inline void cornersOf(const Rect& r, const AffineTransform& toPixels, Vec2 out[4]) {
    out[0] = toPixels.apply({r.getMinX(), r.getMinY()});
    out[1] = toPixels.apply({r.getMaxX(), r.getMinY()});
    out[2] = toPixels.apply({r.getMinX(), r.getMaxY()});
    out[3] = toPixels.apply({r.getMaxX(), r.getMaxY()});
}

// Texture coordinates of the corners bl, br, tl, tr for a frame, honouring atlas rotation and flips.
inline void uvOf(const QuadSource& src, float sFrom, float sTo, float tFrom, float tTo, Vec2 out[4]) {
    float w = float(src.texture->pixelsWide()), h = float(src.texture->pixelsHigh());
    const Rect& f = src.texRect;
    // (s, t): position inside the upright frame, s to the right, t downwards, both 0..1.
    auto map = [&](float s, float t) -> Vec2 {
        if (src.flipX) s = 1 - s;
        if (src.flipY) t = 1 - t;
        if (!src.rotated) return {(f.origin.x + s * f.size.width) / w, (f.origin.y + t * f.size.height) / h};
        // Stored turned 90 degrees clockwise: the region is height x width; the upright top edge is its
        // right edge.
        return {(f.origin.x + (1 - t) * f.size.height) / w, (f.origin.y + s * f.size.width) / h};
    };
    out[0] = map(sFrom, tTo);
    out[1] = map(sTo, tTo);
    out[2] = map(sFrom, tFrom);
    out[3] = map(sTo, tFrom);
}

}  // namespace renderer_parts
}  // namespace tk
