// Password-hash slots: a counting gate with a bounded queue and a bounded wait.
#include "server/HashSlots.h"

#include <algorithm>
#include <thread>

namespace tessark::server {

// Constructing a Slot takes one of a fixed number of places, waits for one or gives up; destroying
// it frees the place and wakes one waiter. The shared counts change only under the mutex.
HashSlots::HashSlots(int slots, int waiting)
    : slots_(slots > 0 ? slots : std::max(1, int(std::thread::hardware_concurrency()))),
      maxWaiting_(std::max(0, waiting)) {}

HashSlots::Slot::Slot(HashSlots& slots, std::chrono::milliseconds patience) : slots_(slots) {
    std::unique_lock lock(slots_.mutex_);
    if (slots_.running_ >= slots_.slots_) {
        if (slots_.waiting_ >= slots_.maxWaiting_) return;
        ++slots_.waiting_;
        // The predicate is tested again under the lock, since a newcomer may take the freed slot
        // first.
        const bool turn =
            slots_.freed_.wait_for(lock, patience, [this] { return slots_.running_ < slots_.slots_; });
        --slots_.waiting_;
        if (!turn) return;
    }
    ++slots_.running_;
    held_ = true;
}

HashSlots::Slot::~Slot() {
    if (!held_) return;
    {
        std::lock_guard lock(slots_.mutex_);
        --slots_.running_;
    }
    slots_.freed_.notify_one();
}

}  // namespace tessark::server
