// The engine clock and its timers: per-frame updates by priority, repeating interval timers and one-shot
// timers keyed by text on a target. Time only moves when update(dt) is called; nothing reads wall time.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tk {

class Ref;

class Scheduler {
  public:
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    // Two moments closer than this count as the same moment.
    static constexpr double TIME_EPSILON = 1e-6;
    using Callback = std::function<void(float)>;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Advances the clock by dt: runs the per-frame updates (lowest priority first), then every timer that
    // has come due, earliest first; timers due at the same moment fire in the order they were scheduled.
    // Timers scheduled during this call fire at the earliest in the next one.
    void update(float dt);
    // Seconds since the clock was created or reset.
    double getElapsedTime() const { return now_; }
    // Multiplies every dt handed to update (1 by default).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    // Instant: a timer that fires a limited number of times is due at once, so it fires in the next update
    // (chains of them take one update per link, in their order). Endless timers keep their intervals.
    void setInstant(bool instant) { instant_ = instant; }
    bool isInstant() const { return instant_; }

    // Calls `callback(dt)` every frame. One per-frame entry per (target, key).
    void schedulePerFrame(const Callback& callback, Ref* target, int priority, bool paused,
                          const std::string& key);
    // Timer firing after `delay` (or after `interval` when delay is 0), then every `interval`, `repeat`
    // more times (REPEAT_FOREVER: until unscheduled). interval 0 fires every frame. The target may be null
    // (a global timer). A key already scheduled on the same target adds nothing.
    void schedule(const Callback& callback, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void scheduleOnce(const Callback& callback, Ref* target, float delay, const std::string& key) {
        schedule(callback, target, 0, 0, delay, false, key);
    }
    // A one-shot timer that waits for the player (an idle hint): it keeps its delay when timers are
    // instant, since nothing is animated by it. The time scale still applies.
    void scheduleWait(const Callback& callback, Ref* target, float delay, bool paused,
                      const std::string& key);
    void unschedule(const std::string& key, const Ref* target);
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Ref* target) const;

    // A paused target's timers do not run and do not age: they resume where they stopped.
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;
    // Clock seconds until a timer or per-frame update of an unpaused target is due (0: in the next
    // update; infinity: none). The global per-frame entry `ignoredKey` is left out (one that can tell for
    // itself).
    double quietFor(const std::string& ignoredKey) const;

  private:
    struct Timer {
        Callback callback;
        Ref* target;
        std::string key;
        double interval;
        double nextFire;
        double lastFire;
        unsigned remaining;  // fires left after the next one
        uint64_t sequence;   // order of scheduling
        bool perFrame;
        int priority;
        bool alive = true;
        bool fresh = true;  // scheduled during the current update
    };
    Timer* find(const std::string& key, const Ref* target);
    const Timer* find(const std::string& key, const Ref* target) const;
    void runPerFrame(float dt);
    void runDueTimers();
    // Index of the earliest due timer, or -1.
    int nextDueTimer() const;
    void fire(Timer& timer, float dt);
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;  // stable while callbacks add timers
    std::unordered_map<const Ref*, double> pausedSince_;
    double now_ = 0;
    // The moment a firing timer was due: base of the timers it schedules, so chains do not drift.
    double scheduleBase_ = 0;
    bool firing_ = false;
    float timeScale_ = 1;
    bool instant_ = false;
    uint64_t nextSequence_ = 0;
    int updateDepth_ = 0;
};

}  // namespace tk
