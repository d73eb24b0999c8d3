// Renderer over SDL_Renderer: transforms to output pixels, batches same-texture quads into one
// SDL_RenderGeometry call, keeps the clip and render-target stacks, reads the output back as PNG.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>

#include "engine/render/DamageTracker.h"
#include "engine/render/DerivedTextures.h"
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

namespace {

SDL_Color toSdl(Color4B c) { return {c.r, c.g, c.b, c.a}; }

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

constexpr Color4B WHITE{255, 255, 255, 255};

// An upright, unflipped quad: its size in whole output pixels, or nothing.
std::optional<SDL_Point> uprightSize(const QuadSource& source, const Vec2 corners[4]) {
    if (source.rotated || source.flipX || source.flipY) return std::nullopt;
    // bl, br, tl, tr with y down: upright means bl-br level and bl-tl plumb, tl above bl.
    const Vec2 across = corners[1] - corners[0], up = corners[2] - corners[0];
    if (across.y != 0 || up.x != 0 || across.x <= 0 || up.y >= 0) return std::nullopt;
    return SDL_Point{int(std::round(across.x)), int(std::round(-up.y))};
}

// An upright, unflipped quad the size of its texture region: a pixel-for-pixel copy, whatever cuts it.
bool isPlainCopy(const QuadSource& source, const Vec2 corners[4]) {
    const std::optional<SDL_Point> size = uprightSize(source, corners);
    return size && size->x == int(source.texRect.size.width) && size->y == int(source.texRect.size.height);
}

// Whether the pixels of a texture stay as they were made (render targets and streamed ones change).
bool isStatic(const Texture2D& texture) { return !texture.pixelsChange(); }

bool hasAlphaChannel(SDL_Texture* texture) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    return SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
           SDL_ISPIXELFORMAT_ALPHA(format);
}

// A texture without alpha drawn blended at full opacity covers what is under it: it can be copied instead.
bool coversWhatIsUnder(SDL_Texture* texture, Color4B color) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    return color.a == 255 && !hasAlphaChannel(texture) && SDL_GetTextureBlendMode(texture, &blend) == 0 &&
           blend == SDL_BLENDMODE_BLEND;
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// A draw is culled in a region pass when it falls this far outside the clip: rounded copies reach a pixel
// past their corners.
constexpr float CULL_SLACK = 2;

// Where a draw covering `drawn` within `clip` may reach in a region pass: a pixel beyond the cull slack, so
// that a draw that only touches a region's clip there still overlaps it.
Rect reachOf(const Rect& drawn, const Rect& clip) {
    constexpr float WIDTH = CULL_SLACK + 1;
    return intersect({drawn.origin.x - WIDTH, drawn.origin.y - WIDTH, drawn.size.width + 2 * WIDTH,
                      drawn.size.height + 2 * WIDTH},
                     clip);
}

// Corners bl, br, tl, tr of a node rectangle in output pixels.
void cornersOf(const Rect& r, const AffineTransform& toPixels, Vec2 out[4]) {
    out[0] = toPixels.apply({r.getMinX(), r.getMinY()});
    out[1] = toPixels.apply({r.getMaxX(), r.getMinY()});
    out[2] = toPixels.apply({r.getMinX(), r.getMaxY()});
    out[3] = toPixels.apply({r.getMaxX(), r.getMaxY()});
}

// Texture coordinates of the corners bl, br, tl, tr for a frame, honouring atlas rotation and flips.
void uvOf(const QuadSource& src, float sFrom, float sTo, float tFrom, float tTo, Vec2 out[4]) {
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

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl)
    : sdl_(sdl),
      batch_(std::make_unique<Batch>()),
      damage_(std::make_unique<DamageTracker>()),
      derived_(std::make_unique<DerivedTextures>()) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    viewport_ = outputRect();
    setView(1, {0, 0}, viewport_);
}

Renderer::~Renderer() = default;

Rect Renderer::outputRect() const {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(sdl_)) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(sdl_, &w, &h);
    }
    return {0, 0, float(w), float(h)};
}

void Renderer::setView(float scale, Vec2 visibleOrigin, const Rect& viewportPixels) {
    flush();
    scale_ = scale;
    viewport_ = viewportPixels;
    visibleOrigin_ = visibleOrigin;
    // x_px = vx + (x - ox) * s ; y_px = vy + vh - (y - oy) * s
    designToPixels_ = {scale,
                       0,
                       0,
                       -scale,
                       viewportPixels.origin.x - visibleOrigin.x * scale,
                       viewportPixels.origin.y + viewportPixels.size.height + visibleOrigin.y * scale};
}

void Renderer::beginFrame(Color4B clear) {
    batch_->vertices.clear();
    batch_->indices.clear();
    clips_.clear();
    drawCalls_ = 0;
    clear_ = clear;
    derived_->nextFrame();
    ++frame_;
    ageComposed();
    // Kept textures go once unused for a while: the scratch, masking layers, the pixel upload, fill colours.
    if (scratch_ && unusedSince(scratchUsed_)) scratch_.reset();
    if (!layers_.empty() && unusedSince(layersUsed_)) layers_.clear();
    if (pixelUpload_ && unusedSince(pixelUploadUsed_)) pixelUpload_.reset();
    solids_.erase(std::remove_if(solids_.begin(), solids_.end(),
                                 [this](const Solid& solid) { return unusedSince(solid.used); }),
                  solids_.end());
    useCanvas();
    if (tracking_) {
        pixelsDrawn_ = 0;
        applyClip();
        return;
    }
    clearOutput();
    const Rect out = outputRect();
    pixelsDrawn_ = static_cast<long long>(out.size.width) * static_cast<long long>(out.size.height);
}

