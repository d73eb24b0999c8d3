// One picture of an atlas: its texture, the rectangle it occupies, whether it is stored rotated, and the
// trimming (offset of the trimmed rectangle's centre from the original's, and the original size). A frame
// of packed atlas pixels has a texture of its own, made when it is first asked for and let go by
// dropUnshownTexture.
#pragma once

#include <memory>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/PackedFrames.h"
#include "engine/render/Texture2D.h"

namespace tk {

class SpriteFrame : public Ref {
  public:
    // `rect` is in texture pixels (y down) with the upright (unrotated) size. Null without a texture.
    static SpriteFrame* create(std::shared_ptr<Texture2D> texture, const Rect& rect, bool rotated = false,
                               Vec2 offset = {}, Size originalSize = {});
    // Frame `index` of `packed`, whose texture is that region alone. Null without pixels.
    static SpriteFrame* createPacked(std::shared_ptr<const PackedFrames> packed, size_t index,
                                     bool rotated = false, Vec2 offset = {}, Size originalSize = {});

    // Made on demand for a packed frame (null when that fails).
    const std::shared_ptr<Texture2D>& getTexture();
    // The texture without making it: null for a packed frame whose texture is not made.
    const Texture2D* madeTexture() const { return texture_.get(); }
    // For a packed frame: lets go of a texture that no sprite holds and that has not been asked for since
    // the previous call, so that it is made again when a sprite next shows the frame. True when it did.
    bool dropUnshownTexture();
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // Centre of the trimmed rectangle relative to the centre of the original, y up.
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

  private:
    SpriteFrame() = default;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<const PackedFrames> packed_;
    size_t packedIndex_ = 0;
    bool askedFor_ = false;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace tk
