// Scroll view: container offset, drag with bounce, the glide after a release, wheel, clipping, scroll bar
// and the hand-over of touches from the widgets inside.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FocusRing.h"

namespace tk::ui {

namespace {

constexpr float STRETCH_RESISTANCE = 0.5f;  // a drag past an end moves the container half as far
// Raised to the power dt, so the glide doesn't depend on the frame rate: a speed of 1000 falls to
// about 224 after half a second and to 50 after a whole one.
constexpr float GLIDE_KEPT_PER_SECOND = 0.05f;
constexpr float BRAKE_KEPT_PER_SECOND = 1e-5f;   // gliding past an end
constexpr float SPRING_LEFT_PER_SECOND = 1e-3f;  // of the distance back to the end
// In points per second. An exponential decay never reaches zero by itself, so slower motion is cut
// off.
constexpr float STOP_SPEED = 10;
constexpr float MIN_BAR_LENGTH = 20;

}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    return autoreleaseIfInitialised(view, view->init());
}

bool ScrollView::init() {
    container_ = Node::create();
    // Called on Node because the view's own addChild puts children into the container. The bar is
    // added the same way, beside the container and above it, so it doesn't scroll with the
    // content.
    Node::addChild(container_, 0);
    bar_ = Sprite::create();
    bar_->setAnchorPoint({0, 0});
    Node::addChild(bar_, 1);
    addListeners();
    return true;
}