void Renderer::clearOutput() {
    flush();
    SDL_RenderSetClipRect(sdl_, nullptr);
    // One clear when the view fills the output; black bars around a letterboxed view otherwise.
    bool fills = viewport_ == outputRect();
    Color4B whole = fills ? clear_ : Color4B(0, 0, 0, 255);
    SDL_SetRenderDrawColor(sdl_, whole.r, whole.g, whole.b, whole.a);
    SDL_RenderClear(sdl_);
    if (!fills && clear_.a) {
        SDL_SetRenderDrawColor(sdl_, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_FRect view{viewport_.origin.x, viewport_.origin.y, viewport_.size.width, viewport_.size.height};
        SDL_RenderFillRectF(sdl_, &view);
    }
    applyClip();
}

void Renderer::setCanvas(bool on) {
    canvasWanted_ = on;
    if (!on && canvas_) {
        SDL_SetRenderTarget(sdl_, nullptr);
        canvas_.reset();
        wholeNext_ = true;
    }
}

void Renderer::useCanvas() {
    if (!canvasWanted_) return;
    SDL_SetRenderTarget(sdl_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    canvasShownAt_ = {0, 0, float(w), float(h)};
    if (scale_ < 1) {
        // Drawn at the design size and shrunk once when shown: copies at scale 1 come out the same however
        // a region cuts them, which scaled ones do not.
        canvasShownAt_ = viewport_;
        w = int(std::lround(viewport_.size.width / scale_));
        h = int(std::lround(viewport_.size.height / scale_));
        setView(1, visibleOrigin_, {0, 0, float(w), float(h)});
    }
    if (!canvas_ || canvas_->pixelsWide() != w || canvas_->pixelsHigh() != h) {
        presentWhole_ = true;
        canvas_ = Texture2D::createTarget(sdl_, w, h);
        if (canvas_) SDL_SetTextureBlendMode(canvas_->sdlTexture(), SDL_BLENDMODE_NONE);
        wholeNext_ = true;
    }
    if (canvas_) SDL_SetRenderTarget(sdl_, canvas_->sdlTexture());
}

void Renderer::setDamageTracking(bool on) {
    tracking_ = on;
    damage_->forget();
    wholeNext_ = true;
}

void Renderer::beginMeasure() {
    flush();
    measuring_ = true;
    ++measures_;
    clips_.clear();
    damage_->beginFrame();
}

void Renderer::enterNode(uint64_t serial, bool moved) { damage_->enterNode(serial, moved); }

void Renderer::leaveNode(MeasuredReach& reach) {
    const Rect reached = damage_->leaveNode();
    if (probe_ || !targets_.empty()) return;
    // A node visited twice in one pass reaches where either visit did.
    reach.pixels = reach.measure == measures_ ? unionOf(reach.pixels, reached) : reached;
    reach.measure = measures_;
}

bool Renderer::outside(const MeasuredReach& reach) const {
    if (probe_ || !targets_.empty()) return false;
    const Rect clip = currentClip();
    const Rect& r = reach.pixels;
    // Only an overlap counts: the reach is wider than the cull slack.
    return r.size.width <= 0 || r.size.height <= 0 || r.getMaxX() <= clip.getMinX() ||
           r.getMinX() >= clip.getMaxX() || r.getMaxY() <= clip.getMinY() || r.getMinY() >= clip.getMaxY();
}

void Renderer::recordState(const Rect& pixels, uint64_t fingerprint) {
    if (probe_) probe_->holdable = false;
    const Rect clip = currentClip();
    if (measuring_) damage_->addDraw(intersect(pixels, clip), reachOf(pixels, clip), fingerprint, false);
}

std::vector<Rect> Renderer::endMeasure() {
    measuring_ = false;
    clips_.clear();
    const bool viewChanged = !(viewport_ == measuredViewport_) || measuredView_.a != designToPixels_.a ||
                             measuredView_.tx != designToPixels_.tx || measuredView_.ty != designToPixels_.ty;
    // A capture saves the frame without the overlays, which only a whole frame leaves out everywhere.
    const bool whole = wholeNext_ || viewChanged || bool(captureDone_);
    wholeNext_ = false;
    measuredViewport_ = viewport_;
    measuredView_ = designToPixels_;
    std::vector<Rect> regions = damage_->endFrame(viewport_, whole);
    presentWhole_ = presentWhole_ || whole;
    changed_.insert(changed_.end(), regions.begin(), regions.end());
    if (whole) clearOutput();
    applyClip();
    return regions;
}

void Renderer::beginRegion(const Rect& pixels) {
    flush();
    inRegion_ = true;
    region_ = pixels;
    regionCleared_ = false;
    clips_.assign(1, pixels);
    applyClip();
    pixelsDrawn_ += static_cast<long long>(pixels.size.width) * static_cast<long long>(pixels.size.height);
}

void Renderer::clearRegion() {
    regionCleared_ = true;
    const SDL_Rect whole{int(region_.origin.x), int(region_.origin.y), int(region_.size.width),
                         int(region_.size.height)};
    SDL_RenderSetClipRect(sdl_, &whole);
    SDL_SetRenderDrawColor(sdl_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(sdl_, &whole);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    applyClip();
}

void Renderer::endRegion() {
    flush();
    if (!regionCleared_) clearRegion();
    inRegion_ = false;
    clips_.clear();
    applyClip();
}

bool Renderer::measuredOrCulled(const Vec2* corners, int count, uint64_t fingerprint, bool cutSensitive,
                                bool overwrites) {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, corners[i].x), x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y), y1 = std::max(y1, corners[i].y);
    }
    if (probe_) {
        probe_->bounds = unionOf(probe_->bounds, {x0, y0, x1 - x0, y1 - y0});
        probe_->fingerprint = foldDraw(probe_->fingerprint, fingerprint);
        return true;
    }
    const Rect clip = currentClip();
    if (measuring_) {
        const Rect drawn{x0, y0, x1 - x0, y1 - y0};
        damage_->addDraw(intersect(drawn, clip), reachOf(drawn, clip), fingerprint, cutSensitive);
        return true;
    }
    if (x1 + CULL_SLACK < clip.getMinX() || x0 - CULL_SLACK > clip.getMaxX() ||
        y1 + CULL_SLACK < clip.getMinY() || y0 - CULL_SLACK > clip.getMaxY())
        return true;
    if (!regionCleared_ && targets_.empty()) {
        // A region's first draw on the output: mostly the opaque background, which leaves nothing to clear.
        const bool coversRegion = overwrites && clips_.size() == 1 && x0 <= region_.getMinX() &&
                                  y0 <= region_.getMinY() && x1 >= region_.getMaxX() &&
                                  y1 >= region_.getMaxY();
        if (coversRegion)
            regionCleared_ = true;
        else
            clearRegion();
    }
    return false;
}

