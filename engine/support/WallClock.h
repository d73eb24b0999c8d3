// "Now" as epoch seconds: the one place the program reads the wall clock (daily bonuses, waits, the dates
// of notifications and file names). Frames never read it; they get their time from the director.
// Tests and reproducible runs pin it.
#pragma once

#include <cstdint>
#include <optional>

namespace tk {

class WallClock {
  public:
    WallClock() = delete;
    // The system clock, or the pinned value while one is set.
    static std::int64_t now();
    // Pins "now"; std::nullopt returns to the system clock.
    static void pin(std::optional<std::int64_t> epochSeconds);
};

}  // namespace tk
