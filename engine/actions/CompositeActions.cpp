// Sequence, Spawn, Repeat and RepeatForever. Members are driven by time in seconds from the start of the
// composite so that a member due at a step boundary runs on that step. A member's call-back may stop the
// whole composite (removing the target, say): every loop checks for that before going on.
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scheduler/Scheduler.h"

namespace tk {

namespace {
// Composites pass time down to their members. Sequence, Spawn and Repeat turn their progress back
// into seconds since the start, and from that start, update and stop each member with a fraction
// of its own duration. RepeatForever has no length to take a fraction of, so it overrides step()
// and hands dt straight to its inner interval. Stopping a composite stops its running members and
// clears target_, which is how an update further up the call stack learns that it must leave.
constexpr double EPS = Scheduler::TIME_EPSILON;

using Members = std::vector<RefPtr<FiniteTimeAction>>;

Members retainedMembers(const std::vector<FiniteTimeAction*>& actions) {
    Members members;
    // Null entries are dropped here, so the loops over members need no check for them.
    for (FiniteTimeAction* action : actions)
        if (action) members.emplace_back(action);
    return members;
}

std::vector<FiniteTimeAction*> clonedMembers(const Members& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions) copies.push_back(action->clone());
    return copies;
}

// Reverses of all members (in the given order); empty when one of them has no reverse.
std::vector<FiniteTimeAction*> reversedMembers(const Members& actions) {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : actions) {
        FiniteTimeAction* r = action->reverse();
        if (!r) return {};
        reversed.push_back(r);
    }
    return reversed;
}
}  // namespace

// --- Sequence ---

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = retainedMembers(actions);
    double total = 0;
    for (const auto& action : actions_) {
        // Durations of 0.5, 0 and 1 give starts of 0, 0.5 and 0.5 and a total of 1.5. They are
        // read once, here, so a member's duration must not change afterwards.
        starts_.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    // Marks the sequence as over, so a second stop() reaches no member.
    current_ = actions_.size();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    double now = static_cast<double>(t) * getDuration();
    // One update may pass through several members. With durations of 0.5, 0 and 1 and now at 0.6,
    // the first two each get update(1) and stop(), then the third starts and gets 0.1.
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        double start = starts_[current_];
        if (!currentStarted_) {
            if (now < start - EPS) return;
            currentStarted_ = true;
            action->startWithTarget(target_);
            if (!target_) return;
        }
        double duration = action->getDuration();
        // At t = 1 the time is not compared, so rounding in the float total cannot leave the last
        // member unfinished. A member of zero length fails the test as well, which keeps the
        // division below from dividing by zero.
        if (t < 1 && now < start + duration - EPS) {
            action->update(static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0)));
            return;
        }
        action->update(1);
        // The composite's stop() has already stopped this member, so it must not be stopped again
        // below.
        if (!target_) return;
        action->stop();
        currentStarted_ = false;
        ++current_;
    }
}

double Sequence::quietFrom(double local) const {
    for (size_t i = 0; i < actions_.size(); ++i) {
        const double end = starts_[i] + actions_[i]->getDuration();
        // Skips members that are over, except the last, for which the time left then comes out as
        // 0.
        if (local >= end - EPS && i + 1 < actions_.size()) continue;
        // Quiet no longer than this member lasts: the next one may act as it starts.
        return std::min(actions_[i]->quietFrom(local - starts_[i]), std::max(0.0, end - local));
    }
    return 0;
}

Sequence* Sequence::clone() const { return createWithVector(clonedMembers(actions_)); }

Sequence* Sequence::reverse() const {
    // Both the order and the members are reversed: A then B becomes the reverse of B, then the
    // reverse of A.
    const Members members(actions_.rbegin(), actions_.rend());
    std::vector<FiniteTimeAction*> reversed = reversedMembers(members);
    // reversedMembers() returns an empty list when a member has no reverse, so differing sizes
    // mean null. A sequence without members passes the check.
    return reversed.size() == actions_.size() ? createWithVector(reversed) : nullptr;
}