void Renderer::endFrame() {
    servePendingCapture();
    // Between frames the window is the output again: its size is what SDL reports then.
    if (canvas_) SDL_SetRenderTarget(sdl_, nullptr);
}

void Renderer::servePendingCapture() {
    if (measuring_) return;
    flush();
    SDL_RenderFlush(sdl_);
    if (!captureDone_) return;
    auto done = std::move(captureDone_);
    captureDone_ = nullptr;
    std::string path = std::move(capturePath_);
    done(saveOutputPng(path), path);
}

void Renderer::requestCapture(const std::string& path, std::function<void(bool, const std::string&)> done) {
    capturePath_ = path;
    captureDone_ = done ? std::move(done) : [](bool, const std::string&) {};
}

void Renderer::present() {
    if (!canvas_) {
        SDL_RenderPresent(sdl_);
        return;
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    const SDL_Rect shown{int(canvasShownAt_.origin.x), int(canvasShownAt_.origin.y),
                         int(canvasShownAt_.size.width), int(canvasShownAt_.size.height)};
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_, &info);
    // The software renderer keeps its window surface from one present to the next: only the changed
    // regions need copying. Its edges fall on whole periods of the shrink (32 canvas pixels to 25 shown, for
    // 768 to 600), so that the copy samples the canvas as a whole copy would.
    const int period = canvas_->pixelsWide() / std::gcd(canvas_->pixelsWide(), shown.w);
    const int shownPeriod = shown.w / std::gcd(canvas_->pixelsWide(), shown.w);
    const bool partial = (info.flags & SDL_RENDERER_SOFTWARE) && !presentWhole_ && period <= 64 &&
                         canvas_->pixelsHigh() * shownPeriod == shown.h * period;
    presentWhole_ = false;
    if (!partial) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_RenderCopy(sdl_, canvas_->sdlTexture(), nullptr, &shown);
    } else {
        auto down = [&](float v) { return int(std::floor(v / float(period))) * period; };
        auto up = [&](float v) { return int(std::ceil(v / float(period))) * period; };
        std::vector<SDL_Rect> shownBoxes;
        for (const Rect& box : changed_) {
            const int x0 = down(box.getMinX()), y0 = down(box.getMinY());
            const int x1 = std::min(up(box.getMaxX()), canvas_->pixelsWide());
            const int y1 = std::min(up(box.getMaxY()), canvas_->pixelsHigh());
            const SDL_Rect from{x0, y0, x1 - x0, y1 - y0};
            const SDL_Rect to{shown.x + x0 / period * shownPeriod, shown.y + y0 / period * shownPeriod,
                              (x1 - x0) * shown.w / canvas_->pixelsWide(),
                              (y1 - y0) * shown.h / canvas_->pixelsHigh()};
            SDL_RenderCopy(sdl_, canvas_->sdlTexture(), &from, &to);
            shownBoxes.push_back(to);
        }
        // Only the changed parts of the window surface go to the window system.
        SDL_Window* window = SDL_RenderGetWindow(sdl_);
        if (window && SDL_RenderFlush(sdl_) == 0 &&
            SDL_UpdateWindowSurfaceRects(window, shownBoxes.data(), int(shownBoxes.size())) == 0) {
            changed_.clear();
            return;
        }
    }
    changed_.clear();
    SDL_RenderPresent(sdl_);
}

