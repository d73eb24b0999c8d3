// Renderer over SDL_Renderer: transforms to output pixels, batches same-texture quads into one
// SDL_RenderGeometry call, keeps the clip and render-target stacks, reads the output back as PNG. Damage
// regions, the software renderer's fast paths, masking layers and composed subtrees have files of their own.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "engine/render/DamageTracker.h"
#include "engine/render/DerivedTextures.h"
#include "engine/render/RendererParts.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TurnedCopy.h"

namespace tk {

using namespace renderer_parts;

// The view starts as one design point per output pixel over the whole output, so drawing works
// before anyone calls setView. The batch must exist by the time the body runs, because setView
// flushes it.
Renderer::Renderer(SDL_Renderer* sdl)
    : sdl_(sdl),
      batch_(std::make_unique<Batch>()),
      damage_(std::make_unique<DamageTracker>()),
      derived_(std::make_unique<DerivedTextures>()) {
    SDL_RendererInfo info{};
    // Stays false when SDL cannot describe the renderer, which then gets none of the treatment
    // kept for the software one.
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Colour fills count on this mode being left on: enterTarget turns it off for its clearing
    // fill and must put it back.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    viewport_ = outputRect();
    setView(1, {0, 0}, viewport_);
}

Renderer::~Renderer() = default;

// Follows whatever drawing goes into at the moment: the canvas or a render texture while one is
// set, the window or headless output otherwise. The same call can therefore give different sizes
// within one frame.
Rect Renderer::outputRect() const {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(sdl_)) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(sdl_, &w, &h);
    }
    return {0, 0, float(w), float(h)};
}

// At scale 0.5 with origin (0, 0) and an 800 x 600 viewport at the output's corner, design point
// (100, 100) lands on pixel (50, 600 - 50) = (50, 550). Clips already pushed are in output pixels
// and are not converted, so a caller that changes the view inside a clip has to deal with them
// itself, as pushTarget does.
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

// Order matters here: the frame number advances before kept textures are checked for age, and the
// canvas is made the target before anything is cleared or measured, since both act on the current
// target.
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
    if (band_ && unusedSince(bandUsed_)) band_.reset();
    if (!layers_.empty() && unusedSince(layersUsed_)) layers_.clear();
    if (pixelUpload_ && unusedSince(pixelUploadUsed_)) pixelUpload_.reset();
    solids_.erase(std::remove_if(solids_.begin(), solids_.end(),
                                 [this](const Solid& solid) { return unusedSince(solid.used); }),
                  solids_.end());
    useCanvas();
    // With damage tracking nothing is cleared yet, and the count of drawn pixels starts at zero
    // instead of at the whole output.
    if (tracking_) {
        pixelsDrawn_ = 0;
        applyClip();
        return;
    }
    clearOutput();
    // Read after useCanvas, which may have changed the target and with it the size.
    const Rect out = outputRect();
    pixelsDrawn_ = static_cast<long long>(out.size.width) * static_cast<long long>(out.size.height);
}

