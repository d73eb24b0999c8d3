// A node showing a texture rectangle or an atlas frame, tinted by its displayed colour and opacity;
// without a texture it is a plain rectangle of its colour. Default anchor (0.5, 0.5). The factories return
// null when the file or frame is missing: callers check.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace tk {

class SpriteFrame;

class Sprite : public Node {
  public:
    // An empty sprite: set a texture rectangle to give it a size.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(std::shared_ptr<Texture2D> texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(std::shared_ptr<Texture2D> texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows `rect` (texture pixels) of the current texture and takes its size. On a repeating texture a
    // rectangle larger than the texture tiles it.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    // Shows the whole texture of a file (kept as is when the file is missing).
    void setTexture(const std::string& file);
    void setTexture(std::shared_ptr<Texture2D> texture);
    const std::shared_ptr<Texture2D>& getTexture() const { return texture_; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // True when this sprite shows exactly that frame.
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    Sprite() = default;

  private:
    // Where the (trimmed) texture rectangle sits inside the content box.
    Rect quadRect() const;

    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 frameOffset_;
    bool flippedX_ = false, flippedY_ = false;
};

}  // namespace tk