void Renderer::queueQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B color) {
    if (texture != batch_->texture) {
        flush();
        batch_->texture = texture;
    }
    int base = int(batch_->vertices.size());
    SDL_Color c = toSdl(color);
    for (int i = 0; i < 4; ++i) {
        batch_->vertices.push_back({{corners[i].x, corners[i].y}, c, {uv[i].x, uv[i].y}});
    }
    Vec2 edge = corners[1] - corners[0], uvEdge = uv[1] - uv[0];
    bool fan =
        texture && (std::fabs(edge.x) < std::fabs(edge.y)) != (std::fabs(uvEdge.x) < std::fabs(uvEdge.y));
    if (!fan) {
        for (int i : {0, 1, 2, 2, 1, 3}) batch_->indices.push_back(base + i);
        return;
    }
    Vec2 centre = (corners[0] + corners[3]) * 0.5f, centreUv = (uv[0] + uv[3]) * 0.5f;
    batch_->vertices.push_back({{centre.x, centre.y}, c, {centreUv.x, centreUv.y}});
    // Around the rim: bl, br, tr, tl, back to bl; each edge with the centre.
    static constexpr int kRim[5] = {0, 1, 3, 2, 0};
    for (int k = 0; k < 4; ++k) {
        batch_->indices.insert(batch_->indices.end(), {base + kRim[k], base + kRim[k + 1], base + 4});
    }
}

void Renderer::flush() {
    if (batch_->indices.empty()) return;
    SDL_RenderGeometry(sdl_, batch_->texture, batch_->vertices.data(), int(batch_->vertices.size()),
                       batch_->indices.data(), int(batch_->indices.size()));
    ++drawCalls_;
    batch_->vertices.clear();
    batch_->indices.clear();
}

void Renderer::fillRect(const Rect& rectInNode, const AffineTransform& nodeToWorld, Color4B color) {
    if (color.a == 0) return;
    Vec2 corners[4];
    cornersOf(rectInNode, designToPixels_.after(nodeToWorld), corners);
    if (measuredOrCulled(corners, 4, Fingerprint(FILL).add(corners, 4).add(color).value())) return;
    if (corners[0].y == corners[1].y && corners[0].x == corners[2].x) {
        // Upright: one rectangle fill rather than two triangles.
        flush();
        const float x0 = std::min(corners[0].x, corners[3].x), y0 = std::min(corners[0].y, corners[3].y);
        const SDL_FRect area{x0, y0, std::fabs(corners[3].x - corners[0].x),
                             std::fabs(corners[3].y - corners[0].y)};
        ++drawCalls_;
        if (fillByCopies({area.x, area.y, area.w, area.h}, color)) return;
        SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(sdl_, &area);
        return;
    }
    static const Vec2 noUv[4] = {};
    queueQuad(nullptr, corners, noUv, color);
}

bool Renderer::fillByCopies(const Rect& area, Color4B color) {
    // Blending into a target would also make its see-through pixels opaque.
    if (!software_ || color.a == 255 || !targets_.empty() || clear_.a != 255) return false;
    SDL_Texture* solid = solidTexture(color);
    if (!solid) return false;
    // The pixels SDL's fill covers, within the clip as SDL applies it.
    const SDL_Rect filled{int(area.origin.x), int(area.origin.y), std::max(int(area.size.width), 1),
                          std::max(int(area.size.height), 1)};
    const Rect c = currentClip();
    const SDL_Rect clip{int(std::floor(c.origin.x)), int(std::floor(c.origin.y)),
                        int(std::ceil(c.size.width)), int(std::ceil(c.size.height))};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&filled, &clip, &inside)) return true;
    SDL_SetTextureAlphaMod(solid, color.a);
    for (int y = inside.y; y < inside.y + inside.h; y += SOLID_SIDE)
        for (int x = inside.x; x < inside.x + inside.w; x += SOLID_SIDE) {
            const SDL_Rect part{0, 0, std::min(SOLID_SIDE, inside.x + inside.w - x),
                                std::min(SOLID_SIDE, inside.y + inside.h - y)};
            const SDL_Rect at{x, y, part.w, part.h};
            SDL_RenderCopy(sdl_, solid, &part, &at);
        }
    return true;
}

SDL_Texture* Renderer::solidTexture(Color4B color) {
    const uint32_t rgb = uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    for (Solid& solid : solids_)
        if (solid.rgb == rgb) {
            solid.used = frame_;
            return solid.texture->sdlTexture();
        }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, SOLID_SIDE, SOLID_SIDE, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, color.r, color.g, color.b));
    std::shared_ptr<Texture2D> texture = Texture2D::createFromSurface(sdl_, surface);
    SDL_FreeSurface(surface);
    if (!texture || SDL_SetTextureBlendMode(texture->sdlTexture(), SDL_BLENDMODE_BLEND) != 0) return nullptr;
    // A few colours are kept while drawn; a new one takes the place of the one drawn longest ago.
    Solid& slot = solids_.size() < MAX_SOLIDS
                      ? solids_.emplace_back()
                      : *std::min_element(solids_.begin(), solids_.end(),
                                          [](const Solid& a, const Solid& b) { return a.used < b.used; });
    slot = {rgb, std::move(texture), frame_};
    return slot.texture->sdlTexture();
}