// --- Spawn ---

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = retainedMembers(actions);
    float longest = 0;
    for (const auto& action : actions_) longest = std::max(longest, action->getDuration());
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (const auto& action : actions_) {
        if (!target_) return;
        action->startWithTarget(target_);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) {
            // Set before the call, so that a nested stop() passes over this member.
            finished_[i] = true;
            actions_[i]->stop();
        }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double now = static_cast<double>(t) * getDuration();
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        double duration = action->getDuration();
        // With members of 0.5 and 2 seconds and t = 0.5, now is 1: the first gets its final
        // update(1), the second 0.5.
        if (t < 1 && now < duration - EPS) {
            action->update(static_cast<float>(now / duration));
            continue;
        }
        action->update(1);
        if (!target_) return;
        // Has to precede stop(): if that call stops the whole spawn, this member is not stopped
        // twice.
        finished_[i] = true;
        action->stop();
    }
}

double Spawn::quietFrom(double local) const {
    double quiet = std::numeric_limits<double>::infinity();
    for (const auto& action : actions_)
        if (local < action->getDuration() - EPS) quiet = std::min(quiet, action->quietFrom(local));
    // Infinity means that no member is still running; 0 then lets the next step come at once.
    return quiet == std::numeric_limits<double>::infinity() ? 0 : quiet;
}

Spawn* Spawn::clone() const { return createWithVector(clonedMembers(actions_)); }

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed = reversedMembers(actions_);
    return reversed.size() == actions_.size() ? createWithVector(reversed) : nullptr;
}

// --- Repeat ---

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = RefPtr<FiniteTimeAction>(action);
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With zero repeats the inner action is not started, and stop() leaves it alone as well.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    completed_ = times_;
    ActionInterval::stop();
}

double Repeat::quietFrom(double local) const {
    const double each = inner_->getDuration();
    if (each <= EPS) return 0;
    // Start of the current round: with rounds of 0.5 and local at 1.2 it is 1.0, so the inner
    // action is asked from 0.2 and the answer is capped at the remaining 0.3.
    const double round = std::floor(local / each) * each;
    return std::min(inner_->quietFrom(local - round), round + each - local);
}

void Repeat::update(float t) {
    double now = static_cast<double>(t) * getDuration();
    double each = inner_->getDuration();
    // Catches up on whole rounds in one update. With rounds of 0.4, three repeats and now at 0.9,
    // two rounds end with update(1) and the third gets 0.25.
    while (target_ && completed_ < times_) {
        double start = completed_ * each;
        if (t < 1 && now < start + each - EPS) {
            inner_->update(static_cast<float>(std::clamp((now - start) / each, 0.0, 1.0)));
            return;
        }
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        ++completed_;
        // If the inner stop() ended the composite, completed_ is already past times_ and nothing
        // is restarted.
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = inner_->reverse();
    return reversed ? create(reversed, times_) : nullptr;
}

// --- RepeatForever ---

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = RefPtr<ActionInterval>(action);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // A cleared target means the inner action was already stopped.
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // Carry the time past the end of one round into the next, round after round.
    while (target_ && inner_->isDone()) {
        // Must be read before the restart, which sets the elapsed time to zero. A round of 0.5 at
        // 0.48, stepped by 0.1, carries 0.08 over.
        double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // An inner action of zero length is done again at once, so without this return the loop
        // would not end; it gets one round per step.
        if (inner_->getDuration() <= 0 || over <= EPS) return;
        inner_->step(static_cast<float>(over));
    }
}

double RepeatForever::quietFor() const {
    // Capped at the end of the round, since the next round may act as it starts.
    return std::min(inner_->quietFor(), std::max(0.0, inner_->getDuration() - inner_->getElapsed()));
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? create(reversed) : nullptr;
}

}  // namespace tk
