// Damage regions: a measuring pass records each node's draws, then only the regions that changed are
// cleared and drawn again, draws outside them culled.
#include <SDL.h>

#include <algorithm>

#include "engine/render/DamageTracker.h"
#include "engine/render/RendererParts.h"

namespace tk {

using namespace renderer_parts;

void Renderer::setDamageTracking(bool on) {
    tracking_ = on;
    damage_->forget();
    // Both switching on and off make the next measured frame a whole one, because the records kept
    // so far have just been dropped.
    wholeNext_ = true;
}

void Renderer::beginMeasure() {
    flush();
    measuring_ = true;
    // The pass number lets leaveNode tell a second visit in this pass from a reach left over from
    // an earlier one.
    ++measures_;
    clips_.clear();
    damage_->beginFrame();
}

void Renderer::enterNode(uint64_t serial, bool moved) { damage_->enterNode(serial, moved); }

void Renderer::leaveNode(MeasuredReach& reach) {
    const Rect reached = damage_->leaveNode();
    // The tracker's leaveNode runs first in every case so that it pairs with enterNode. The reach
    // itself is left alone here, since draws in a probe or a target are not placed in output
    // pixels.
    if (probe_ || !targets_.empty()) return;
    // A node visited twice in one pass reaches where either visit did.
    reach.pixels = reach.measure == measures_ ? unionOf(reach.pixels, reached) : reached;
    reach.measure = measures_;
}

// True when the node can be skipped under the current clip. An empty reach counts as outside, and
// so does one that merely touches: a reach ending at x = 40 shares no pixel with a clip starting
// at 40.
bool Renderer::outside(const MeasuredReach& reach) const {
    if (probe_ || !targets_.empty()) return false;
    const Rect clip = currentClip();
    const Rect& r = reach.pixels;
    // Only an overlap counts: the reach is wider than the cull slack.
    return r.size.width <= 0 || r.size.height <= 0 || r.getMaxX() <= clip.getMinX() ||
           r.getMinX() >= clip.getMaxX() || r.getMaxY() <= clip.getMinY() || r.getMinY() >= clip.getMaxY();
}

void Renderer::recordState(const Rect& pixels, uint64_t fingerprint) {
    // One such call makes the probe return nothing, so drawComposed makes no image of the subtree.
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
    // Reset only after `whole` has been worked out, so one request gives one whole frame.
    wholeNext_ = false;
    measuredViewport_ = viewport_;
    measuredView_ = designToPixels_;
    std::vector<Rect> regions = damage_->endFrame(viewport_, whole);
    // Accumulated rather than assigned, as are the changed regions below: a later partial pass
    // must not cancel an earlier whole one.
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
    // The clear waits for the first draw, because a draw that covers the region makes it needless.
    regionCleared_ = false;
    clips_.assign(1, pixels);
    applyClip();
    pixelsDrawn_ += static_cast<long long>(pixels.size.width) * static_cast<long long>(pixels.size.height);
}

void Renderer::clearRegion() {
    regionCleared_ = true;
    const SDL_Rect whole{int(region_.origin.x), int(region_.origin.y), int(region_.size.width),
                         int(region_.size.height)};
    // The clip of the draw that set this off may be narrower than the region, so the clip is
    // widened to the region and put back by applyClip at the end.
    SDL_RenderSetClipRect(sdl_, &whole);
    SDL_SetRenderDrawColor(sdl_, clear_.r, clear_.g, clear_.b, clear_.a);
    // Without blending, the clear colour replaces the old pixels, alpha included, instead of
    // mixing with them.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(sdl_, &whole);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    applyClip();
}

void Renderer::endRegion() {
    flush();
    // A region in which nothing was drawn still has to lose its old pixels.
    if (!regionCleared_) clearRegion();
    inRegion_ = false;
    clips_.clear();
    applyClip();
}

// Returns true when the caller has nothing left to draw: the draw was probed, measured or culled.
// Needs at least one corner, in pixels; for an upright rectangle two opposite ones will do, as
// only the bounding box counts.
bool Renderer::measuredOrCulled(const Vec2* corners, int count, uint64_t fingerprint, bool cutSensitive,
                                bool overwrites) {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, corners[i].x), x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y), y1 = std::max(y1, corners[i].y);
    }
    if (probe_) {
        // The bounds are not cut to the clip, as compose sizes the image from them and it has to
        // hold the entire subtree.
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
    // With a clip starting at x = 100, a draw ending at 97.5 is culled (99.5 < 100), while one
    // ending at 98 is kept.
    if (x1 + CULL_SLACK < clip.getMinX() || x0 - CULL_SLACK > clip.getMaxX() ||
        y1 + CULL_SLACK < clip.getMinY() || y0 - CULL_SLACK > clip.getMaxY())
        return true;
    // This has to happen before the caller draws, or the clear would wipe that draw. Draws into a
    // target leave the output alone and so do not count.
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

}  // namespace tk
