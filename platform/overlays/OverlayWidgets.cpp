// Overlay base, panel and text button.
#include "platform/overlays/OverlayWidgets.h"

#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/Renderer.h"

namespace tk::platform {

namespace {
// Gives the overlays their shared behaviour: a dimming full-screen node that claims touches, a
// bordered panel, and a button that turns a touch into a call. The overlay's own listener accepts
// whatever reaches it, while a button accepts only touches inside its box. Both closing and
// clicking may destroy the node that started them, so each runs its call-back from a local
// variable and touches no member afterwards.
constexpr float kEdgeWidth = 2;
}

// Size and position are read from the director once, here. The listener is bound to this node and
// accepts each touch unconditionally; together with swallowing, that keeps the touch from
// listeners further down.
bool Overlay::initOverlay(Color4B dim, std::function<void()> onClose) {
    Director* director = Director::getInstance();
    dim_ = dim;
    onClose_ = std::move(onClose);
    setContentSize(director->getVisibleSize());
    setPosition(director->getVisibleOrigin());
    auto* blocker = EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, this);
    return true;
}

// The call-back is moved out before it runs, so a nested close() finds nothing to call, and the
// function being executed survives the removal of this overlay.
void Overlay::close() {
    if (!onClose_) return;
    auto done = std::move(onClose_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly for the
    // check above to hold on the next call.
    onClose_ = nullptr;
    done();
}

Vec2 Overlay::centre() const { return {getContentSize().width / 2, getContentSize().height / 2}; }

void Overlay::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    renderer.fillRect(Rect(0, 0, size.width, size.height), nodeToWorld, dim_);
}

Panel* Panel::create(Size size, Color4B fill, Color4B edge) {
    auto* panel = new Panel();
    panel->fill_ = fill;
    panel->edge_ = edge;
    panel->setContentSize(size);
    panel->setAnchorPoint({0.5f, 0.5f});
    return autoreleaseIfInitialised(panel, panel->init());
}

void Panel::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    // The edge is a full rectangle with the fill laid over it, inset by 2 on every side: a 640 by
    // 354 panel gets a fill of 636 by 350.
    renderer.fillRect(Rect(0, 0, size.width, size.height), nodeToWorld, edge_);
    renderer.fillRect(Rect(kEdgeWidth, kEdgeWidth, size.width - 2 * kEdgeWidth, size.height - 2 * kEdgeWidth),
                      nodeToWorld, fill_);
}

TextButton* TextButton::create(const std::string& caption, Size size, std::function<void()> onClick) {
    auto* button = new TextButton();
    return autoreleaseIfInitialised(button, button->init(caption, size, std::move(onClick)));
}

bool TextButton::init(const std::string& caption, Size size, std::function<void()> onClick) {
    onClick_ = std::move(onClick);
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    caption_ = createOverlayLabel(caption, 30);
    // Fails before the listener is registered, so a button without a caption never takes touches.
    if (!caption_) return false;
    caption_->setPosition(size.width / 2, size.height / 2);
    addChild(caption_);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning false declines the touch, leaving it to other listeners such as the overlay's own.
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        pressed_ = isShown() && contains(touch->getLocation());
        return pressed_;
    };
    // Sliding off the button releases its pressed look and sliding back restores it. The click
    // itself is decided afresh from the position where the touch ends.
    listener->onTouchMoved = [this](Touch* touch, Event*) { pressed_ = contains(touch->getLocation()); };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        const bool clicked = contains(touch->getLocation()) && isShown();
        pressed_ = false;
        if (clicked && onClick_) {
            auto click = onClick_;  // the click may remove this button
            click();
        }
    };
    listener->onTouchCancelled = [this](Touch*, Event*) { pressed_ = false; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Tests in the button's own space, so the position and scale of its parents are accounted for. The
// borders count as inside.
bool TextButton::contains(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// A node's visible flag covers only itself, so the whole parent chain is walked: a button on a
// hidden panel must not react.
bool TextButton::isShown() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

void TextButton::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    renderer.fillRect(Rect(0, 0, size.width, size.height), nodeToWorld,
                      pressed_ ? overlay_style::kButtonPressed : overlay_style::kButton);
}

// May return null when the label cannot be created; callers check for that before placing it.
Label* createOverlayLabel(const std::string& text, float fontSize, float wrapWidth, Color4B color) {
    const std::string& font = FontRegistry::getInstance().getDefaultFontName();
    Label* label = wrapWidth > 0 ? Label::createWithSystemFont(text, font, fontSize, {wrapWidth, 0},
                                                               TextHAlignment::CENTER)
                                 : Label::createWithSystemFont(text, font, fontSize);
    if (label) label->setTextColor(color);
    return label;
}

}  // namespace tk::platform
