// Bar progress display: clips the drawing of its sprite to the uncovered part.
#include "engine/render/ProgressBar.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace tk {

namespace {

// The uncovered interval [start, start + length] of one axis, as fractions of its size.
void uncovered(float fraction, float midpoint, float rate, float& start, float& length) {
    // Rate blends between full length and the fraction: at fraction 0.25, rate 1 gives 0.25, rate
    // 0 gives 1 and rate 0.5 gives 0.625.
    length = fraction * rate + (1 - rate);
    // Splits the covered part around the midpoint: length 0.25 with midpoint 0.5 starts at 0.375
    // and ends at 0.625. A midpoint of 1 fills from the far end.
    start = midpoint * (1 - length);
}

}  // namespace

ProgressBar* ProgressBar::create(Sprite* sprite) {
    auto* bar = new ProgressBar();
    return autoreleaseIfInitialised(bar, bar->initWithSprite(sprite));
}

bool ProgressBar::initWithSprite(Sprite* sprite) {
    if (!sprite || !init()) return false;
    sprite_ = sprite;
    setAnchorPoint({0.5f, 0.5f});
    // The size is taken once, here; resizing the sprite later does not change the bar's box or the
    // clip computed from it.
    setContentSize(sprite->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(sprite);
    return true;
}

void ProgressBar::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressBar::setMidpoint(const Vec2& midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressBar::setBarChangeRate(const Vec2& rate) {
    rate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

Rect ProgressBar::getVisibleRect() const {
    const float fraction = percentage_ / 100;
    float x, width, y, height;
    uncovered(fraction, midpoint_.x, rate_.x, x, width);
    uncovered(fraction, midpoint_.y, rate_.y, y, height);
    const Size& box = getContentSize();
    return {x * box.width, y * box.height, width * box.width, height * box.height};
}

void ProgressBar::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const Rect visible = getVisibleRect();
    // Returning before pushClip keeps pushes and pops paired. With the default rate, 0 percent
    // ends here and no child is drawn.
    if (visible.size.width <= 0 || visible.size.height <= 0) return;
    // The visible rectangle is in the bar's own coordinates, so its clip needs the bar's transform
    // included, while Node::visit is given the parent's.
    renderer.pushClip(visible, parentToWorld.after(getNodeToParentTransform()));
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

}  // namespace tk
