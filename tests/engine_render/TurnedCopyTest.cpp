// Turned, tinted copies drawn by the software renderer's own pass: the pixels a straightforward inverse
// mapping gives (node transform inverted per pixel, nearest texel, tint, blend), at quarter and odd turns,
// scaled, flipped, partly off the output, under clips; and close to what SDL's turned copy draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TurnedCopy.h"
#include "engine/sdl/HeadlessDisplay.h"

using namespace tk;

namespace {

constexpr int W = 160, H = 120;                  // the output
constexpr int TW = 64, TH = 48;                  // the picture
constexpr int SX = 5, SY = 3, SW = 40, SH = 30;  // the region drawn, inside the picture
constexpr Color4B BACKDROP{30, 60, 90, 255};

// Soft colours, alpha falling to nothing towards the region's corners and some wholly clear texels.
uint32_t texelAt(int x, int y) {
    const double dx = (x - SX - SW / 2.0) / SW, dy = (y - SY - SH / 2.0) / SH;
    const int a = std::clamp(int(255 * (1.2 - 2 * std::sqrt(dx * dx + dy * dy))), 0, 255);
    const uint32_t alpha = (x + y) % 7 == 0 ? 0 : uint32_t(a);
    return alpha << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t((x * y) & 0xFF);
}

struct Case {
    std::string name;
    double angle;  // clockwise, degrees
    float scale;
    Vec2 centre;  // design space, y up
    Color4B tint;
    bool flipX;
    Rect clip;  // output pixels; empty size: no clip
};

class TurnedCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        display_ = HeadlessDisplay::create(W, H);
        ASSERT_TRUE(display_);
        sdl_ = display_->renderer().sdlRenderer();
        SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, TW, TH, 32, SDL_PIXELFORMAT_RGBA32));
        for (int y = 0; y < TH; ++y)
            for (int x = 0; x < TW; ++x) {
                const uint32_t t = texelAt(x, y);
                static_cast<Uint32*>(pixels->pixels)[y * pixels->pitch / 4 + x] =
                    SDL_MapRGBA(pixels->format, Uint8(t >> 16), Uint8(t >> 8), Uint8(t), Uint8(t >> 24));
            }
        // Made as pictures are (filled after it is made): the kind of texture the renderer turns itself.
        texture_ = Texture2D::fillOrCreate(sdl_, Texture2D::createToFill(sdl_, TW, TH), std::move(pixels));
        ASSERT_TRUE(texture_);
        SDL_SetTextureBlendMode(texture_->sdlTexture(), SDL_BLENDMODE_BLEND);
    }

    static AffineTransform nodeToWorld(const Case& c) {
        const double r = c.angle * M_PI / 180;
        const float cs = float(std::cos(r)) * c.scale, sn = float(std::sin(r)) * c.scale;
        return {cs, -sn, sn, cs, c.centre.x, c.centre.y};  // turned clockwise, y up
    }

    std::vector<uint32_t> drawn(const Case& c) {
        Renderer& renderer = display_->renderer();
        renderer.beginFrame(BACKDROP);
        if (c.clip.size.width > 0 || c.clip.size.height > 0 || c.clip.origin.x != 0)
            renderer.pushPixelClip(c.clip);
        QuadSource source{texture_.get(), {SX, SY, SW, SH}, false, c.flipX, false};
        renderer.drawQuad(source, {-SW / 2.f, -SH / 2.f, SW, SH}, nodeToWorld(c), c.tint);
        renderer.endFrame();
        return display_->pixels();
    }

    // Each pixel's centre taken back through the node transform into the region, the nearest texel tinted
    // and blended over the backdrop.
    static std::vector<uint32_t> expected(const Case& c) {
        const AffineTransform t = nodeToWorld(c);
        const double det = double(t.a) * t.d - double(t.b) * t.c;
        std::vector<uint32_t> out(size_t(W) * H);
        const bool clipped = c.clip.size.width > 0 || c.clip.size.height > 0 || c.clip.origin.x != 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                uint32_t& o = out[size_t(y) * W + size_t(x)];
                o = 0xFF000000u | uint32_t(BACKDROP.r) << 16 | uint32_t(BACKDROP.g) << 8 | BACKDROP.b;
                if (clipped && !c.clip.containsPoint({x + 0.5f, y + 0.5f})) continue;
                const double px = x + 0.5 - t.tx, py = (H - (y + 0.5)) - t.ty;
                const double nx = (t.d * px - t.c * py) / det, ny = (-t.b * px + t.a * py) / det;
                double s = (nx + SW / 2.0) / SW, v = 1 - (ny + SH / 2.0) / SH;
                if (s < 0 || s >= 1 || v < 0 || v >= 1) continue;
                if (c.flipX) s = 1 - s;
                const uint32_t texel = texelAt(SX + std::min(int(s * SW), SW - 1), SY + int(v * SH));
                const uint32_t a = (texel >> 24) * c.tint.a / 255;
                auto channel = [&](int shift, uint8_t tint, uint8_t under) {
                    const uint32_t value = ((texel >> shift) & 0xFF) * tint / 255;
                    return (value * a + under * (255 - a)) / 255 << shift;
                };
                o = 0xFF000000u | channel(16, c.tint.r, BACKDROP.r) | channel(8, c.tint.g, BACKDROP.g) |
                    channel(0, c.tint.b, BACKDROP.b);
            }
        return out;
    }

    std::unique_ptr<HeadlessDisplay> display_;
    SDL_Renderer* sdl_ = nullptr;
    std::shared_ptr<Texture2D> texture_;
};

