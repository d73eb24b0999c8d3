// Composed subtrees: a subtree drawn once into an image of its own, kept while it draws the same in its
// node's space, and drawn as one copy wherever its node goes.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/DamageTracker.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace tk {

namespace {

// All kept images together hold at most this many pixels (4 bytes each).
constexpr long long MAX_COMPOSED_PIXELS = 1'000'000;
// An image not drawn, or whose node has not moved, for this many frames is dropped.
constexpr long COMPOSED_FRAMES_KEPT = 90;
// While its node's scale keeps changing (a pulse), an image stands in scaled up to this ratio; a scale that
// settles elsewhere has the image made anew at it.
constexpr float SCALE_SLACK = 1.25f;

// The lengths in pixels of the node's x and y units.
Vec2 pixelScales(const AffineTransform& t) {
    return {std::sqrt(t.a * t.a + t.b * t.b), std::sqrt(t.c * t.c + t.d * t.d)};
}

bool near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) <= 1e-5f * b.x && std::fabs(a.y - b.y) <= 1e-5f * b.y;
}

bool within(Vec2 a, Vec2 b, float ratio) {
    return a.x <= b.x * ratio && a.x * ratio >= b.x && a.y <= b.y * ratio && a.y * ratio >= b.y;
}

// Node space to pixels upright, unmirrored, at the scales of `toPixels` and with its fraction of a pixel:
// an upright node is then drawn from its image pixel for pixel.
AffineTransform uprightAt(const AffineTransform& toPixels) {
    const Vec2 s = pixelScales(toPixels);
    return {s.x, 0, 0, -s.y, toPixels.tx - std::floor(toPixels.tx), toPixels.ty - std::floor(toPixels.ty)};
}

}  // namespace

long long Renderer::composedPixels() const {
    long long pixels = 0;
    for (const auto& [serial, image] : composed_)
        if (image.texture) pixels += (long long)image.texture->pixelsWide() * image.texture->pixelsHigh();
    return pixels;
}

void Renderer::ageComposed() {
    if (composeTarget_ && frame_ - composeUsed_ > COMPOSED_FRAMES_KEPT) composeTarget_.reset();
    for (auto it = composed_.begin(); it != composed_.end();) {
        if (frame_ - it->second.lastDrawn > COMPOSED_FRAMES_KEPT)
            it = composed_.erase(it);
        else
            ++it;
    }
}

std::optional<Renderer::Probe> Renderer::probe(const AffineTransform& toPixels,
                                               const std::function<void(const AffineTransform&)>& content) {
    Probe found;
    const AffineTransform view = designToPixels_;
    probe_ = &found;
    designToPixels_ = toPixels;
    content(AffineTransform::identity());
    designToPixels_ = view;
    probe_ = nullptr;
    if (!found.holdable) return std::nullopt;
    return found;
}

