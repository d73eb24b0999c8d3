// Button images, state and touch handling.
#include "engine/ui/Button.h"

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInterceptor.h"
#include "engine/render/Sprite.h"

namespace tk::ui {

namespace {

// Shows one of up to three stacked sprites and turns touches into call-backs. init() loads the
// images and registers the touch listener; state changes set a flag and then call updateImages(),
// which picks the visible sprite. Each touch is also reported to the enclosing TouchInterceptor,
// if there is one; once that claims the touch, the button cancels its own press and only forwards
// what follows. tracked_ holds the touch from its start until it ends, is cancelled or the button
// leaves the scene, and intercepted_ remembers the claim.
Sprite* makeImage(const std::string& name, TextureResType type) {
    if (name.empty()) return nullptr;
    return type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
}

// The images sit below any child the caller adds.
constexpr int IMAGE_Z = -1;

}  // namespace

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    auto* button = new Button();
    return autoreleaseIfInitialised(button, button->init(normal, pressed, disabled, type));
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    loadTextureNormal(normal, type);
    // The normal image is required: it gives the button its size and stands in for the other two.
    if (!normal_) return false;
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The handlers hold a bare `this`, so they must not run once the button is gone.
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

// The new sprite is made before the old one is removed, so when none results the old image stays.
// An empty name therefore never clears an image.
Sprite* Button::replaceImage(Sprite* old, const std::string& name, TextureResType type) {
    Sprite* image = makeImage(name, type);
    if (!image) return old;
    if (old) removeChild(old, true);
    addChild(image, IMAGE_Z);
    return image;
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_ = replaceImage(normal_, name, type);
    // The size also sets the touch area, so a new normal image changes where the button can be
    // pressed.
    if (normal_) setContentSize(normal_->getContentSize());
    layoutImages();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressed_ = replaceImage(pressed_, name, type);
    layoutImages();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabled_ = replaceImage(disabled_, name, type);
    layoutImages();
}

void Button::layoutImages() {
    Vec2 centre{getContentSize().width / 2, getContentSize().height / 2};
    for (Sprite* image : {normal_, pressed_, disabled_}) {
        if (image) image->setPosition(centre);
    }
    updateImages();
}

void Button::updateImages() {
    // A missing pressed or disabled image falls back to the normal one.
    Sprite* shown = !enabled_      ? (disabled_ ? disabled_ : normal_)
                    : highlighted_ ? (pressed_ ? pressed_ : normal_)
                                   : normal_;
    // A zoomScale_ of 0.1 draws a pressed button at 1.1. The scale goes on the images, not on the
    // button, so the touch area and the caller's children keep their size.
    float zoom = enabled_ && highlighted_ && zoomOnPress_ ? 1 + zoomScale_ : 1;
    for (Sprite* image : {normal_, pressed_, disabled_}) {
        if (!image) continue;
        image->setVisible(image == shown);
        image->setScale(zoom);
    }
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Without this, a button disabled mid-press would look pressed when enabled again.
    if (!enabled) highlighted_ = false;
    updateImages();
}

void Button::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    updateImages();
}

void Button::setSwallowTouches(bool swallow) {
    if (listener_) listener_->setSwallowTouches(swallow);
}

// Tests in the button's own coordinates, edges included, so for a 100 by 40 button x runs from 0
// to 100 and y from 0 to 40.
bool Button::hitTest(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    return p.x >= 0 && p.y >= 0 && p.x <= getContentSize().width && p.y <= getContentSize().height;
}

void Button::notify(TouchEventType type) {
    // The call-back may remove the button: keep it alive until this handler returns.
    const RefPtr<Button> self(this);
    if (touchCallback_) touchCallback_(this, type);
    // A click follows the general ENDED call-back; no other event gives one.
    if (type == TouchEventType::ENDED && clickCallback_) clickCallback_(this);
}

// False without an enclosing interceptor, which leaves the button to handle the touch by itself.
bool Button::reportToInterceptor(TouchPhase phase, Touch* touch) {
    TouchInterceptor* interceptor = TouchInterceptor::enclosing(this);
    return interceptor && interceptor->interceptTouch(phase, touch);
}

bool Button::onTouchBegan(Touch* touch) {
    if (!enabled_ || !isShownOnScreen() || !hitTest(touch->getLocation())) return false;
    const TouchInterceptor* interceptor = TouchInterceptor::enclosing(this);
    // The interceptor can refuse a point that lies on the button.
    if (interceptor && !interceptor->admitsTouch(touch->getLocation())) return false;
    tracked_ = touch;
    intercepted_ = false;
    // The answer is not used here; a claim takes effect from the first move on.
    reportToInterceptor(TouchPhase::BEGAN, touch);
    setHighlighted(true);
    notify(TouchEventType::BEGAN);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    if (intercepted_) {
        reportToInterceptor(TouchPhase::MOVED, touch);
        return;
    }
    if (reportToInterceptor(TouchPhase::MOVED, touch)) {
        // Set before the call-back, so CANCELED is sent once and later moves are only forwarded.
        intercepted_ = true;
        setHighlighted(false);
        notify(TouchEventType::CANCELED);
        return;
    }
    // The highlight follows the finger: sliding off drops it and sliding back restores it.
    setHighlighted(hitTest(touch->getLocation()));
    notify(TouchEventType::MOVED);
}

void Button::onTouchEnded(Touch* touch) {
    tracked_ = nullptr;
    // The report stands first because || would skip it for a touch already claimed, and the
    // interceptor would not hear the end.
    const bool scrolled = reportToInterceptor(TouchPhase::ENDED, touch) || intercepted_;
    setHighlighted(false);
    if (scrolled) return;
    bool inside = hitTest(touch->getLocation());
    // Tests enabled_ again, since the button may have been disabled during the touch.
    notify(inside && enabled_ ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Button::onTouchCancelled() {
    if (tracked_) reportToInterceptor(TouchPhase::CANCELLED, tracked_);
    tracked_ = nullptr;
    setHighlighted(false);
    // A claimed touch already sent its CANCELED in onTouchMoved().
    if (!intercepted_) notify(TouchEventType::CANCELED);
}

void Button::onExit() {
    // A button leaving the screen mid-touch hands the touch back to its scroll view's bookkeeping.
    if (tracked_) reportToInterceptor(TouchPhase::CANCELLED, tracked_);
    // Cleared so that a cancel arriving later does not report the same touch twice.
    tracked_ = nullptr;
    highlighted_ = false;
    updateImages();
    Node::onExit();
}

}  // namespace tk::ui
