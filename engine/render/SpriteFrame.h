// One picture of an atlas: its texture, the rectangle it occupies, whether it is stored rotated, and the
// trimming (offset of the trimmed rectangle's centre from the original's, and the original size).
#pragma once

#include <memory>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"

namespace tk {

class SpriteFrame : public Ref {
  public:
    // `rect` is in texture pixels (y down) with the upright (unrotated) size. Null without a texture.
    static SpriteFrame* create(std::shared_ptr<Texture2D> texture, const Rect& rect, bool rotated = false,
                               Vec2 offset = {}, Size originalSize = {});

    const std::shared_ptr<Texture2D>& getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // Centre of the trimmed rectangle relative to the centre of the original, y up.
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

  private:
    SpriteFrame() = default;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace tk
