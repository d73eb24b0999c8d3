// Easing curves applied to an inner interval action.
#include "engine/actions/EaseActions.h"

#include <cmath>
#include <numbers>

namespace tk {

// Plays an inner interval action with its progress bent by a curve: update sends t through the
// virtual ease and gives the result to the inner action, which is started and stopped along with
// the wrapper. The duration is taken from the inner action, and init fails when that is null.
bool ActionEase::init(ActionInterval* inner) {
    if (!inner) return false;
    inner_ = RefPtr<ActionInterval>(inner);
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

bool EaseRateAction::init(ActionInterval* inner, float rate) {
    rate_ = rate;
    return ActionEase::init(inner);
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }

// A rate of 0 would divide by zero, so progress then passes unchanged. With rate 2, t = 0.25 gives
// 0.5.
float EaseOut::ease(float t) const { return rate_ != 0 ? std::pow(t, 1 / rate_) : t; }
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }

float EaseBackOut::ease(float t) const {
    constexpr float overshoot = 1.70158f;
    // u runs from -1 to 0, which makes the result 0 at t = 0 and 1 at t = 1. At t = 0.5 it is
    // about 1.088, so the inner action must accept progress above 1.
    float u = t - 1;
    return u * u * ((overshoot + 1) * u + overshoot) + 1;
}
EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }

float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1); }
EaseSineInOut* EaseSineInOut::clone() const { return create(inner_->clone()); }

}  // namespace tk
