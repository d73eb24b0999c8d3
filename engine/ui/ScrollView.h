// A view onto an inner container larger than itself, scrolled horizontally or vertically by a drag, the
// mouse wheel or Page Up / Page Down (in the topmost window): children go into the container and are clipped
// to the view; a drag past an end stretches with resistance and springs back (bounce) or stops at the end; a
// released drag glides on and slows down; a scroll bar shows the part in view. A press on a button inside
// becomes a scroll once it has moved a few points along the scrolling axis, and the button lets go without
// acting.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInterceptor.h"
#include "engine/scene/Node.h"

namespace tk {

class Sprite;

namespace ui {

enum class ScrollDirection { HORIZONTAL, VERTICAL };

class ScrollView : public Node, public TouchInterceptor {
  public:
    // Movement along the axis after which a press is a scroll.
    static constexpr float SCROLL_START_DISTANCE = 8;
    // Points a wheel notch scrolls.
    static constexpr float WHEEL_STEP = 60;

    static ScrollView* create();
    bool init() override;

    void setDirection(ScrollDirection direction);
    ScrollDirection getDirection() const { return direction_; }
    // The view's own size; the container is never smaller than it.
    void setContentSize(const Size& size) override;
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return container_; }
    // Where the container's bottom-left corner stands in the view: (0, 0) shows its left (horizontal) or
    // bottom (vertical) end; the other end is shown at view size - container size.
    Vec2 getInnerContainerPosition() const;

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool enabled);
    void setScrollBarWidth(float width);
    // Distance of the bar from the view's edge (x for a vertical view's right edge, y for a horizontal
    // view's bottom edge) and from the ends of its track.
    void setScrollBarPositionFromCorner(const Vec2& offset);
    void setScrollBarColor(const Color3B& color);
    void setScrollBarOpacity(uint8_t opacity);
    Sprite* getScrollBar() const { return bar_; }

    // Show an end of the container at once, without animation.
    void jumpToLeft();
    void jumpToRight();
    void jumpToTop();
    void jumpToBottom();
    // Whether a drag or the glide after one is moving the container.
    bool isScrolling() const { return dragging_ || gliding_; }

    // Children are added to the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void update(float dt) override;
    void onExit() override;

    bool admitsTouch(const Vec2& worldPoint) const override;
    bool interceptTouch(TouchPhase phase, Touch* touch) override;

  protected:
    ScrollView() = default;

  private:
    bool isHorizontal() const { return direction_ == ScrollDirection::HORIZONTAL; }
    float axis(const Vec2& v) const { return isHorizontal() ? v.x : v.y; }
    // The container's offset along the axis and its allowed range [minOffset, 0].
    float offset() const;
    float minOffset() const;
    void setOffset(float value);
    // The offset a drag to `point` (along the axis) asks for: stretched past an end with bounce, else held.
    float dragOffset(float point) const;
    // One frame of the glide after a drag: slowing down, braking and springing back past an end.
    void glide(float dt);
    void addListeners();
    void scrollByWheel(EventMouse* event);
    void scrollByPage(KeyCode code, Event* event);

    void press(Touch* touch);
    // True when the touch is (now) a scroll.
    bool move(Touch* touch);
    void lift(Touch* touch);
    void forgetTouch();
    // The per-frame update runs only while scrolling, so a resting view lets the window loop sleep.
    void followScrolling();
    void layoutScrollBar();

    ScrollDirection direction_ = ScrollDirection::HORIZONTAL;
    Node* container_ = nullptr;
    Sprite* bar_ = nullptr;
    bool barEnabled_ = true;
    float barWidth_ = 4;
    Vec2 barCorner_{4, 4};
    bool bounce_ = false;

    RefPtr<Touch> touch_;  // the touch being followed
    bool dragging_ = false;
    float pressPoint_ = 0;   // touch position along the axis at the press
    float pressOffset_ = 0;  // container offset at the press
    float lastTouchPoint_ = 0;
    float movedThisFrame_ = 0;
    float velocity_ = 0;  // points per second along the axis
    bool gliding_ = false;
};

}  // namespace ui
}  // namespace tk