void ScrollView::addListeners() {
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Touches reach press, move and lift by two ways: through this listener, or through
    // interceptTouch when a widget inside took the touch and reports it.
    touches->onTouchBegan = [this](Touch* touch, Event*) {
        if (!isShownOnScreen() || !admitsTouch(touch->getLocation())) return false;
        press(touch);
        return true;
    };
    touches->onTouchMoved = [this](Touch* touch, Event*) { move(touch); };
    touches->onTouchEnded = [this](Touch* touch, Event*) { lift(touch); };
    touches->onTouchCancelled = [this](Touch* touch, Event*) { lift(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    auto* wheel = EventListenerMouse::create();
    wheel->onMouseScroll = [this](EventMouse* event) { scrollByWheel(event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel, this);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode code, Event* event) {
        if (code == KeyCode::KEY_PAGE_UP || code == KeyCode::KEY_PAGE_DOWN) scrollByPage(code, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// ---- geometry ----

void ScrollView::setDirection(ScrollDirection direction) {
    direction_ = direction;
    // Clears the offset along the former axis. Offset 0 shows the left end of a horizontal view
    // but the bottom of a vertical one, which is why the latter then jumps to its top.
    container_->setPosition(0, 0);
    if (!isHorizontal()) jumpToTop();
    layoutScrollBar();
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (!container_) return;
    // Passing the present size again refits the container to the new view: it is made at least as
    // large as the view, and the offset is brought back into range.
    setInnerContainerSize(container_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size view = getContentSize();
    // In a view 100 high, content 300 high shown from its top lies at y = -200, so its top edge is
    // at 100. When it grows to 500 it moves to 100 - 500 = -400, which is again the top.
    const float oldTop = container_->getPositionY() + container_->getContentSize().height;
    container_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    // A vertical view keeps the top of its content where it was.
    if (!isHorizontal()) container_->setPositionY(oldTop - container_->getContentSize().height);
    setOffset(std::clamp(offset(), minOffset(), 0.0f));
}

Size ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

Vec2 ScrollView::getInnerContainerPosition() const { return container_->getPosition(); }

float ScrollView::offset() const { return axis(container_->getPosition()); }

// The lowest offset at rest; the highest is 0. A view of 100 with content of 300 gives -200, and
// content that fits gives 0.
float ScrollView::minOffset() const {
    return std::min(0.0f,
                    axis(Vec2(getContentSize().width, getContentSize().height)) -
                        axis(Vec2(container_->getContentSize().width, container_->getContentSize().height)));
}

void ScrollView::setOffset(float value) {
    if (isHorizontal()) {
        // The other axis is held at 0, and the bar is laid out again so that it follows each move.
        container_->setPosition(value, 0);
    } else {
        container_->setPosition(0, value);
    }
    layoutScrollBar();
}

void ScrollView::jumpToLeft() {
    if (!isHorizontal()) return;
    // A drag or glide still going on would move the content away again after the jump, so it is
    // ended first.
    forgetTouch();
    setOffset(0);
}

void ScrollView::jumpToRight() {
    if (!isHorizontal()) return;
    forgetTouch();
    setOffset(minOffset());
}

void ScrollView::jumpToTop() {
    if (isHorizontal()) return;
    forgetTouch();
    setOffset(minOffset());
}

void ScrollView::jumpToBottom() {
    if (isHorizontal()) return;
    forgetTouch();
    setOffset(0);
}

// ---- scroll bar ----

void ScrollView::setScrollBarEnabled(bool enabled) {
    barEnabled_ = enabled;
    layoutScrollBar();
}

void ScrollView::setScrollBarWidth(float width) {
    barWidth_ = width;
    layoutScrollBar();
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& offset) {
    barCorner_ = offset;
    layoutScrollBar();
}

void ScrollView::setScrollBarColor(const Color3B& color) { bar_->setColor(color); }
void ScrollView::setScrollBarOpacity(uint8_t opacity) { bar_->setOpacity(opacity); }

void ScrollView::layoutScrollBar() {
    if (!bar_) return;
    const Size view = getContentSize();
    const float viewLength = axis(Vec2(view.width, view.height));
    const float innerLength =
        axis(Vec2(container_->getContentSize().width, container_->getContentSize().height));
    // Showing the bar only when the content is longer than the view also makes minOffset()
    // negative, so the division for `shown` below is never by zero.
    bar_->setVisible(barEnabled_ && innerLength > viewLength);
    if (!bar_->isVisible()) return;
    const float along = axis(barCorner_);
    const float track = std::max(0.0f, viewLength - 2 * along);
    // With a view of 200, content of 800 and a corner distance of 10, the track is 180 and the bar
    // 180 * 200 / 800 = 45 long. Halfway through the content it starts at 10 + 0.5 * 135 = 77.5.
    const float length = std::min(track, std::max(MIN_BAR_LENGTH, track * viewLength / innerLength));
    // The clamp keeps the bar on its track while the content is pulled past an end.
    const float shown = std::clamp(offset() / minOffset(), 0.0f, 1.0f);  // 0 at offset 0, 1 at the far end
    const float start = along + shown * (track - length);
    if (isHorizontal()) {
        bar_->setTextureRect(Rect(0, 0, length, barWidth_));
        bar_->setPosition(start, barCorner_.y);
    } else {
        bar_->setTextureRect(Rect(0, 0, barWidth_, length));
        bar_->setPosition(view.width - barCorner_.x - barWidth_, start);
    }
}

// ---- children and drawing ----

void ScrollView::addChild(Node* child) { container_->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { container_->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    container_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    container_->addChild(child, localZOrder, name);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const Size size = getContentSize();
    // The clip covers the bar as well as the content, and every push needs its pop.
    renderer.pushClip(Rect(0, 0, size.width, size.height), parentToWorld.after(getNodeToParentTransform()));
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

bool ScrollView::admitsTouch(const Vec2& worldPoint) const {
    const Vec2 p = convertToNodeSpace(worldPoint);
    // Points exactly on the edge count as inside.
    if (p.x < 0 || p.y < 0 || p.x > getContentSize().width || p.y > getContentSize().height) return false;
    const TouchInterceptor* outer = enclosing(this);
    // In nested views the point must lie in the outer ones too, so a part of this view that they
    // clip takes no touch.
    return !outer || outer->admitsTouch(worldPoint);
}

// ---- touches ----

bool ScrollView::interceptTouch(TouchPhase phase, Touch* touch) {
    // The result tells the reporting widget whether the view has the touch now. A press alone is
    // never a scroll, so BEGAN returns false.
    switch (phase) {
        case TouchPhase::BEGAN:
            press(touch);
            return false;
        case TouchPhase::MOVED:
            return move(touch);
        case TouchPhase::ENDED:
        case TouchPhase::CANCELLED: {
            // Read before lift, which clears both touch_ and dragging_.
            const bool scrolled = touch == touch_.get() && dragging_;
            lift(touch);
            return scrolled;
        }
    }
    return false;
}

void ScrollView::press(Touch* touch) {
    // Ends a running glide, so a press catches moving content. It also drops a touch tracked
    // before; that one's later moves and its end no longer match touch_ and are ignored.
    forgetTouch();
    touch_ = RefPtr<Touch>(touch);
    pressPoint_ = lastTouchPoint_ = axis(touch->getLocation());
    pressOffset_ = offset();
}

bool ScrollView::move(Touch* touch) {
    if (touch != touch_.get()) return false;
    const float point = axis(touch->getLocation());
    // Several moves can come in one frame; update turns their sum into a speed.
    movedThisFrame_ += point - lastTouchPoint_;
    lastTouchPoint_ = point;
    if (!dragging_) {
        // Until the finger has gone this far along the axis, the touch stays with the widget and
        // can still be a tap. After that, move returns true even if the finger comes back.
        if (std::abs(point - pressPoint_) < SCROLL_START_DISTANCE) return false;
        dragging_ = true;
        // Speed is measured from the start of the drag, not from what was left before it.
        velocity_ = 0;
        followScrolling();
    }
    setOffset(dragOffset(point));
    return true;
}

float ScrollView::dragOffset(float point) const {
    // With offsets from -200 to 0, a press at -20 and a finger moved by 80 want 60. The end is 0,
    // so a bouncing view goes to 30 and one without bounce stays at 0. The stretch is limited to a
    // third of the view's length.
    const float wanted = pressOffset_ + point - pressPoint_;
    const float end = std::clamp(wanted, minOffset(), 0.0f);
    if (!bounce_) return end;
    const float reach = axis(Vec2(getContentSize().width, getContentSize().height)) / 3;
    return end + std::clamp((wanted - end) * STRETCH_RESISTANCE, -reach, reach);
}

void ScrollView::lift(Touch* touch) {
    if (touch != touch_.get()) return;
    // A press that never became a drag must not throw the content. The glide still starts, so
    // content caught past its end springs back; content at rest in range stops at the next update.
    if (!dragging_) velocity_ = 0;
    touch_.reset();
    dragging_ = false;
    gliding_ = true;
    followScrolling();
}

// Drops the touch and all motion but leaves the content where it is. With touch_ empty, a finger
// still down has no effect until it presses again.
void ScrollView::forgetTouch() {
    touch_.reset();
    dragging_ = false;
    gliding_ = false;
    velocity_ = 0;
    movedThisFrame_ = 0;
    followScrolling();
}

void ScrollView::followScrolling() {
    // Updates run only while the view scrolls, so callers change their state first and then call
    // this.
    if (isScrolling())
        scheduleUpdate();
    else
        unscheduleUpdate();
}

void ScrollView::onExit() {
    // Taken out of the scene in the middle of a drag or glide, the view doesn't carry it on when
    // it comes back.
    forgetTouch();
    Node::onExit();
}

// ---- motion ----

void ScrollView::update(float dt) {
    // The speed below is divided by dt, so a frame of no length is skipped.
    if (dt <= 0) return;
    if (dragging_) {
        // Averages the old speed with this frame's. A finger held still adds 0, so 800 falls to
        // 400 and then 200, and a pause before the release gives a weak throw.
        velocity_ = 0.5f * velocity_ + 0.5f * movedThisFrame_ / dt;
        movedThisFrame_ = 0;
        return;
    }
    if (gliding_) glide(dt);
}

void ScrollView::glide(float dt) {
    float at = offset();
    const float end = std::clamp(at, minOffset(), 0.0f);
    if (at != end) {
        // Past an end: brake while still moving away, then spring back.
        if ((at - end) * velocity_ > 0) {
            // Here speed and overshoot have the same sign, so the content is still moving away.
            // The speed falls to about a third within a tenth of a second.
            velocity_ *= std::pow(BRAKE_KEPT_PER_SECOND, dt);
            at += velocity_ * dt;
            if (std::abs(velocity_) < STOP_SPEED) velocity_ = 0;
        } else {
            velocity_ = 0;
            // An overshoot of 40 shrinks to 4 in a third of a second. It would never quite reach
            // 0, so the last half point is skipped.
            at = end + (at - end) * std::pow(SPRING_LEFT_PER_SECOND, dt);
            if (std::abs(at - end) < 0.5f) at = end;
        }
    } else {
        at += velocity_ * dt;
        velocity_ *= std::pow(GLIDE_KEPT_PER_SECOND, dt);
        // Without bounce the content stops dead at the end instead of passing it.
        if (!bounce_ && at != std::clamp(at, minOffset(), 0.0f)) {
            at = std::clamp(at, minOffset(), 0.0f);
            velocity_ = 0;
        }
        if (std::abs(velocity_) < STOP_SPEED) velocity_ = 0;
    }
    setOffset(at);
    // No speed isn't enough to finish: past an end the glide goes on in later frames until the
    // spring has brought the content back.
    if (velocity_ == 0 && at == std::clamp(at, minOffset(), 0.0f)) {
        gliding_ = false;
        followScrolling();
    }
}

void ScrollView::scrollByWheel(EventMouse* event) {
    if (!isShownOnScreen() || !admitsTouch(event->getLocation())) return;
    // In a vertical view a notch up (y = 1) lowers the offset by WHEEL_STEP, towards minOffset()
    // and so the top of the content.
    const Vec2 notches = event->getScroll();
    // Wheel up shows what lies before (left or above); a sideways wheel moves a horizontal view as well.
    const float delta = isHorizontal() ? (notches.y - notches.x) * WHEEL_STEP : -notches.y * WHEEL_STEP;
    forgetTouch();
    setOffset(std::clamp(offset() + delta, minOffset(), 0.0f));
    // The wheel is used up even at an end of the content, so nothing further on scrolls in its
    // place.
    event->stopPropagation();
}

void ScrollView::scrollByPage(KeyCode code, Event* event) {
    // When the content fits there is nothing to scroll, and the key is left for other listeners.
    if (!isShownOnScreen() || !FocusRing::isInActiveScope(this) || minOffset() >= 0) return;
    // Page Up shows what lies before (above, or to the left), most of a view at a time.
    const Size view = getContentSize();
    const float page = 0.8f * (isHorizontal() ? view.width : view.height);
    // Page Up raises the offset towards 0 in a horizontal view but lowers it towards minOffset()
    // in a vertical one; Page Down does the reverse. A view 200 long moves by 160, so a fifth of
    // it stays in sight.
    const float delta = (code == KeyCode::KEY_PAGE_UP) == isHorizontal() ? page : -page;
    forgetTouch();
    setOffset(std::clamp(offset() + delta, minOffset(), 0.0f));
    event->stopPropagation();
}

}  // namespace tk::ui
