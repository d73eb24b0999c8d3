// Sprite frame construction.
#include "engine/render/SpriteFrame.h"

#include <SDL_rect.h>

#include "engine/render/TextureCache.h"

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

SpriteFrame* SpriteFrame::createPacked(std::shared_ptr<const PackedFrames> packed, size_t index, bool rotated,
                                       Vec2 offset, Size originalSize) {
    if (!packed || index >= packed->size()) return nullptr;
    const SDL_Rect& stored = packed->region(index);
    if (stored.w <= 0 || stored.h <= 0) return nullptr;
    auto* frame = new SpriteFrame();
    // The upright size: a region stored turned is height x width.
    const Size upright =
        rotated ? Size(float(stored.h), float(stored.w)) : Size(float(stored.w), float(stored.h));
    frame->packed_ = std::move(packed);
    frame->packedIndex_ = index;
    frame->rect_ = {0, 0, upright.width, upright.height};
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    bool hasOriginal = originalSize.width > 0 && originalSize.height > 0;
    frame->originalSize_ = hasOriginal ? originalSize : upright;
    frame->autorelease();
    return frame;
}

const std::shared_ptr<Texture2D>& SpriteFrame::getTexture() {
    if (packed_) {
        askedFor_ = true;
        if (!texture_) texture_ = packed_->unpack(TextureCache::getInstance().getRenderer(), packedIndex_);
    }
    return texture_;
}

bool SpriteFrame::dropUnshownTexture() {
    if (!packed_ || !texture_) return false;
    const bool drop = !askedFor_ && texture_.use_count() == 1;
    askedFor_ = false;
    if (drop) texture_.reset();
    return drop;
}

}  // namespace tk
