// Text field: focus by tap, typing, erasing by code point, and the caret.
#include "platform/overlays/TextField.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "platform/overlays/OverlayWidgets.h"

namespace tk::platform {

namespace {
constexpr float kPadding = 14;
constexpr Color4B kFieldFill{22, 26, 36, 255};
constexpr Color4B kFocusEdge{120, 170, 255, 255};
const char* const kDot = "\u2022";

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

TextField* TextField::create(Size size, bool masked, std::size_t maxBytes) {
    auto* field = new TextField();
    return autoreleaseIfInitialised(field, field->init(size, masked, maxBytes));
}

bool TextField::init(Size size, bool masked, std::size_t maxBytes) {
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    masked_ = masked;
    maxBytes_ = maxBytes;
    shown_ = createOverlayLabel("", 28);
    if (!shown_) return false;
    shown_->setAnchorPoint({0, 0.5f});
    shown_->setPosition(kPadding, size.height / 2);
    addChild(shown_);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* touch, Event*) {
        const Vec2 local = convertToNodeSpace(touch->getLocation());
        const Size& box = getContentSize();
        return local.x >= 0 && local.y >= 0 && local.x <= box.width && local.y <= box.height;
    };
    touches->onTouchEnded = [this](Touch*, Event*) {
        if (onTapped) onTapped();
        setFocus(true);
    };
    touches->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    auto* keys = EventListenerKeyboard::create();
    keys->onTextInput = [this](const std::string& utf8, Event* event) {
        if (!focused_) return;
        type(utf8);
        event->stopPropagation();
    };
    keys->onKeyPressed = [this](KeyCode code, Event* event) {
        if (!focused_) return;
        if (code == KeyCode::KEY_BACKSPACE) {
            eraseLast();
        } else if (code == KeyCode::KEY_ENTER && onSubmit) {
            auto submit = onSubmit;  // may remove the field
            submit();
        } else if (code == KeyCode::KEY_TAB && onNext) {
            auto next = onNext;
            next();
        } else {
            return;
        }
        event->stopPropagation();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    refresh();
    return true;
}

void TextField::onExit() {
    setFocus(false);
    Node::onExit();
}

void TextField::setText(const std::string& text) {
    // Cut before the character that would not fit whole.
    std::size_t cut = std::min(text.size(), maxBytes_);
    while (cut < text.size() && cut > 0 && isContinuationByte(text[cut])) --cut;
    text_ = text.substr(0, cut);
    refresh();
}

void TextField::setFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    Director::getInstance()->setTextInputActive(focused);
    refresh();
}

void TextField::type(const std::string& utf8) {
    for (char c : utf8)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return;  // control characters are not text
    if (text_.size() + utf8.size() > maxBytes_) return;
    text_ += utf8;
    refresh();
}

void TextField::eraseLast() {
    while (!text_.empty() && isContinuationByte(text_.back())) text_.pop_back();
    if (!text_.empty()) text_.pop_back();
    refresh();
}

void TextField::refresh() {
    std::string shown;
    if (masked_) {
        for (char c : text_)
            if (!isContinuationByte(c)) shown += kDot;
    } else {
        shown = text_;
    }
    shown_->setString(focused_ ? shown + "|" : shown);
}

void TextField::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    renderer.fillRect(Rect(0, 0, size.width, size.height), nodeToWorld,
                      focused_ ? kFocusEdge : overlay_style::kPanelEdge);
    renderer.fillRect(Rect(2, 2, size.width - 4, size.height - 4), nodeToWorld, kFieldFill);
}

}  // namespace tk::platform
