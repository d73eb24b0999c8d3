// The wall clock and its pin.
#include "engine/support/WallClock.h"

#include <atomic>
#include <chrono>

namespace tk {

namespace {
// Pinned seconds, or UNPINNED.
constexpr std::int64_t UNPINNED = INT64_MIN;
std::atomic<std::int64_t> pinned{UNPINNED};
}  // namespace

std::int64_t WallClock::now() {
    const std::int64_t fixed = pinned.load();
    if (fixed != UNPINNED) return fixed;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::pin(std::optional<std::int64_t> epochSeconds) { pinned = epochSeconds.value_or(UNPINNED); }

}  // namespace tk
