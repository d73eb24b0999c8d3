// A bar progress display: the part of a sprite that a percentage uncovers, growing from a midpoint along
// the axes of its change rate. Defaults: midpoint (0, 0), rate (1, 0), i.e. a bar filling from the left.
#pragma once

#include "engine/scene/Node.h"

namespace tk {

class Sprite;

class ProgressBar : public Node {
  public:
    // The bar takes the sprite's size and shows it as its fill; null when `sprite` is null.
    static ProgressBar* create(Sprite* sprite);

    // Clamped to 0 ... 100 (more than full is drawn full).
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Where the fill starts, as a fraction of the size on each axis (clamped to 0 ... 1).
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // How much each axis follows the percentage: 0 keeps that axis whole, 1 follows it fully.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return rate_; }
    Sprite* getSprite() const { return sprite_; }
    // The uncovered part of the content box, in the bar's own coordinates.
    Rect getVisibleRect() const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  protected:
    ProgressBar() = default;

  private:
    bool initWithSprite(Sprite* sprite);

    Sprite* sprite_ = nullptr;  // a child of the bar
    float percentage_ = 0;
    Vec2 midpoint_{0, 0};
    Vec2 rate_{1, 0};
};

}  // namespace tk
