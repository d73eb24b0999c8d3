// The modal window: veil, tiled background, pop-in child layer, window rectangle with frame strips and an
// optional close button, tap-outside-to-close and the one-time close.
#include "Modal.h"

#include <algorithm>

#include "AudioManager.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"

namespace {
// Builds a window in layers: the veil takes the input, and everything the caller sees and adds
// hangs on childLayer, so one scale action animates all of it. The rectangle and the close button
// are found again by name and tag, not through members. createWindow has to come before setTitle,
// which measures the rectangle. closeOkFlg starts true and drops once in close; taps, button
// callbacks and the back key all check it. childLayer turns null partway through closing, while
// the veil is still there.
const char* kWindowName = "win";
const tk::Color3B kTitleColor{255, 251, 205};
constexpr float kCaptionGap = 8;  // between a wide button's icon and its caption, and at its right edge

// A centred caption that would run into the icon at the button's left moves right of it (a long one, as
// in Japanese), and shrinks when even the room beside the icon is too narrow.
void fitCaptionBesideIcon(tk::Label* caption, tk::Sprite* icon, const tk::Size& button) {
    const float iconEdge = icon->getPositionX() + icon->getContentSize().width * 0.5f;
    const float width = caption->getContentSize().width;
    // Compares the centred caption's left edge with the icon's right edge. On a button 400 wide
    // with a 60 wide icon at x 50, the icon ends at 80; a caption 300 wide would start at 50, so
    // it has to move.
    if (button.width * 0.5f - width * 0.5f >= iconEdge) return;
    const float iconRight = iconEdge + kCaptionGap;
    const float room = button.width - kCaptionGap - iconRight;
    // Continuing with that button, the room runs from 88 to 392, which is 304. A caption 300 wide
    // keeps its size and is centred at 238; one 380 wide is scaled to 0.8 and centred at 240.
    if (width > room && width > 0) caption->setScale(room / width);
    const float shown = std::min(width, room);
    caption->setPositionX(iconRight + shown * 0.5f);
}
}  // namespace