int worstChannel(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

TEST_F(TurnedCopyTest, DrawsWhatAStraightforwardInverseMappingGives) {
    const Color4B white{255, 255, 255, 255}, amber{230, 140, 40, 190};
    const Case cases[] = {
        {"quarter turn", 90, 1, {80, 60}, white, false, {}},
        {"half turn, tinted", 180, 1, {80, 60}, amber, false, {}},
        {"three quarters, flipped", 270, 1, {80, 60}, white, true, {}},
        {"odd turn, scaled up, tinted", 33.7, 1.6f, {81.3f, 58.6f}, amber, false, {}},
        {"odd turn, scaled down, flipped", -61, 0.7f, {70.5f, 50.2f}, amber, true, {}},
        {"partly off the left and top", 128, 1.3f, {6, 112}, amber, false, {}},
        {"under a clip cutting it", 45, 1.5f, {80, 60}, amber, false, {70, 40, 23, 35}},
        {"under an empty clip", 45, 1.5f, {80, 60}, amber, false, {60, 50, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> got = drawn(c), want = expected(c);
        int unlike = 0, worst = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            const int d = worstChannel(got[i], want[i]);
            // Blending rounds within a level or two of the exact division.
            if (d > 2)
                ++unlike;
            else
                worst = std::max(worst, d);
        }
        // A pixel centre falling on a texel edge may take either texel: a few in a thousand at most, none
        // at quarter turns.
        const bool quarter = std::fmod(c.angle, 90) == 0 && c.scale == 1;
        EXPECT_LE(unlike, quarter ? 0 : int(got.size() / 200)) << "pixels unlike the reference";
        EXPECT_LE(worst, 2);
    }
}

TEST_F(TurnedCopyTest, LooksAsSdlsTurnedCopyDoes) {
    // At whole-pixel places, where SDL's turned copy lands where ours does.
    const Color4B amber{230, 140, 40, 190};
    for (double angle : {90.0, 180.0, 30.0, 135.0, 200.0}) {
        SCOPED_TRACE(angle);
        const Case c{"", angle, 1, {80, 60}, amber, false, {}};
        const std::vector<uint32_t> ours = drawn(c);
        SDL_SetRenderDrawColor(sdl_, BACKDROP.r, BACKDROP.g, BACKDROP.b, 255);
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_RenderClear(sdl_);
        SDL_SetTextureColorMod(texture_->sdlTexture(), amber.r, amber.g, amber.b);
        SDL_SetTextureAlphaMod(texture_->sdlTexture(), amber.a);
        const SDL_Rect src{SX, SY, SW, SH};
        const SDL_FRect dst{80 - SW / 2.f, 60 - SH / 2.f, SW, SH};
        SDL_RenderCopyExF(sdl_, texture_->sdlTexture(), &src, &dst, angle, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(sdl_);
        const std::vector<uint32_t> theirs = display_->pixels();
        // SDL turns with its own fixed-point phase (up to about half a texel from the exact centre), so a
        // pixel may show the texel next to the one SDL shows: unlike when none of the nine pixels around
        // SDL's matches. Quarter turns match pixel for pixel, but for a level of rounding in the tint.
        const bool quarter = std::fmod(angle, 90) == 0;
        int unlike = 0;
        for (int y = 1; y + 1 < H; ++y)
            for (int x = 1; x + 1 < W; ++x) {
                bool near = false;
                for (int dy = quarter ? 0 : -1; dy <= (quarter ? 0 : 1) && !near; ++dy)
                    for (int dx = quarter ? 0 : -1; dx <= (quarter ? 0 : 1) && !near; ++dx)
                        near = worstChannel(ours[size_t(y) * W + size_t(x)],
                                            theirs[size_t(y + dy) * W + size_t(x + dx)]) <= 3;
                unlike += !near;
            }
        EXPECT_LE(unlike, quarter ? 0 : SW * SH / 100);
    }
}

TEST(TurnedCopyRows, QuarterTurnsPermuteTexelsAndNothingLiesBeyondTheVisibleReach) {
    std::vector<uint32_t> texels(size_t(TW) * TH);
    for (int y = 0; y < TH; ++y)
        for (int x = 0; x < TW; ++x) texels[size_t(y) * TW + size_t(x)] = texelAt(x, y);
    TurnedCopy turned;
    turned.texels = texels.data();
    turned.texelsPerRow = TW;
    turned.srcX = SX, turned.srcY = SY, turned.srcW = SW, turned.srcH = SH;
    turned.box = {10, 20, SW, SH};
    std::vector<uint32_t> out(size_t(SW) * SH);
    for (double angle : {0.0, 180.0, -360.0}) {
        turned.angle = angle;
        turned.writeRows(10, 20, SW, SH, out.data(), SW);
        for (int y = 0; y < SH; ++y)
            for (int x = 0; x < SW; ++x) {
                const bool half = std::fmod(std::fabs(angle), 360) == 180;
                const int tx = half ? SW - 1 - x : x, ty = half ? SH - 1 - y : y;
                ASSERT_EQ(out[size_t(y) * SW + size_t(x)], texelAt(SX + tx, SY + ty))
                    << angle << " " << x << "," << y;
            }
    }
    // The reach: every visible texel lies within it, and a copy limited to it draws the same.
    const double reach = visibleReach(texels.data(), TW, SX, SY, SW, SH);
    EXPECT_GT(reach, 0);
    EXPECT_LT(reach, std::hypot(SW / 2.0, SH / 2.0));
    turned.angle = 37;
    turned.box = {30.4f, 27.8f, SW * 1.4f, SH * 1.4f};
    int x0, y0, x1, y1;
    turned.bounds(x0, y0, x1, y1);
    std::vector<uint32_t> whole(size_t(x1 - x0) * size_t(y1 - y0)), limited(whole.size());
    turned.writeRows(x0, y0, x1 - x0, y1 - y0, whole.data(), x1 - x0);
    turned.reach = reach * 1.4 + 1;
    turned.writeRows(x0, y0, x1 - x0, y1 - y0, limited.data(), x1 - x0);
    for (size_t i = 0; i < whole.size(); ++i)
        ASSERT_EQ(limited[i] >> 24 == 0 ? 0u : limited[i], whole[i] >> 24 == 0 ? 0u : whole[i]) << i;
    // No texels, or an empty region: transparent rows.
    turned.srcW = 0;
    std::fill(out.begin(), out.end(), 0xFFFFFFFFu);
    turned.writeRows(0, 0, SW, SH, out.data(), SW);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0u), long(out.size()));
}

}  // namespace
