// The random source: the seeded, counted source of common/Chance.h with the effects' float draws.
// `Random::shared()` is the program's source for everything the rules leave to chance (the deal, enemy
// levels, shuffles, draws); it is seeded from the system unless the application seeds it (a reproducible
// game). Effects and the feed own an instance of their own, so that how often they draw (which depends on
// time and on the screens opened) never shifts the game's draws.
#pragma once

#include <cstdint>
#include <optional>

#include "common/Chance.h"

namespace tk {

class Random : public tessark::Chance {
  public:
    using Chance::Chance;

    static Random& shared();
    // Restarts the shared source from `seed`, or from a seed drawn from the system when none is given.
    static void seedShared(std::optional<std::uint32_t> seed);

    // A uniform float in [low, high), as the standard library draws it (for effects: unlike below() and
    // shuffle(), its values may differ between standard libraries).
    float between(float low, float high);
};

}  // namespace tk
