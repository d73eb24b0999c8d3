// Sprite frame construction.
#include "engine/render/SpriteFrame.h"

namespace tk {

SpriteFrame* SpriteFrame::create(std::shared_ptr<Texture2D> texture, const Rect& rect, bool rotated,
                                 Vec2 offset, Size originalSize) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    frame->texture_ = std::move(texture);
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    bool hasOriginal = originalSize.width > 0 && originalSize.height > 0;
    frame->originalSize_ = hasOriginal ? originalSize : rect.size;
    frame->autorelease();
    return frame;
}

}  // namespace tk
