// A one-by-one touch listener that turns one finger into gestures: a tap, a long tap (its start and its
// end) and a swipe in one of four directions. A screen assigns the call-backs and registers it like any
// touch listener. Only one touch is followed at a time; a second finger is refused.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/events/EventListener.h"

enum class SwipeDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };  // Up: towards larger y

class EventListenerGesture : public tk::EventListenerTouchOneByOne {
  public:
    enum class GestureState { None = 0, LongTap = 2, Swipe = 3 };
    static constexpr float DEFAULT_LONG_TAP_SECONDS = 0.1f;
    static constexpr float DEFAULT_SWIPE_DISTANCE = 10.0f;
    // How often a held touch is checked for a long tap.
    static constexpr float CHECK_INTERVAL = 0.05f;

    static EventListenerGesture* create();
    bool init();
    ~EventListenerGesture() override;

    // A touch that ends as neither long tap nor swipe; the point is where it ended.
    std::function<void(tk::Vec2)> onTap;
    // Once, when a still touch has been held longer than the threshold; the point is where it is.
    std::function<void(tk::Vec2)> onLongTapBegan;
    // The end of a touch that became a long tap; the point is where it ended.
    std::function<void(tk::Vec2)> onLongTapEnded;
    // Once, when the finger has moved farther than the threshold along one axis; the point is where the
    // touch began.
    std::function<void(tk::Vec2, SwipeDirection)> onSwipe;

    // Values of 0 or below keep the current threshold.
    void setLongTapThreshouldSeconds(const float& seconds);
    void setSwipeThreshouldDistance(const float& distance);
    float getLongTapThresholdSeconds() const { return longTapThresholdSeconds_; }
    float getSwipeThresholdDistance() const { return swipeThresholdDistance_; }
    GestureState getGestureState() const { return state_; }

    bool checkAvailable() override;
    EventListenerGesture* clone() override;

    // The periodic long-tap check while a touch is followed.
    void _updateInTouch(float dt);

  protected:
    EventListenerGesture() = default;

  private:
    bool began(tk::Touch* touch);
    void moved(tk::Touch* touch);
    void ended(tk::Touch* touch);
    void finishTouch();
    static std::int64_t nowNanoseconds();

    float longTapThresholdSeconds_ = DEFAULT_LONG_TAP_SECONDS;
    float swipeThresholdDistance_ = DEFAULT_SWIPE_DISTANCE;
    std::int64_t touchStartNanoseconds_ = 0;
    tk::Vec2 startLocation_;
    tk::Vec2 currentLocation_;
    GestureState state_ = GestureState::None;
    bool touching_ = false;
};
