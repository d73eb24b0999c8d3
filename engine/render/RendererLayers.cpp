// Masking layers: drawing sent into transparent layers over the output and read back, and straight-alpha
// pixels blended 1:1 onto it.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/RendererParts.h"
#include "engine/render/Texture2D.h"

namespace tk {

using namespace renderer_parts;

namespace {

// The casts cut fractions off, so the rectangle should already be on whole pixels, as pixelBounds
// makes it.
SDL_Rect wholePixels(const Rect& r) {
    return {int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)};
}

}  // namespace

// Only a true result has entered a target, so only then may popLayer be called, which leaves it
// again.
bool Renderer::pushLayer(const Rect& pixels) {
    if (probe_) {
        probe_->holdable = false;
        return false;
    }
    const SDL_Rect area = wholePixels(pixels);
    if (area.w <= 0 || area.h <= 0) return false;
    // Each nesting depth has its own layer texture, so an inner layer does not overwrite the outer
    // one still being drawn.
    const size_t depth = targets_.size();
    if (layers_.size() <= depth) layers_.resize(depth + 1);
    // Only the rectangle: a small mask costs a small layer, whatever the output's size.
    if (!growTexture(layers_[depth], area.w, area.h)) return false;
    layersUsed_ = frame_;
    // The shift puts the area's top left corner at the layer's origin: an area at (120, 80) is
    // shifted by (-120, -80).
    enterTarget(layers_[depth]->sdlTexture(), false, {-float(area.x), -float(area.y)});
    return true;
}

Rect Renderer::pixelBounds(const Rect& rectInNode, const AffineTransform& nodeToWorld) const {
    Rect r = transformRect(rectInNode, designToPixels_.after(nodeToWorld));
    // Rounded outwards so that partly covered pixels are included: 10.3 to 20.2 becomes 10 to 21,
    // a width of 11. The result may be empty after the cut to the clip, and pushLayer then returns
    // false.
    const float x0 = std::floor(r.getMinX()), y0 = std::floor(r.getMinY());
    r = {x0, y0, std::ceil(r.getMaxX()) - x0, std::ceil(r.getMaxY()) - y0};
    return intersect(r, currentClip());
}

void Renderer::pushPixelClip(const Rect& pixels) {
    if (probe_) probe_->holdable = false;
    // Queued draws belong to the old clip, so they go out before it changes.
    flush();
    // Cutting to the current clip means a nested clip can only narrow it.
    clips_.push_back(intersect(pixels, currentClip()));
    applyClip();
}

// Takes the same output rectangle as pushLayer and applies the layer's shift to find it there. The
// pixels come back row by row as read, without the conversion to straight alpha that compose does;
// an empty result means an empty area or a failed read.
std::vector<uint32_t> Renderer::popLayer(const Rect& pixels) {
    flush();
    const Vec2 shift = targets_.empty() ? Vec2{0, 0} : targets_.back().shift;
    const SDL_Rect region = wholePixels(intersect({pixels.origin + shift, pixels.size}, outputRect()));
    std::vector<uint32_t> argb(size_t(std::max(region.w, 0)) * size_t(std::max(region.h, 0)));
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (argb.empty() ||
        SDL_RenderReadPixels(sdl_, &region, SDL_PIXELFORMAT_ARGB8888, argb.data(), region.w * 4) != 0)
        argb.clear();
    // Reading takes from the current target, so the layer is left only afterwards, and also when
    // the read failed.
    leaveTarget();
    return argb;
}

void Renderer::drawPixels(const std::vector<uint32_t>& argb, const Rect& pixels) {
    const Rect out = outputRect();
    const SDL_Rect region = wholePixels(intersect(pixels, out));
    // The pixel count must match the rectangle after its cut to the output: for 10 x 10 pixels
    // with 4 columns off the edge, 60 are expected. An empty array draws nothing.
    if (region.w <= 0 || region.h <= 0 || argb.size() != size_t(region.w) * size_t(region.h)) return;
    if (probe_) {
        probe_->holdable = false;
        return;
    }
    if (measuring_) {
        Fingerprint fingerprint(PIXELS);
        // Each pixel is folded in, so new contents in the same rectangle count as a change.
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
    // These pixels are blended and may let the background through, so the region is cleared first.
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
    // Entries can be empty, as pushLayer adds a slot before its texture is made.
    for (const auto& layer : layers_)
        if (layer) pixels += (long long)layer->pixelsWide() * layer->pixelsHigh();
    if (pixelUpload_) pixels += (long long)pixelUpload_->pixelsWide() * pixelUpload_->pixelsHigh();
    return pixels;
}

}  // namespace tk