void Renderer::clearOutput() {
    flush();
    // Lifted because the fill of the view below obeys the clip; applyClip at the end puts the
    // current one back.
    SDL_RenderSetClipRect(sdl_, nullptr);
    // One clear when the view fills the output; black bars around a letterboxed view otherwise.
    bool fills = viewport_ == outputRect();
    Color4B whole = fills ? clear_ : Color4B(0, 0, 0, 255);
    SDL_SetRenderDrawColor(sdl_, whole.r, whole.g, whole.b, whole.a);
    SDL_RenderClear(sdl_);
    // A see-through clear colour is blended over the black just laid down; a fully transparent one
    // would change nothing, so its fill is skipped.
    if (!fills && clear_.a) {
        SDL_SetRenderDrawColor(sdl_, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_FRect view{viewport_.origin.x, viewport_.origin.y, viewport_.size.width, viewport_.size.height};
        SDL_RenderFillRectF(sdl_, &view);
    }
    applyClip();
}

// Turning the canvas on only notes the wish, which useCanvas carries out at the next beginFrame.
// Turning it off takes effect at once and asks for a whole frame, as the window holds no record of
// what the canvas showed.
void Renderer::setCanvas(bool on) {
    canvasWanted_ = on;
    if (!on && canvas_) {
        // The canvas must stop being SDL's target before its texture is released.
        SDL_SetRenderTarget(sdl_, nullptr);
        canvas_.reset();
        wholeNext_ = true;
    }
}

void Renderer::useCanvas() {
    if (!canvasWanted_) return;
    // SDL reports the size of the target while one is set, so the window has to be the output
    // again before its size is asked for.
    SDL_SetRenderTarget(sdl_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    canvasShownAt_ = {0, 0, float(w), float(h)};
    if (scale_ < 1) {
        // Drawn at the design size and shrunk once when shown: copies at scale 1 come out the same however
        // a region cuts them, which scaled ones do not.
        canvasShownAt_ = viewport_;
        // The viewport divided by the scale gives the design size: 400 x 300 shown at scale 0.5
        // needs an 800 x 600 canvas.
        w = int(std::lround(viewport_.size.width / scale_));
        h = int(std::lround(viewport_.size.height / scale_));
        // This replaces the scale and viewport the caller had set. A later beginFrame finds scale
        // 1 here and no longer shrinks, unless setView has been called again with the window's
        // view.
        setView(1, visibleOrigin_, {0, 0, float(w), float(h)});
    }
    // A new canvas holds nothing of earlier frames, so the frame must be drawn whole and then
    // shown whole; changed regions alone would leave the rest undefined.
    if (!canvas_ || canvas_->pixelsWide() != w || canvas_->pixelsHigh() != h) {
        presentWhole_ = true;
        canvas_ = Texture2D::createTarget(sdl_, w, h);
        // Shown by replacing the window's pixels, so that alpha left in the canvas does not mix
        // with what the window held.
        if (canvas_) SDL_SetTextureBlendMode(canvas_->sdlTexture(), SDL_BLENDMODE_NONE);
        wholeNext_ = true;
    }
    if (canvas_) SDL_SetRenderTarget(sdl_, canvas_->sdlTexture());
}

void Renderer::endFrame() {
    // Runs even with no capture waiting, because the last queued quads are flushed inside it. It
    // has to come before the target is switched back: both the flush and the capture act on the
    // current target, which is the canvas when there is one.
    servePendingCapture();
    // Between frames the window is the output again: its size is what SDL reports then.
    if (canvas_) SDL_SetRenderTarget(sdl_, nullptr);
}

void Renderer::sceneChanged() {
    invalidate();
    derived_->clear();
    composed_.clear();
}

void Renderer::servePendingCapture() {
    // A measuring pass has produced no pixels, so the request stays pending for a later call.
    if (measuring_) return;
    flush();
    SDL_RenderFlush(sdl_);
    if (!captureDone_) return;
    // The request is taken out and cleared before the callback runs, so a callback that asks for
    // another capture sets up a new one instead of having it wiped.
    auto done = std::move(captureDone_);
    captureDone_ = nullptr;
    std::string path = std::move(capturePath_);
    done(saveOutputPng(path), path);
}

void Renderer::requestCapture(const std::string& path, std::function<void(bool, const std::string&)> done) {
    capturePath_ = path;
    // A non-empty callback is what marks a capture as pending, so a caller that passes none gets
    // one that does nothing.
    captureDone_ = done ? std::move(done) : [](bool, const std::string&) {};
}

// Expects endFrame to have made the window the output again, since the canvas is copied to the
// current target.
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
    // Both sides must shrink by the same ratio for one period to serve rows and columns: 768 x
    // 1024 shown at 600 x 800 passes, as 1024 * 25 = 800 * 32. The limit of 64 keeps boxes from
    // growing too far: 1001 pixels shown at 600 share no factor, so the period would be the whole
    // width. An unshrunk canvas has period 1 and its whole-pixel boxes stay as they are.
    const bool partial = (info.flags & SDL_RENDERER_SOFTWARE) && !presentWhole_ && period <= 64 &&
                         canvas_->pixelsHigh() * shownPeriod == shown.h * period;
    presentWhole_ = false;
    if (!partial) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_RenderCopy(sdl_, canvas_->sdlTexture(), nullptr, &shown);
    } else {
        // Boxes grow outwards to whole periods. With 32 to 25, a box from x = 40 to 70 becomes 32
        // to 96, and is shown from 25 pixels into the picture, 64 * 600 / 768 = 50 wide.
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
        // The copies are still queued in SDL until the flush; without it the window would be sent
        // its old surface. If either call fails, the ordinary present below takes over.
        if (window && SDL_RenderFlush(sdl_) == 0 &&
            SDL_UpdateWindowSurfaceRects(window, shownBoxes.data(), int(shownBoxes.size())) == 0) {
            changed_.clear();
            return;
        }
    }
    changed_.clear();
    SDL_RenderPresent(sdl_);
}