void Renderer::drawQuad(const QuadSource& source, const Rect& rectInNode, const AffineTransform& nodeToWorld,
                        Color4B color) {
    if (!source.texture || color.a == 0) return;
    AffineTransform toPixels = designToPixels_.after(nodeToWorld);
    const std::optional<Copy> copy = planCopy(source, rectInNode, toPixels);
    Vec2 corners[4], uv[4];
    if (copy && copy->upright()) {
        // An upright copy's pixels follow from its whole-pixel rectangle alone: a move or scale that
        // leaves it where it was changes nothing.
        const SDL_FRect& dst = copy->dst;
        const Vec2 box[2] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y + dst.h}};
        const uint64_t fingerprint = Fingerprint(QUAD).add(source).add(box, 2).add(color).value();
        if (measuredOrCulled(box, 2, fingerprint, software_ && copy->scaled() && !drawsWholeCopy(*copy),
                             !regionCleared_ && overwritesBox(source, *copy, color)))
            return;
    } else {
        cornersOf(rectInNode, toPixels, corners);
        const uint64_t fingerprint = Fingerprint(QUAD).add(source).add(corners, 4).add(color).value();
        if (measuredOrCulled(corners, 4, fingerprint, software_)) return;
    }
    if (copy) {
        drawCopy(source, *copy, color);
        return;
    }
    uvOf(source, 0, 1, 0, 1, uv);
    queueQuad(source.texture->sdlTexture(), corners, uv, color);
}

SDL_Texture* Renderer::derivedTexture(const DerivedTextures::Key& key, SDL_Texture* from, Color4B tint,
                                      int width, int height, const std::function<void()>& draw) {
    if (SDL_Texture* kept = derived_->find(key)) return kept;
    if (!DerivedTextures::keeps(width, height)) return nullptr;
    std::shared_ptr<Texture2D> made = Texture2D::createTarget(sdl_, width, height);
    if (!made || !drawUnblended(made->sdlTexture(), from, tint, true, draw)) return nullptr;
    return derived_->keep(key, std::move(made));
}

bool Renderer::drawUnblended(SDL_Texture* into, SDL_Texture* from, Color4B tint, bool clear,
                             const std::function<void()>& draw) {
    flush();
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(from, &blend);
    // Every pixel is written as it is in `from`, tinted, without blending.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(from, tint.a);
    const bool drawn = SDL_SetRenderTarget(sdl_, into) == 0;
    if (drawn) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        if (clear) SDL_RenderClear(sdl_);
        draw();
    }
    SDL_SetRenderTarget(sdl_, previous);
    SDL_SetTextureBlendMode(from, blend);
    applyClip();  // switching targets resets SDL's clip rectangle
    if (drawn) SDL_SetTextureBlendMode(into, blend);
    return drawn;
}

bool Renderer::growTexture(std::shared_ptr<Texture2D>& kept, int width, int height, bool streaming) {
    if (kept && kept->pixelsWide() >= width && kept->pixelsHigh() >= height) return true;
    const int w = std::max(width, kept ? kept->pixelsWide() : 0);
    const int h = std::max(height, kept ? kept->pixelsHigh() : 0);
    kept.reset();  // the old one goes before the larger one is made
    kept = streaming ? Texture2D::createStreaming(sdl_, w, h) : Texture2D::createTarget(sdl_, w, h);
    return kept != nullptr;
}

SDL_Texture* Renderer::scratchCopy(SDL_Texture* from, const SDL_Rect& src, int width, int height) {
    if (!DerivedTextures::keeps(width, height)) return nullptr;
    if (!growTexture(scratch_, width, height)) return nullptr;
    scratchUsed_ = frame_;
    // Only the corner the copy fills is drawn from, and every pixel of it is written.
    const SDL_Rect corner{0, 0, width, height};
    if (!drawUnblended(scratch_->sdlTexture(), from, WHITE, false,
                       [&] { SDL_RenderCopy(sdl_, from, &src, &corner); }))
        return nullptr;
    return scratch_->sdlTexture();
}

SDL_Texture* Renderer::scaledCopy(const Texture2D& texture, const SDL_Rect& src, int width, int height,
                                  Color4B tint) {
    SDL_Texture* from = texture.sdlTexture();
    const uint32_t rgba = uint32_t(tint.r) << 24 | uint32_t(tint.g) << 16 | uint32_t(tint.b) << 8 | tint.a;
    return derivedTexture(
        {DerivedTextures::SCALED, texture.serial(), src.x, src.y, src.w, src.h, width, height, rgba}, from,
        tint, width, height, [&] { SDL_RenderCopy(sdl_, from, &src, nullptr); });
}

SDL_Texture* Renderer::turnableCopy(const Texture2D& texture, const Copy& copy) {
    const int w = int(copy.dst.w), h = int(copy.dst.h);  // as SDL truncates the copy's rectangle
    const SDL_Rect& src = copy.src;
    if (src.x == 0 && src.y == 0 && src.w == texture.pixelsWide() && src.h == texture.pixelsHigh() &&
        w == src.w && h == src.h)
        return nullptr;  // turned as it is already
    SDL_Texture* made = scaledCopy(texture, src, w, h, WHITE);
    // The turn is smooth or not as the source's scale mode says.
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    if (made && SDL_GetTextureScaleMode(texture.sdlTexture(), &mode) == 0)
        SDL_SetTextureScaleMode(made, mode);
    return made;
}

