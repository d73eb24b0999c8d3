// Stepping of the action bases; elapsed time is kept in double so that chained durations land exactly.
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/scheduler/Scheduler.h"

namespace tk {

// Turns frame times into progress: an interval adds dt to its elapsed time and passes update() a
// fraction clamped to 0 to 1, an instant passes 1, and startWithTarget() clears what an earlier
// run left, so that an action can be started again.
void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

bool ActionInterval::isDone() const { return elapsed_ >= duration_ - Scheduler::TIME_EPSILON; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    }
    elapsed_ += dt;
    double t = duration_ > 0 ? elapsed_ / duration_ : 1.0;
    // The same tolerance as in isDone(), so the step that finishes the action also delivers
    // exactly 1.
    if (elapsed_ >= duration_ - Scheduler::TIME_EPSILON) t = 1.0;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    update(1);
    done_ = true;
}

}  // namespace tk