// A batch holds one texture, and untextured quads form batches of their own under null. Quads are
// flushed when the texture changes, which keeps them in the order they were queued.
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
    // True when an edge runs mostly across on screen but mostly down in the texture, or the other
    // way round. An edge of (100, 0) with texture step (0, 0.5) gives false against true, so the
    // quad is split into a fan.
    bool fan =
        texture && (std::fabs(edge.x) < std::fabs(edge.y)) != (std::fabs(uvEdge.x) < std::fabs(uvEdge.y));
    if (!fan) {
        for (int i : {0, 1, 2, 2, 1, 3}) batch_->indices.push_back(base + i);
        return;
    }
    // Corners 0 and 3 are opposite, and under an affine transform their midpoint is the centre of
    // the quad in both spaces, so the extra vertex does not distort the picture. It becomes vertex
    // base + 4.
    Vec2 centre = (corners[0] + corners[3]) * 0.5f, centreUv = (uv[0] + uv[3]) * 0.5f;
    batch_->vertices.push_back({{centre.x, centre.y}, c, {centreUv.x, centreUv.y}});
    // Around the rim: bl, br, tr, tl, back to bl; each edge with the centre.
    static constexpr int RIM[5] = {0, 1, 3, 2, 0};
    for (int k = 0; k < 4; ++k) {
        batch_->indices.insert(batch_->indices.end(), {base + RIM[k], base + RIM[k + 1], base + 4});
    }
}

// One draw call for each batch that is not empty; calling it with nothing queued costs nothing.
// Queued quads carry no clip or target of their own, so whoever changes either must flush first,
// or they would be drawn under the new one.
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
    // Holds only when the bottom edge is exactly level and the left edge exactly vertical. A
    // rectangle turned by 90 degrees fails it and goes through the triangles.
    if (corners[0].y == corners[1].y && corners[0].x == corners[2].x) {
        // Upright: one rectangle fill rather than two triangles.
        flush();
        // The y flip and negative node scales can put any corner at the top left, hence the
        // minimum and absolute values. Corners (10, 580) and (40, 540) give a fill at (10, 540) of
        // 30 x 40.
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
        // The overwriting test is made only while the region still awaits its clear, the one case
        // where its answer can spare that clear.
        if (measuredOrCulled(box, 2, fingerprint, software_ && copy->scaled() && !drawsWholeCopy(*copy),
                             !regionCleared_ && overwritesBox(source, *copy, color)))
            return;
    } else {
        cornersOf(rectInNode, toPixels, corners);
        const uint64_t fingerprint = Fingerprint(QUAD).add(source).add(corners, 4).add(color).value();
        // A turned copy we draw ourselves changes only the pixels its visible texels reach, whatever cuts it.
        TurnedCopy turned;
        int x0, y0, x1, y1;
        if (copy && planTurned(source, *copy, color, turned)) {
            turned.bounds(x0, y0, x1, y1);
            // The maximum turns a reversed range into an empty box, so a copy that reaches no
            // pixels is not recorded with its sides swapped.
            const Vec2 reach[2] = {{float(x0), float(y0)},
                                   {float(std::max(x0, x1)), float(std::max(y0, y1))}};
            if (measuredOrCulled(reach, 2, fingerprint)) return;
        } else if (measuredOrCulled(corners, 4, fingerprint, software_)) {
            // Reached by turned copies left to SDL and by skewed quads; both are recorded as
            // depending on the clip's cut under the software renderer.
            return;
        }
    }
    if (copy) {
        drawCopy(source, *copy, color);
        return;
    }
    // Only skewed quads get here, since planCopy has a plan for every other transform.
    uvOf(source, 0, 1, 0, 1, uv);
    queueQuad(source.texture->sdlTexture(), corners, uv, color);
}

