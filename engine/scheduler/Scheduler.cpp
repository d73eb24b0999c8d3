// The stepped engine clock: per-frame updates, interval and one-shot timers, pausing by target.
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace tk {

// Advances a scaled clock and fires call-backs from it: first the per-frame ones by priority, then
// the timers that have come due, in order of time. Call-backs may add and remove timers freely,
// because during an update removal only clears alive and new timers are marked fresh, to be left
// alone until the next update. Dead entries are erased once the outermost update ends. Pausing
// works per target, by noting when it began and shifting the target's timers on resume.
Scheduler::~Scheduler() = default;

void Scheduler::update(float dt) {
    // Counts depth instead of using a flag, since a call-back may call update again and only the
    // outermost call may erase timers.
    ++updateDepth_;
    now_ += static_cast<double>(dt) * timeScale_;
    for (auto& timer : timers_) timer->fresh = false;
    runPerFrame(static_cast<float>(dt * timeScale_));
    runDueTimers();
    --updateDepth_;
    if (updateDepth_ == 0) compact();
}

void Scheduler::runPerFrame(float dt) {
    // The raw pointers stay valid through the loop: timers live on the heap, and nothing is erased
    // while an update runs.
    std::vector<Timer*> frame;
    for (auto& timer : timers_)
        if (timer->perFrame) frame.push_back(timer.get());
    // The stable sort keeps timers of equal priority in the order they were scheduled.
    std::stable_sort(frame.begin(), frame.end(),
                     [](const Timer* a, const Timer* b) { return a->priority < b->priority; });
    for (Timer* timer : frame) {
        // Tested right before each firing, because an earlier call-back in this frame may have
        // removed the timer or paused its target.
        if (!timer->alive || timer->fresh || isTargetPaused(timer->target)) continue;
        fire(*timer, dt);
    }
}

int Scheduler::nextDueTimer() const {
    int best = -1;
    for (size_t i = 0; i < timers_.size(); ++i) {
        const Timer& t = *timers_[i];
        if (!t.alive || t.fresh || t.perFrame || t.nextFire > now_ + TIME_EPSILON || isTargetPaused(t.target))
            continue;
        if (best < 0) {
            best = static_cast<int>(i);
            continue;
        }
        const Timer& b = *timers_[static_cast<size_t>(best)];
        // Moments closer than TIME_EPSILON count as equal and go by sequence, so rounding errors
        // cannot swap timers that were scheduled for the same time.
        bool earlier = t.nextFire < b.nextFire - TIME_EPSILON;
        bool sameMoment = !earlier && t.nextFire <= b.nextFire + TIME_EPSILON;
        if (earlier || (sameMoment && t.sequence < b.sequence)) best = static_cast<int>(i);
    }
    return best;
}

void Scheduler::runDueTimers() {
    // Searches afresh after each firing, since the call-back may have changed the timers. A long
    // step is caught up: an interval of 0.1 and a step of 0.35 from time 0 fire at 0.1, 0.2 and
    // 0.3.
    for (int index = nextDueTimer(); index >= 0; index = nextDueTimer()) {
        Timer& timer = *timers_[static_cast<size_t>(index)];
        double due = timer.nextFire;
        float dt = static_cast<float>(due - timer.lastFire);
        timer.lastFire = due;
        // Counts the firings after the first, so repeat 2 fires three times. Clearing alive before
        // the call lets the call-back schedule the same key again.
        if (timer.remaining == 0) {
            timer.alive = false;
        } else {
            if (timer.remaining != REPEAT_FOREVER) --timer.remaining;
            // Interval 0 repeats once per frame: wait for the next update.
            timer.nextFire = timer.interval > 0 ? due + timer.interval : now_;
            // Without this mark the timer would be due again at once and the loop would not end.
            if (timer.interval <= 0) timer.fresh = true;
        }
        double savedBase = scheduleBase_;
        bool savedFiring = firing_;
        // Timers scheduled by the call-back count from the moment it was due: due at 1.0 with the
        // clock at 1.25, a delay of 0.5 leads to 1.5, not 1.75.
        scheduleBase_ = due;
        firing_ = true;
        fire(timer, dt);
        scheduleBase_ = savedBase;
        firing_ = savedFiring;
    }
}

void Scheduler::fire(Timer& timer, float dt) {
    // The call-back may unschedule itself or drop its target: keep both alive for the call.
    Callback callback = timer.callback;
    const RefPtr<Ref> target(timer.target);
    callback(dt);
}

void Scheduler::schedulePerFrame(const Callback& callback, Ref* target, int priority, bool paused,
                                 const std::string& key) {
    schedule(callback, target, 0, REPEAT_FOREVER, 0, paused, key);
    // Turns the timer just added, or one already held under this key, into a per-frame one.
    if (Timer* timer = find(key, target)) {
        timer->perFrame = true;
        timer->priority = priority;
    }
}

void Scheduler::scheduleWait(const Callback& callback, Ref* target, float delay, bool paused,
                             const std::string& key) {
    const bool instant = instant_;
    // Switched off just for this call, so the delay is kept in full even in instant mode.
    instant_ = false;
    schedule(callback, target, 0, 0, delay, paused, key);
    instant_ = instant;
}

void Scheduler::schedule(const Callback& callback, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || find(key, target)) return;
    // This pauses the whole target, including timers it already had.
    if (paused) pauseTarget(target);
    double base = firing_ ? scheduleBase_ : now_;
    // A positive delay replaces the first interval: interval 2 with delay 0.5 fires after 0.5 and
    // then every 2. Instant mode drops the first wait unless the timer repeats forever.
    double wait = instant_ && repeat != REPEAT_FOREVER ? 0.0 : delay > 0 ? delay : interval;
    auto timer = std::make_unique<Timer>();
    timer->callback = callback;
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->nextFire = base + std::max(0.0, wait);
    timer->lastFire = base;
    timer->remaining = repeat;
    timer->sequence = nextSequence_++;
    timer->perFrame = false;
    timer->priority = 0;
    timer->fresh = updateDepth_ > 0;
    // A paused target's timers age from the moment it resumes.
    if (auto it = pausedSince_.find(target); it != pausedSince_.end()) {
        // Makes up for the whole pause that resumeTarget will add. Paused at 2 and scheduled at 5
        // with delay 1, nextFire goes from 6 to 3; resuming at 10 adds 8 and gives 11, one second
        // after the resume.
        double shift = it->second - now_;
        timer->nextFire += shift;
        timer->lastFire += shift;
    }
    timers_.push_back(std::move(timer));
}