SDL_Texture* Renderer::tiledArea(const Texture2D& tile, int width, int height) {
    SDL_Texture* from = tile.sdlTexture();
    const int tw = tile.pixelsWide(), th = tile.pixelsHigh();
    return derivedTexture(
        {DerivedTextures::TILED, tile.serial(), tw, th, 0, 0, width, height, 0}, from, WHITE, width, height,
        [&] {
            // From the top left, so partial tiles fall on the right and bottom edges.
            for (int y = 0; y < height; y += th)
                for (int x = 0; x < width; x += tw) {
                    const SDL_Rect part{0, 0, std::min(tw, width - x), std::min(th, height - y)};
                    const SDL_Rect at{x, y, part.w, part.h};
                    SDL_RenderCopy(sdl_, from, &part, &at);
                }
        });
}

bool Renderer::overwritesBox(const QuadSource& source, const Copy& copy, Color4B color) {
    // Copied as it is (not from a scaled or tinted copy) and from inside the texture, which SDL would trim.
    const SDL_Rect& src = copy.src;
    return copy.upright() && !copy.scaled() && color == WHITE && src.x >= 0 && src.y >= 0 &&
           src.x + src.w <= source.texture->pixelsWide() && src.y + src.h <= source.texture->pixelsHigh() &&
           coversWhatIsUnder(source.texture->sdlTexture(), color);
}

bool Renderer::drawsWholeCopy(const Copy& copy) {
    return copy.upright() && DerivedTextures::keeps(int(copy.dst.w), int(copy.dst.h));
}

std::optional<Renderer::Copy> Renderer::planCopy(const QuadSource& source, const Rect& rectInNode,
                                                 const AffineTransform& toPixels) {
    Vec2 ax{toPixels.a, toPixels.b}, ay{toPixels.c, toPixels.d};  // node x and y axes in pixels
    // Most copies are upright, their axes along the pixels'.
    const bool alongAxes = ax.y == 0 && ay.x == 0;
    float lx = alongAxes ? std::fabs(ax.x) : ax.length(), ly = alongAxes ? std::fabs(ay.y) : ay.length();
    if (lx == 0 || ly == 0 || (!alongAxes && std::fabs(ax.x * ay.x + ax.y * ay.y) > 1e-4f * lx * ly))
        return std::nullopt;
    // Node y points up and pixel y down, so an unmirrored node has a negative cross product here.
    bool mirrored = ax.x * ay.y - ax.y * ay.x > 0;
    bool flipX = source.flipX, flipY = source.flipY != mirrored;
    float w = rectInNode.size.width * lx, h = rectInNode.size.height * ly;
    Copy copy;
    copy.angle = ax.y == 0 && ax.x > 0 ? 0 : std::atan2(ax.y, ax.x) * 180.0 / M_PI;  // upright: most copies
    const Rect& f = source.texRect;
    copy.src = {int(f.origin.x), int(f.origin.y), int(f.size.width), int(f.size.height)};
    if (source.rotated) {
        // Stored turned clockwise: draw the stored region turned back, with the flips in its own axes.
        std::swap(copy.src.w, copy.src.h);
        std::swap(w, h);
        std::swap(flipX, flipY);
        copy.angle -= 90;
    }
    Vec2 centre = toPixels.apply({rectInNode.getMidX(), rectInNode.getMidY()});
    copy.dst = {centre.x - w / 2, centre.y - h / 2, w, h};
    copy.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Whole pixels: a fractional edge makes SDL resample the texture and drop or double a column. Halves
    // round up on both sides of zero, so that a copy moved by whole pixels lands the same.
    auto whole = [](float v) { return std::floor(v + 0.5f); };
    if (copy.upright())
        copy.dst = {whole(copy.dst.x), whole(copy.dst.y), whole(copy.dst.w), whole(copy.dst.h)};
    return copy;
}

