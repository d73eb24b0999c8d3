// Sprite construction and drawing.
#include "engine/render/Sprite.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace tk {

namespace {

Rect wholeTexture(const Texture2D& texture) {
    return {0, 0, float(texture.pixelsWide()), float(texture.pixelsHigh())};
}

}  // namespace

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, sprite->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(
        sprite, sprite->initWithTexture(TextureCache::getInstance().addImage(file), rect));
}

Sprite* Sprite::createWithTexture(std::shared_ptr<Texture2D> texture) {
    auto* sprite = new Sprite();
    Rect rect = texture ? wholeTexture(*texture) : Rect();
    return autoreleaseIfInitialised(sprite, sprite->initWithTexture(std::move(texture), rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    auto texture = TextureCache::getInstance().addImage(file);
    if (!texture) return false;
    Rect rect = wholeTexture(*texture);
    return initWithTexture(std::move(texture), rect);
}

bool Sprite::initWithTexture(std::shared_ptr<Texture2D> texture, const Rect& rect) {
    if (!texture || !init()) return false;
    texture_ = std::move(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    rotated_ = false;
    frameOffset_ = {};
    setContentSize(rect.size);
}

void Sprite::setTexture(const std::string& file) {
    if (auto texture = TextureCache::getInstance().addImage(file)) setTexture(std::move(texture));
}

void Sprite::setTexture(std::shared_ptr<Texture2D> texture) {
    if (!texture) return;
    texture_ = std::move(texture);
    setTextureRect(wholeTexture(*texture_));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    frameOffset_ = frame->getOffset();
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && texture_ && frame->madeTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rotated_;
}

Rect Sprite::quadRect() const {
    const Size& box = getContentSize();
    Vec2 offset = frameOffset_;
    if (flippedX_) offset.x = -offset.x;
    if (flippedY_) offset.y = -offset.y;
    return {(box.width - rect_.size.width) / 2 + offset.x, (box.height - rect_.size.height) / 2 + offset.y,
            rect_.size.width, rect_.size.height};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    if (!texture_) {
        renderer.fillRect({{0, 0}, getContentSize()}, nodeToWorld, color);
        return;
    }
    QuadSource source{texture_.get(), rect_, rotated_, flippedX_, flippedY_};
    bool tiles = texture_->isRepeat() && !rotated_ &&
                 (rect_.size.width > texture_->pixelsWide() || rect_.size.height > texture_->pixelsHigh());
    if (tiles) {
        source.texRect = wholeTexture(*texture_);
        renderer.drawTiled(source, quadRect(), texture_->contentSize(), nodeToWorld, color);
    } else {
        renderer.drawQuad(source, quadRect(), nodeToWorld, color);
    }
}

}  // namespace tk