void Renderer::drawTiled(const QuadSource& source, const Rect& rectInNode, Size tileInNode,
                         const AffineTransform& nodeToWorld, Color4B color) {
    // A tile side of zero or less would keep the loops below from ever reaching the far edge.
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
    // The test looks at the whole texture as one tile, whatever region the source names.
    wholeTile.texRect = {{0, 0}, source.texture->contentSize()};
    const bool plainTiles = isPlainCopy(wholeTile, tile);
    if (measuredOrCulled(whole, 4, fingerprint, software_ && !plainTiles)) return;
    // Whole tiles of an upright area in one copy of the area tiled once.
    const std::optional<SDL_Point> size = uprightSize(wholeTile, whole);
    // Only a texture that does not change may use the kept area, which is tiled once and would go
    // on showing old pixels.
    if (plainTiles && size && isStatic(*source.texture)) {
        if (SDL_Texture* area = tiledArea(*source.texture, size->x, size->y)) {
            // Corner 2 is the top left on screen, which is where SDL places a copy.
            const SDL_FRect at{std::round(whole[2].x), std::round(whole[2].y), float(size->x),
                               float(size->y)};
            // The kept area is shared by draws of different colours, so its tint and opacity are
            // set anew for each draw.
            SDL_SetTextureColorMod(area, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(area, color.a);
            SDL_RenderCopyF(sdl_, area, nullptr, &at);
            ++drawCalls_;
            return;
        }
    }
    // Tiles start at the top left so partial tiles fall on the right and bottom edges.
    for (float top = rectInNode.getMaxY(); top > rectInNode.getMinY(); top -= tileInNode.height) {
        // A rectangle 100 high with tiles of 40 gives rows of 40, 40 and 20 from the top.
        float th = std::min(tileInNode.height, top - rectInNode.getMinY());
        for (float left = rectInNode.getMinX(); left < rectInNode.getMaxX(); left += tileInNode.width) {
            float tw = std::min(tileInNode.width, rectInNode.getMaxX() - left);
            Vec2 corners[4], uv[4];
            cornersOf({left, top - th, tw, th}, toPixels, corners);
            // A partial tile shows the matching part of the texture rather than a squeezed whole:
            // the row of 20 out of 40 takes a fraction of 0.5.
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
    // Besides having nothing to show, a line without length would divide by zero below.
    if (len <= 0 || color.a == 0) return;
    // Thickness follows the view's scale but not the node's, and never falls under one pixel:
    // width 1 at scale 0.5 would give a half width of 0.25 and is raised to 0.5.
    float half = std::max(0.5f, width * scale_ * 0.5f);
    Vec2 n{-d.y / len * half, d.x / len * half};
    // The normal is at right angles to the line, and the order matches the two triangles queueQuad
    // builds.
    Vec2 corners[4] = {a - n, b - n, a + n, b + n};
    if (measuredOrCulled(corners, 4, Fingerprint(LINE).add(corners, 4).add(color).value())) return;
    static const Vec2 noUv[4] = {};
    queueQuad(nullptr, corners, noUv, color);
}

// SDL keeps a single clip rectangle and knows nothing of the stack, so this must run after each
// change to the stack, the viewport or the target.
void Renderer::applyClip() {
    Rect r = currentClip();
    SDL_Rect clip{int(std::floor(r.origin.x)), int(std::floor(r.origin.y)), int(std::ceil(r.size.width)),
                  int(std::ceil(r.size.height))};
    SDL_RenderSetClipRect(sdl_, &clip);
}

void Renderer::pushClip(const Rect& rectInNode, const AffineTransform& nodeToWorld) {
    // A composed image cannot hold a clip, so meeting one tells the probe that the subtree has to
    // be drawn as usual.
    if (probe_) probe_->holdable = false;
    flush();
    Rect inPixels = transformRect(rectInNode, designToPixels_.after(nodeToWorld));
    // Each entry is already cut by those below it, so the top one alone is the clip in force and
    // popping it brings back its parent's.
    clips_.push_back(intersect(inPixels, currentClip()));
    applyClip();
}

void Renderer::popClip() {
    flush();
    // With the stack already empty nothing is dropped and the viewport serves as the clip.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void Renderer::enterTarget(SDL_Texture* target, bool clearWhole, Vec2 shift) {
    flush();
    // Saved before anything is shifted, so that leaveTarget restores the outer view exactly,
    // without undoing the shift.
    targets_.push_back({scale_, designToPixels_, viewport_, clips_, SDL_GetRenderTarget(sdl_), shift});
    // The shift is applied after the mapping to pixels. For a layer whose top left is at output
    // pixel (200, 100) it is (-200, -100), and output pixel (250, 130) lands on the layer's (50,
    // 30).
    designToPixels_ = AffineTransform::translation(shift.x, shift.y).after(designToPixels_);
    viewport_.origin = viewport_.origin + shift;
    for (Rect& clip : clips_) clip.origin = clip.origin + shift;
    SDL_SetRenderTarget(sdl_, target);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    if (clearWhole) {
        // The clip is left off on this path; the caller has to set one, as pushTarget does after
        // choosing its view.
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_RenderClear(sdl_);
        return;
    }
    applyClip();  // the clip stays as it was: only what can be drawn is cleared
    // Blending a fill of alpha 0 would leave old pixels as they were; with blending off it
    // overwrites them.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::leaveTarget() {
    if (targets_.empty()) return;
    // Pending quads belong to the target being left and must reach it before SDL switches.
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
    // The outer clips are in the other output's pixels and mean nothing here. They are dropped
    // only after enterTarget has saved them.
    clips_.clear();
    setView(scale, {0, 0}, {0, 0, float(target.pixelsWide()), float(target.pixelsHigh())});
    applyClip();
}

void Renderer::popTarget() { leaveTarget(); }

bool Renderer::saveOutputPng(const std::string& path) {
    flush();
    Rect out = outputRect();
    int w = int(out.size.width), h = int(out.size.height);
    if (w <= 0 || h <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    // The file is written only if the pixels could be read, and the surface is freed whichever
    // step fails.
    bool ok =
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0 &&
        IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool Renderer::saveTargetPng(Texture2D& target, const std::string& path) {
    flush();  // pending quads belong to the current target, not to `target`
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    // Nothing has been switched when this fails, so there is nothing to restore.
    if (SDL_SetRenderTarget(sdl_, target.sdlTexture()) != 0) return false;
    bool ok = saveOutputPng(path);
    SDL_SetRenderTarget(sdl_, previous);
    applyClip();  // switching targets resets SDL's clip rectangle
    return ok;
}

uint32_t straightAlpha(uint32_t argb) {
    const uint32_t a = argb >> 24;
    // Without alpha no colour can be recovered, and the division below would be by zero.
    if (a == 0) return 0;
    if (a == 255) return argb;
    auto channel = [&](int shift) {
        // Adding half of alpha rounds to the nearest value: alpha 128 with a premultiplied channel
        // of 64 gives (16320 + 64) / 128 = 128. The cap holds channels that exceed their alpha to
        // 255, so they do not spill into the neighbouring one.
        return std::min<uint32_t>(255, (((argb >> shift) & 0xFF) * 255 + a / 2) / a);
    };
    return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace tk