bool Renderer::compose(Composed& image, const AffineTransform& toPixels, const Rect& bounds,
                       const std::function<void(const AffineTransform&)>& content) {
    // A pixel of slack around the draws: rounded copies reach that far.
    const float x0 = std::floor(bounds.getMinX()) - 1, y0 = std::floor(bounds.getMinY()) - 1;
    const int w = int(std::ceil(bounds.getMaxX()) + 1 - x0), h = int(std::ceil(bounds.getMaxY()) + 1 - y0);
    if (w <= 0 || h <= 0 || composedPixels() + (long long)w * h > MAX_COMPOSED_PIXELS) return false;
    // Drawn in the top left corner of a target kept for that.
    if (!growTexture(composeTarget_, w, h)) return false;
    composeUsed_ = frame_;
    const bool measuring = std::exchange(measuring_, false);
    enterTarget(composeTarget_->sdlTexture(), true);
    designToPixels_ = AffineTransform::translation(-x0, -y0).after(toPixels);
    viewport_ = {0, 0, float(w), float(h)};
    clips_.clear();
    applyClip();
    content(AffineTransform::identity());
    flush();
    std::vector<uint32_t> argb(size_t(w) * size_t(h));
    SDL_RenderSetClipRect(sdl_, nullptr);
    const SDL_Rect corner{0, 0, w, h};
    const bool read = SDL_RenderReadPixels(sdl_, &corner, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) == 0;
    leaveTarget();
    measuring_ = measuring;
    if (!read) return false;
    // Drawing into a transparent target leaves colours premultiplied; images are drawn with straight alpha.
    for (uint32_t& pixel : argb) pixel = straightAlpha(pixel);
    // A streamed texture: scaled copies of it are made afresh for each draw (as it pulses) and not kept.
    std::shared_ptr<Texture2D> made = Texture2D::createStreaming(sdl_, w, h);
    if (!made || SDL_UpdateTexture(made->sdlTexture(), nullptr, argb.data(), w * 4) != 0) return false;
    SDL_SetTextureBlendMode(made->sdlTexture(), SDL_BLENDMODE_BLEND);
    ++composedMade_;
    image.texture = std::move(made);
    image.toPixels = toPixels;
    image.rectInNode = transformRect({x0, y0, float(w), float(h)}, toPixels.inverse());
    return true;
}

bool Renderer::stillHolds(Composed& image, const AffineTransform& toPixels,
                          const std::function<void(const AffineTransform&)>& content) {
    const Vec2 scale = pixelScales(toPixels);
    const bool pulsing = !near(scale, image.lastScale) && within(scale, image.madeAt, SCALE_SLACK);
    if (!near(scale, image.madeAt) && !pulsing) return false;
    const std::optional<Probe> found = probe(image.toPixels, content);
    return found && found->fingerprint == image.fingerprint;
}

bool Renderer::drawComposed(uint64_t serial, const AffineTransform& nodeToWorld,
                            const std::function<void(const AffineTransform&)>& content) {
    // Inside another image, a layer or a target the subtree is drawn as usual.
    if (probe_ || !targets_.empty() || !SDL_RenderTargetSupported(sdl_)) return false;
    const AffineTransform toPixels = designToPixels_.after(nodeToWorld);
    const Vec2 scale = pixelScales(toPixels);
    if (scale.x == 0 || scale.y == 0) return false;
    Composed& image = composed_[serial];
    image.lastDrawn = frame_;
    // Decided once a frame, when it is measured or first drawn: every region draws the same.
    if (image.decided != frame_) {
        image.decided = frame_;
        const AffineTransform& was = image.lastPlace;
        if (was.a != toPixels.a || was.b != toPixels.b || was.c != toPixels.c || was.d != toPixels.d ||
            was.tx != toPixels.tx || was.ty != toPixels.ty)
            image.lastMoved = frame_;
        image.lastPlace = toPixels;
        // A node that has kept still for a while is drawn as usual: its image would only hold memory.
        const bool moving = frame_ - image.lastMoved <= COMPOSED_FRAMES_KEPT;
        if (image.texture && (!moving || !stillHolds(image, toPixels, content))) image.texture.reset();
        image.lastScale = scale;
        if (!image.texture && moving) {
            const AffineTransform upright = uprightAt(toPixels);
            const std::optional<Probe> found = probe(upright, content);
            // Made once the subtree draws as in the previous frame: one that keeps changing is drawn as
            // usual.
            if (found && found->fingerprint == image.pending && found->bounds.size.width > 0 &&
                found->bounds.size.height > 0 && compose(image, upright, found->bounds, content)) {
                image.fingerprint = found->fingerprint;
                image.madeAt = scale;
            }
            image.pending = found ? found->fingerprint : 0;
        }
    }
    if (!image.texture) return false;
    const QuadSource source{image.texture.get(), {{0, 0}, image.texture->contentSize()}};
    drawQuad(source, image.rectInNode, nodeToWorld, {255, 255, 255, 255});
    return true;
}

}  // namespace tk
