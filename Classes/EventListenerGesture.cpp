// Gesture recognition on the engine clock: the hold time is the scheduler's elapsed time, so a stepped
// clock steps it too.
#include "EventListenerGesture.h"

#include <cmath>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace {
// Together with the listener's pointer this key identifies the hold timer, so scheduling and
// unscheduling must both use it.
constexpr const char* kUpdateKey = "EventListenerGesture::_updateInTouch";
tk::Scheduler* scheduler() { return tk::Director::getInstance()->getScheduler(); }
}  // namespace

EventListenerGesture* EventListenerGesture::create() {
    auto* listener = new EventListenerGesture();
    return tk::autoreleaseIfInitialised(listener, listener->init());
}

bool EventListenerGesture::init() {
    if (!EventListenerTouchOneByOne::init()) return false;
    // The inherited touch callbacks drive the recogniser itself; replacing one from outside cuts
    // off that step. Users of the class set onTap, onSwipe and the long tap callbacks instead.
    onTouchBegan = [this](tk::Touch* touch, tk::Event*) { return began(touch); };
    onTouchMoved = [this](tk::Touch* touch, tk::Event*) { moved(touch); };
    onTouchEnded = [this](tk::Touch* touch, tk::Event*) { ended(touch); };
    onTouchCancelled = [this](tk::Touch*, tk::Event*) { finishTouch(); };
    return true;
}

// Nothing may run on a freed listener, even when it went away in the middle of a touch.
EventListenerGesture::~EventListenerGesture() { scheduler()->unschedule(kUpdateKey, this); }

void EventListenerGesture::setLongTapThreshouldSeconds(const float& seconds) {
    // Zero and negative values are ignored and the earlier threshold stays.
    if (seconds > 0) longTapThresholdSeconds_ = seconds;
}

void EventListenerGesture::setSwipeThreshouldDistance(const float& distance) {
    if (distance > 0) swipeThresholdDistance_ = distance;
}

bool EventListenerGesture::checkAvailable() { return static_cast<bool>(onTouchBegan); }

EventListenerGesture* EventListenerGesture::clone() {
    // A fresh listener is created so that its touch callbacks capture the copy and not this
    // object. Only the gesture callbacks and thresholds carry over, never a touch in progress.
    EventListenerGesture* copy = create();
    if (!copy) return nullptr;
    copy->onTap = onTap;
    copy->onLongTapBegan = onLongTapBegan;
    copy->onLongTapEnded = onLongTapEnded;
    copy->onSwipe = onSwipe;
    copy->longTapThresholdSeconds_ = longTapThresholdSeconds_;
    copy->swipeThresholdDistance_ = swipeThresholdDistance_;
    return copy;
}

std::int64_t EventListenerGesture::nowNanoseconds() {
    return static_cast<std::int64_t>(std::llround(scheduler()->getElapsedTime() * 1e9));
}

bool EventListenerGesture::began(tk::Touch* touch) {
    // One touch is followed at a time: a second finger is refused until finishTouch clears the
    // flag.
    if (touching_) return false;
    touching_ = true;
    touchStartNanoseconds_ = nowNanoseconds();
    startLocation_ = currentLocation_ = touch->getLocation();
    // A finger held still sends no move events, so a repeating timer has to detect the long tap.
    scheduler()->schedule([this](float dt) { _updateInTouch(dt); }, this, CHECK_INTERVAL,
                          tk::Scheduler::REPEAT_FOREVER, 0, false, kUpdateKey);
    return true;
}

void EventListenerGesture::moved(tk::Touch* touch) {
    // The first gesture recognised settles the touch: after a swipe or long tap, further moves are
    // ignored and currentLocation_ stays put.
    if (state_ != GestureState::None) return;
    currentLocation_ = touch->getLocation();
    const float dx = currentLocation_.x - startLocation_.x;
    const float dy = currentLocation_.y - startLocation_.y;
    // The cast drops the fraction, so with a threshold of 20 a move of 20.9 counts as 20 and is no
    // swipe yet; 21 is.
    const long ax = std::labs(static_cast<long>(dx));
    const long ay = std::labs(static_cast<long>(dy));
    // Ties count as horizontal.
    const bool horizontal = ax >= ay;
    // Only the longer axis is measured, not the diagonal: a move of (30, -40) has distance 40 and
    // direction Down.
    const long distance = horizontal ? ax : ay;
    const SwipeDirection direction = horizontal ? (dx >= 0 ? SwipeDirection::Right : SwipeDirection::Left)
                                                : (dy >= 0 ? SwipeDirection::Up : SwipeDirection::Down);
    if (static_cast<float>(distance) <= swipeThresholdDistance_) return;
    state_ = GestureState::Swipe;
    if (onSwipe) onSwipe(startLocation_, direction);
}

void EventListenerGesture::_updateInTouch(float) {
    // A listener taken off the dispatcher mid-touch hears no end of it: it stops here instead.
    if (!isRegistered()) {
        finishTouch();
        return;
    }
    // Once a gesture is settled the timer has no more work; after a long tap it stops here on the
    // next tick.
    if (state_ != GestureState::None) {
        scheduler()->unschedule(kUpdateKey, this);
        return;
    }
    const double elapsed = static_cast<double>(nowNanoseconds() - touchStartNanoseconds_) / 1e9;
    // The hold must exceed the threshold, so the long tap begins at the first tick past it.
    if (elapsed <= longTapThresholdSeconds_) return;
    state_ = GestureState::LongTap;
    if (onLongTapBegan) onLongTapBegan(currentLocation_);
}

void EventListenerGesture::ended(tk::Touch* touch) {
    // State None at the end means neither swipe nor long tap occurred, hence a tap. A swipe was
    // already reported while moving and adds nothing here. Both tests need the state that
    // finishTouch then resets.
    if (state_ == GestureState::None && onTap) onTap(touch->getLocation());
    if (state_ == GestureState::LongTap && onLongTapEnded) onLongTapEnded(touch->getLocation());
    finishTouch();
}

void EventListenerGesture::finishTouch() {
    // Shared by end, cancel and removal from the dispatcher. It calls no gesture callback, so a
    // cancelled touch is never reported as a tap.
    scheduler()->unschedule(kUpdateKey, this);
    state_ = GestureState::None;
    touching_ = false;
}