Scheduler::Timer* Scheduler::find(const std::string& key, const Ref* target) {
    for (auto& timer : timers_)
        if (timer->alive && timer->target == target && timer->key == key) return timer.get();
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const std::string& key, const Ref* target) const {
    return const_cast<Scheduler*>(this)->find(key, target);
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    if (Timer* timer = find(key, target)) timer->alive = false;
    if (updateDepth_ == 0) compact();
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    for (auto& timer : timers_)
        if (timer->target == target) timer->alive = false;
    // Dropping the pause record as well keeps a later object at the same address from starting out
    // paused.
    pausedSince_.erase(target);
    if (updateDepth_ == 0) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) timer->alive = false;
    pausedSince_.clear();
    if (updateDepth_ == 0) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const { return find(key, target); }

// emplace keeps the first start time, so pauses do not nest and one resume ends them all.
void Scheduler::pauseTarget(const Ref* target) { pausedSince_.emplace(target, now_); }

void Scheduler::resumeTarget(const Ref* target) {
    auto it = pausedSince_.find(target);
    if (it == pausedSince_.end()) return;
    double paused = now_ - it->second;
    pausedSince_.erase(it);
    for (auto& timer : timers_) {
        if (timer->target != target) continue;
        timer->nextFire += paused;
        timer->lastFire += paused;
    }
}

// Gives the clock time until the next timer is due: infinity when none is waiting, 0 while a
// per-frame timer runs. Paused targets do not count, nor does the per-frame timer without a target
// under ignoredKey.
double Scheduler::quietFor(const std::string& ignoredKey) const {
    double quiet = std::numeric_limits<double>::infinity();
    for (const auto& timer : timers_) {
        if (!timer->alive || (timer->target && pausedSince_.count(timer->target))) continue;
        if (timer->perFrame && !timer->target && timer->key == ignoredKey) continue;
        if (timer->perFrame) return 0;
        quiet = std::min(quiet, std::max(0.0, timer->nextFire - now_));
    }
    return quiet;
}

bool Scheduler::isTargetPaused(const Ref* target) const { return pausedSince_.count(target) > 0; }

// Call only at update depth 0, because the firing loops hold pointers into timers_.
void Scheduler::compact() {
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& timer) { return !timer->alive; });
}

}  // namespace tk