void Renderer::drawCopy(const QuadSource& source, const Copy& copy, Color4B color) {
    flush();
    SDL_Texture* texture = source.texture->sdlTexture();
    SDL_Rect src = copy.src;
    if (software_ && (copy.scaled() || !(color == WHITE)) && drawsWholeCopy(copy)) {
        const int w = int(copy.dst.w), h = int(copy.dst.h);
        // Textures whose pixels may change are scaled afresh each time they are drawn.
        const bool kept = isStatic(*source.texture);
        SDL_Texture* scaled = kept            ? scaledCopy(*source.texture, src, w, h, color)
                              : copy.scaled() ? scratchCopy(texture, src, w, h)
                                              : nullptr;
        if (scaled) {
            texture = scaled;
            src = {0, 0, w, h};
            if (kept) color = WHITE;
        }
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (!copy.upright()) {
        // SDL's software renderer first crops and scales the region into a fresh surface of the copy's size
        // each time it turns it: a kept copy of that surface's pixels (the tint still applied as it is
        // blended) is turned as it is.
        if (SDL_Texture* cropped =
                software_ && isStatic(*source.texture) ? turnableCopy(*source.texture, copy) : nullptr) {
            texture = cropped;
            src = {0, 0, int(copy.dst.w), int(copy.dst.h)};
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
        }
        SDL_RenderCopyExF(sdl_, texture, &src, &copy.dst, copy.angle, nullptr, SDL_RendererFlip(copy.flip));
        ++drawCalls_;
        return;
    }
    // Drawn as a plain copy, which SDL's software renderer makes some 30 times faster than its blend of a
    // texture without alpha.
    const bool opaque = coversWhatIsUnder(texture, color);
    if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(sdl_, texture, &src, &copy.dst);
    if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

void Renderer::drawTiled(const QuadSource& source, const Rect& rectInNode, Size tileInNode,
                         const AffineTransform& nodeToWorld, Color4B color) {
    if (!source.texture || color.a == 0 || tileInNode.width <= 0 || tileInNode.height <= 0) return;
    AffineTransform toPixels = designToPixels_.after(nodeToWorld);
    Vec2 whole[4];
    cornersOf(rectInNode, toPixels, whole);
    const uint64_t fingerprint = Fingerprint(TILES)
                                     .add(source)
                                     .add(tileInNode.width)
                                     .add(tileInNode.height)
                                     .add(whole, 4)
                                     .add(color)
                                     .value();
    // Whole tiles drawn at their texture's pixel size are copies pixel for pixel, whatever cuts them.
    Vec2 tile[4];
    cornersOf({0, 0, tileInNode.width, tileInNode.height}, toPixels, tile);
    QuadSource wholeTile = source;
    wholeTile.texRect = {{0, 0}, source.texture->contentSize()};
    const bool plainTiles = isPlainCopy(wholeTile, tile);
    if (measuredOrCulled(whole, 4, fingerprint, software_ && !plainTiles)) return;
    // Whole tiles of an upright area in one copy of the area tiled once.
    const std::optional<SDL_Point> size = uprightSize(wholeTile, whole);
    if (plainTiles && size && isStatic(*source.texture)) {
        if (SDL_Texture* area = tiledArea(*source.texture, size->x, size->y)) {
            const SDL_FRect at{std::round(whole[2].x), std::round(whole[2].y), float(size->x),
                               float(size->y)};
            SDL_SetTextureColorMod(area, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(area, color.a);
            SDL_RenderCopyF(sdl_, area, nullptr, &at);
            ++drawCalls_;
            return;
        }
    }
    // Tiles start at the top left so partial tiles fall on the right and bottom edges.
    for (float top = rectInNode.getMaxY(); top > rectInNode.getMinY(); top -= tileInNode.height) {
        float th = std::min(tileInNode.height, top - rectInNode.getMinY());
        for (float left = rectInNode.getMinX(); left < rectInNode.getMaxX(); left += tileInNode.width) {
            float tw = std::min(tileInNode.width, rectInNode.getMaxX() - left);
            Vec2 corners[4], uv[4];
            cornersOf({left, top - th, tw, th}, toPixels, corners);
            uvOf(source, 0, tw / tileInNode.width, 0, th / tileInNode.height, uv);
            queueQuad(source.texture->sdlTexture(), corners, uv, color);
        }
    }
}

void Renderer::drawLine(Vec2 from, Vec2 to, const AffineTransform& nodeToWorld, Color4B color, float width) {
    AffineTransform toPixels = designToPixels_.after(nodeToWorld);
    Vec2 a = toPixels.apply(from), b = toPixels.apply(to);
    Vec2 d = b - a;
    float len = d.length();
    if (len <= 0 || color.a == 0) return;
    float half = std::max(0.5f, width * scale_ * 0.5f);
    Vec2 n{-d.y / len * half, d.x / len * half};
    Vec2 corners[4] = {a - n, b - n, a + n, b + n};
    if (measuredOrCulled(corners, 4, Fingerprint(LINE).add(corners, 4).add(color).value())) return;
    static const Vec2 noUv[4] = {};
    queueQuad(nullptr, corners, noUv, color);
}

void Renderer::applyClip() {
    Rect r = clips_.empty() ? viewport_ : clips_.back();
    SDL_Rect clip{int(std::floor(r.origin.x)), int(std::floor(r.origin.y)), int(std::ceil(r.size.width)),
                  int(std::ceil(r.size.height))};
    SDL_RenderSetClipRect(sdl_, &clip);
}

void Renderer::pushClip(const Rect& rectInNode, const AffineTransform& nodeToWorld) {
    if (probe_) probe_->holdable = false;
    flush();
    Rect inPixels = transformRect(rectInNode, designToPixels_.after(nodeToWorld));
    clips_.push_back(intersect(inPixels, clips_.empty() ? viewport_ : clips_.back()));
    applyClip();
}

void Renderer::popClip() {
    flush();
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void Renderer::enterTarget(SDL_Texture* target, bool clearWhole, Vec2 shift) {
    flush();
    targets_.push_back({scale_, designToPixels_, viewport_, clips_, SDL_GetRenderTarget(sdl_), shift});
    designToPixels_ = AffineTransform::translation(shift.x, shift.y).after(designToPixels_);
    viewport_.origin = viewport_.origin + shift;
    for (Rect& clip : clips_) clip.origin = clip.origin + shift;
    SDL_SetRenderTarget(sdl_, target);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    if (clearWhole) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_RenderClear(sdl_);
        return;
    }
    applyClip();  // the clip stays as it was: only what can be drawn is cleared
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::leaveTarget() {
    if (targets_.empty()) return;
    flush();
    ViewState state = std::move(targets_.back());
    targets_.pop_back();
    SDL_SetRenderTarget(sdl_, state.target);
    scale_ = state.scale;
    designToPixels_ = state.designToPixels;
    viewport_ = state.viewport;
    clips_ = std::move(state.clips);
    applyClip();
}

void Renderer::pushTarget(Texture2D& target, float scale) {
    if (probe_) probe_->holdable = false;
    enterTarget(target.sdlTexture(), true);
    clips_.clear();
    setView(scale, {0, 0}, {0, 0, float(target.pixelsWide()), float(target.pixelsHigh())});
    applyClip();
}

void Renderer::popTarget() { leaveTarget(); }

namespace {

SDL_Rect wholePixels(const Rect& r) {
    return {int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)};
}

}  // namespace

bool Renderer::pushLayer(const Rect& pixels) {
    if (probe_) {
        probe_->holdable = false;
        return false;
    }
    const SDL_Rect area = wholePixels(pixels);
    if (area.w <= 0 || area.h <= 0) return false;
    const size_t depth = targets_.size();
    if (layers_.size() <= depth) layers_.resize(depth + 1);
    // Only the rectangle: a small mask costs a small layer, whatever the output's size.
    if (!growTexture(layers_[depth], area.w, area.h)) return false;
    layersUsed_ = frame_;
    enterTarget(layers_[depth]->sdlTexture(), false, {-float(area.x), -float(area.y)});
    return true;
}

Rect Renderer::pixelBounds(const Rect& rectInNode, const AffineTransform& nodeToWorld) const {
    Rect r = transformRect(rectInNode, designToPixels_.after(nodeToWorld));
    const float x0 = std::floor(r.getMinX()), y0 = std::floor(r.getMinY());
    r = {x0, y0, std::ceil(r.getMaxX()) - x0, std::ceil(r.getMaxY()) - y0};
    return intersect(r, clips_.empty() ? viewport_ : clips_.back());
}

void Renderer::pushPixelClip(const Rect& pixels) {
    if (probe_) probe_->holdable = false;
    flush();
    clips_.push_back(intersect(pixels, clips_.empty() ? viewport_ : clips_.back()));
    applyClip();
}

std::vector<uint32_t> Renderer::popLayer(const Rect& pixels) {
    flush();
    const Vec2 shift = targets_.empty() ? Vec2{0, 0} : targets_.back().shift;
    const SDL_Rect region = wholePixels(intersect({pixels.origin + shift, pixels.size}, outputRect()));
    std::vector<uint32_t> argb(size_t(std::max(region.w, 0)) * size_t(std::max(region.h, 0)));
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (argb.empty() ||
        SDL_RenderReadPixels(sdl_, &region, SDL_PIXELFORMAT_ARGB8888, argb.data(), region.w * 4) != 0)
        argb.clear();
    leaveTarget();
    return argb;
}

void Renderer::drawPixels(const std::vector<uint32_t>& argb, const Rect& pixels) {
    const Rect out = outputRect();
    const SDL_Rect region = wholePixels(intersect(pixels, out));
    if (region.w <= 0 || region.h <= 0 || argb.size() != size_t(region.w) * size_t(region.h)) return;
    if (probe_) {
        probe_->holdable = false;
        return;
    }
    if (measuring_) {
        Fingerprint fingerprint(PIXELS);
        for (uint32_t pixel : argb) fingerprint.add(uint64_t(pixel));
        const Vec2 corners[2] = {{float(region.x), float(region.y)},
                                 {float(region.x + region.w), float(region.y + region.h)}};
        measuredOrCulled(corners, 2, fingerprint.value());
        return;
    }
    // The upload grows to the largest rectangle drawn, not to the whole output.
    if (!growTexture(pixelUpload_, region.w, region.h, true)) return;
    pixelUploadUsed_ = frame_;
    flush();
    if (!regionCleared_ && targets_.empty()) clearRegion();
    SDL_Texture* texture = pixelUpload_->sdlTexture();
    const SDL_Rect corner{0, 0, region.w, region.h};
    if (SDL_UpdateTexture(texture, &corner, argb.data(), region.w * 4) != 0) return;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(sdl_, texture, &corner, &region);
    ++drawCalls_;
}

long long Renderer::maskingPixels() const {
    long long pixels = 0;
    for (const auto& layer : layers_)
        if (layer) pixels += (long long)layer->pixelsWide() * layer->pixelsHigh();
    if (pixelUpload_) pixels += (long long)pixelUpload_->pixelsWide() * pixelUpload_->pixelsHigh();
    return pixels;
}

bool Renderer::saveOutputPng(const std::string& path) {
    flush();
    Rect out = outputRect();
    int w = int(out.size.width), h = int(out.size.height);
    if (w <= 0 || h <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool ok =
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0 &&
        IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool Renderer::saveTargetPng(Texture2D& target, const std::string& path) {
    flush();  // pending quads belong to the current target, not to `target`
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, target.sdlTexture()) != 0) return false;
    bool ok = saveOutputPng(path);
    SDL_SetRenderTarget(sdl_, previous);
    applyClip();  // switching targets resets SDL's clip rectangle
    return ok;
}

uint32_t straightAlpha(uint32_t argb) {
    const uint32_t a = argb >> 24;
    if (a == 0) return 0;
    if (a == 255) return argb;
    auto channel = [&](int shift) {
        return std::min<uint32_t>(255, (((argb >> shift) & 0xFF) * 255 + a / 2) / a);
    };
    return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace tk