bool Modal::init() {
    if (!tk::LayerColor::initWithColor(tk::Color4B(70, 70, 70, 200))) return false;

    auto* listener = tk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming every touch is what makes swallowing work and brings the matching onTouchEnded,
    // where a tap outside is judged.
    listener->onTouchBegan = [](tk::Touch*, tk::Event*) { return true; };
    listener->onTouchEnded = [this](tk::Touch* touch, tk::Event*) {
        closeOnTapOutside(touch->getLocation());
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // The wheel does not scroll what the window covers either.
    auto* wheel = tk::EventListenerMouse::create();
    wheel->onMouseScroll = [](tk::EventMouse* event) { event->stopPropagation(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel, this);

    addBackground();
    addChildLayer(true);
    tk::FocusRing::attachTo(this);  // Tab / Enter among the window's buttons
    return true;
}

void Modal::addBackground() {
    auto* director = tk::Director::getInstance();
    tk::Vec2 origin = director->getVisibleOrigin();
    tk::Size visible = director->getVisibleSize();
    auto texture = tk::TextureCache::getInstance().addImage("images/window_bg2.png");
    // Without the picture the window still opens, over the plain veil.
    if (!texture) return;
    texture->setRepeat(true);
    auto* background = tk::Sprite::createWithTexture(texture);
    // The rectangle is larger than the visible area by the origin's margin on both sides, and the
    // repeat setting tiles the picture across it. With origin (0, 40) and a visible size of 640 by
    // 1000 it measures 640 by 1080, centred at (320, 540).
    background->setTextureRect(tk::Rect(0, 0, 2 * origin.x + visible.width, 2 * origin.y + visible.height));
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(background, 0);
}

// The pop-in takes 0.15 s and runs on childLayer, where isSettled looks for it.
void Modal::addChildLayer(bool popIn) {
    childLayer = tk::Layer::create();
    addChild(childLayer);
    if (!popIn) return;
    childLayer->setScale(0.5f);
    childLayer->runAction(
        tk::Sequence::create(tk::ScaleTo::create(0.05f, 1.1f), tk::ScaleTo::create(0.1f, 1.0f)));
}

// The rectangle, title and close button go with the old layer, so createWindow must be called
// again before setTitle or a tap outside can find a window.
void Modal::initLayer() {
    if (childLayer) childLayer->removeFromParent();
    addChildLayer(false);
}

void Modal::createWindow(const tk::Size& size, bool closeButton) {
    auto* director = tk::Director::getInstance();
    tk::Vec2 origin = director->getVisibleOrigin();
    tk::Size visible = director->getVisibleSize();
    createWindow(size, tk::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2), closeButton);
}

void Modal::createWindow(const tk::Size& size, const tk::Vec2& position, bool closeButton) {
    auto* window = tk::Sprite::create();
    window->setTextureRect(tk::Rect(0, 0, size.width, size.height));
    window->setColor(windowColor);
    // Clamped before the cast, because a value such as 300 would otherwise wrap to 44.
    window->setOpacity(static_cast<uint8_t>(std::clamp(windowOpacity, 0, 255)));
    window->setName(kWindowName);
    window->setPosition(position);
    childLayer->addChild(window);

    for (float dy : {size.height * 0.5f - 10, -size.height * 0.5f + 10}) {
        if (auto* strip = tk::Sprite::createWithSpriteFrameName("window_waku.png")) {
            strip->setPosition(position.x, position.y + dy);
            childLayer->addChild(strip);
        }
    }

    if (!closeButton) {
        // Without a close button a tap outside does not close either, so the caller must provide
        // the way out. To allow such taps, call setTapClose(true) after this.
        setTapClose(false);
        return;
    }
    auto* normal = tk::Sprite::createWithSpriteFrameName("window_x.png");
    auto* selected = tk::Sprite::createWithSpriteFrameName("window_x.png");
    if (!normal || !selected) return;
    auto* item = tk::MenuItemSprite::create(normal, selected, [this](tk::Ref*) { close(true); });
    float visibleWidth = tk::Director::getInstance()->getVisibleSize().width;
    // The x follows the visible width, not the window's: with 640 visible and the window centred
    // at 320 the button lies at 570, 70 short of the right edge. Vertically it rests on the
    // window's top edge.
    item->setPosition(visibleWidth * 0.5f + position.x - 70,
                      position.y + size.height * 0.5f + item->getContentSize().height * 0.5f);
    // The button stays tiny until the 0.15 s pop-in is over, then grows. This action runs on the
    // item and not on childLayer, so isSettled does not wait for it.
    item->setScale(0.1f);
    item->runAction(tk::Sequence::create(tk::DelayTime::create(0.2f), tk::ScaleTo::create(0.1f, 1.1f),
                                         tk::ScaleTo::create(0.1f, 1.0f)));
    auto* menu = tk::Menu::create(item);
    menu->setPosition(0, 0);
    // The same number serves as drawing order, keeping the button above the contents, and as the
    // tag by which setVisibleCloseBtn and hasCloseButton find it.
    childLayer->addChild(menu, CLOSE_BUTTON_TAG, CLOSE_BUTTON_TAG);
}

// Places the label 30 above the rectangle's top edge: a window 600 high centred at y 500 gives
// 830. Each call adds another label and leaves earlier ones in place.
tk::Label* Modal::setTitle(const std::string& text) {
    auto* window = childLayer->getChildByName(kWindowName);
    if (!window) return nullptr;
    auto* title = TranslateManager::getInstance()->getLabel(text, 40, kTitleColor);
    if (!title) return nullptr;
    title->setPosition(window->getPositionX(),
                       window->getPositionY() + window->getContentSize().height * 0.5f + 30);
    childLayer->addChild(title);
    return title;
}

// Hiding the button also stops the back key from closing the window, since hasCloseButton asks for
// a visible one.
void Modal::setVisibleCloseBtn(bool visible) {
    if (auto* button = childLayer->getChildByTag(CLOSE_BUTTON_TAG)) button->setVisible(visible);
}

Modal::OpenWindows Modal::openOn(tk::Node* parent) {
    OpenWindows open;
    for (tk::Node* child : parent->getChildren()) {
        auto* window = dynamic_cast<Modal*>(child);
        if (!window) continue;
        open.any = true;
        // Later children overwrite earlier ones, so the last closable window wins. One that is
        // already closing counts for `any` but not for `top`.
        if (window->getCloseOkFlg()) open.top = window;
    }
    return open;
}

// The key counts as used whenever a window is there, even if nothing closes, for example during
// the pop-in.
bool Modal::backKeyOn(tk::Node* parent) {
    const OpenWindows open = openOn(parent);
    if (open.top && open.top->hasCloseButton() && open.top->isSettled()) open.top->close(true);
    return open.any;
}

bool Modal::hasCloseButton() const {
    const tk::Node* button = childLayer ? childLayer->getChildByTag(CLOSE_BUTTON_TAG) : nullptr;
    return button && button->isVisible();
}

bool Modal::isSettled() const {
    return closeOkFlg && getNumberOfRunningActions() == 0 &&
           (!childLayer || childLayer->getNumberOfRunningActions() == 0);
}

void Modal::closeOnTapOutside(const tk::Vec2& location) {
    // This check comes first because childLayer may already be null once closing has begun.
    if (!closeOkFlg || !tapClose) return;
    auto* window = childLayer->getChildByName(kWindowName);
    // The bounding box is in childLayer's coordinates, so the touch is converted to them before
    // the test.
    if (window && !window->getBoundingBox().containsPoint(childLayer->convertToNodeSpace(location))) {
        close(true);
    }
}

void Modal::close(bool runCallback) {
    if (!closeOkFlg) return;
    if (closeSE) AudioManager::getInstance()->playSE("se/click.mp3");
    // Lowered before the callback runs, so a callback that calls close again returns at once.
    closeOkFlg = false;
    // The contents are still in place here, so the callback can read them.
    if (runCallback && closeCallback) closeCallback();
    // The contents go before the veil: from then on the window has no child layer to hand out.
    childLayer->runAction(tk::Sequence::create(
        tk::ScaleTo::create(0.05f, 1.0f, 0.5f), tk::ScaleTo::create(0.05f, 0.5f, 0.5f),
        tk::CallFunc::create([this] { childLayer = nullptr; }), tk::RemoveSelf::create()));
    // The squash takes 0.1 s and the veil goes at 0.3 s, so touches stay blocked until after the
    // contents are gone.
    runAction(tk::Sequence::create(tk::DelayTime::create(0.3f), tk::RemoveSelf::create()));
}

tk::ui::Button* Modal::addWideButton(tk::Label* caption, const tk::Vec2& position, const std::string& icon,
                                     const std::function<void()>& onTap, const tk::Color3B& tint) {
    using tk::ui::Button;
    auto* button = Button::create("window_button_l.png", "", "", tk::ui::TextureResType::PLIST);
    if (!button) return nullptr;
    button->setPosition(position);
    for (tk::Sprite* image : {button->getRendererNormal(), button->getRendererClicked()}) {
        if (image) image->setColor(tint);
    }
    const tk::Size size = button->getContentSize();
    if (caption) {
        // fitCaptionBesideIcon reckons from the caption's centre, so the anchor has to be in the
        // middle.
        caption->setAnchorPoint({0.5f, 0.5f});
        caption->setPosition(size.width * 0.5f, size.height * 0.5f);
        button->addChild(caption);
    }
    if (!icon.empty()) {
        // A missing frame leaves the button without an icon and the caption centred.
        if (tk::Sprite* iconSprite = tk::Sprite::createWithSpriteFrameName(icon)) {
            iconSprite->setPosition(50, size.height * 0.5f);
            button->addChild(iconSprite);
            if (caption) fitCaptionBesideIcon(caption, iconSprite, size);
        }
    }
    button->addClickEventListener([this, onTap](tk::Ref*) {
        // The button stays on screen during the squash, so the flag is read at the tap and not
        // when the button is built.
        if (getCloseOkFlg()) onTap();
    });
    childLayer->addChild(button);
    return button;
}
