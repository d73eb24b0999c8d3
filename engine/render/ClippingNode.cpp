// Stencil clipping without a stencil buffer (SDL's renderers, the software one included, have none): within
// the stencil's box, the stencil and the children are drawn into off-screen layers, the children's pixels
// outside the stencil's shape are cleared, and what is left is blended over the output; outside the box
// the children are drawn directly (inverted) or not at all.
#include "engine/render/ClippingNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Renderer.h"

namespace tk {

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    return autoreleaseIfInitialised(node, node->initWithStencil(stencil));
}

bool ClippingNode::initWithStencil(Node* stencil) {
    if (!init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get()) return;
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = RefPtr<Node>(stencil);
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

std::vector<uint8_t> ClippingNode::stencilShape(Renderer& renderer, const AffineTransform& toWorld,
                                                const Rect& box) {
    if (!renderer.pushLayer(box)) return {};
    stencil_->visit(renderer, toWorld);
    const std::vector<uint32_t> pixels = renderer.popLayer(box);
    // Whole alphas: above t x 255 is above its whole part.
    const uint32_t threshold = uint32_t(std::clamp(alphaThreshold_, 0.0f, 1.0f) * 255.0f);
    std::vector<uint8_t> shape(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) shape[i] = (pixels[i] >> 24) > threshold;
    return shape;
}

void ClippingNode::visitOutside(Renderer& renderer, const AffineTransform& parentToWorld, const Rect& box) {
    constexpr float FAR = 1e6f;  // the bands reach past any output; the current clip trims them
    const Rect bands[] = {
        {-FAR, -FAR, 2 * FAR, box.getMinY() + FAR},
        {-FAR, box.getMaxY(), 2 * FAR, FAR},
        {-FAR, box.getMinY(), box.getMinX() + FAR, box.size.height},
        {box.getMaxX(), box.getMinY(), FAR, box.size.height},
    };
    for (const Rect& band : bands) {
        renderer.pushPixelClip(band);
        Node::visit(renderer, parentToWorld);
        renderer.popClip();
    }
}

void ClippingNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!renderer.isMeasuring() || !stencil_) return;
    uint32_t threshold;
    static_assert(sizeof threshold == sizeof alphaThreshold_);
    std::memcpy(&threshold, &alphaThreshold_, sizeof threshold);
    const uint64_t settings = (uint64_t(threshold) << 1 | uint64_t(inverted_)) ^ stencil_->getSerial() << 33;
    renderer.recordState(renderer.pixelBounds(stencil_->getBoundingBox(), nodeToWorld), settings);
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible() || getChildrenCount() == 0) return;
    if (!stencil_ || !stencil_->isVisible()) {
        if (inverted_) Node::visit(renderer, parentToWorld);
        return;
    }
    const AffineTransform toWorld = parentToWorld.after(getNodeToParentTransform());
    // Outside the stencil's box nothing counts: the children show there as they are, or not at all. Only
    // inside it are they masked, so the cost follows the stencil's size, not the screen's.
    const Rect box = renderer.pixelBounds(stencil_->getBoundingBox(), toWorld);
    if (renderer.isMeasuring()) {
        // What the stencil and the children may cover, without layers: the damage of a change in either.
        if (!inverted_) renderer.pushPixelClip(box);
        stencil_->visit(renderer, toWorld);
        Node::visit(renderer, parentToWorld);
        if (!inverted_) renderer.popClip();
        return;
    }
    if (inverted_) visitOutside(renderer, parentToWorld, box);
    if (box.size.width <= 0 || box.size.height <= 0) return;
    renderer.pushPixelClip(box);
    const std::vector<uint8_t> shape = stencilShape(renderer, toWorld, box);
    if (shape.empty() || !renderer.pushLayer(box)) {
        if (inverted_) Node::visit(renderer, parentToWorld);  // no layers to mask with: shown unmasked
        renderer.popClip();
        return;
    }
    Node::visit(renderer, parentToWorld);
    std::vector<uint32_t> pixels = renderer.popLayer(box);
    if (pixels.size() == shape.size()) {
        // Layers are mostly runs of one colour: the last conversion is reused.
        uint32_t lastIn = 0, lastOut = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const uint32_t pixel = pixels[i];
            if (bool(shape[i]) == inverted_ || pixel == 0) {
                pixels[i] = 0;
                continue;
            }
            if (pixel != lastIn) {
                lastIn = pixel;
                lastOut = straightAlpha(pixel);
            }
            pixels[i] = lastOut;
        }
        renderer.drawPixels(pixels, box);
    }
    renderer.popClip();
}

}  // namespace tk
