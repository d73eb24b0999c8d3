// The random source: a Mersenne Twister with its own draws on top, so that one seed gives the same
// outcomes with any standard library. `Random::shared()` is the program's source for everything the rules
// leave to chance (the deal, enemy levels, shuffles, draws); it is seeded from the system unless the
// application seeds it (a reproducible game). Effects own an instance of their own, so that how often
// they draw (which depends on time) never shifts the game's draws.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <utility>

namespace tk {

class Random {
  public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    static Random& shared();
    // Restarts the shared source from `seed`, or from the system when none is given.
    static void seedShared(std::optional<std::uint32_t> seed);

    // A uniform integer in [0, bound); 0 when bound is 0.
    std::uint32_t below(std::uint32_t bound);
    // A uniform float in [low, high), as the standard library draws it (for effects: unlike below() and
    // shuffle(), its values may differ between standard libraries).
    float between(float low, float high);
    // Fisher-Yates over the range with below(): every order equally likely.
    template <class It>
    void shuffle(It first, It last) {
        for (auto count = last - first; count > 1; --count)
            std::swap(first[count - 1], first[below(static_cast<std::uint32_t>(count))]);
    }

  private:
    std::mt19937 engine_;
};

}  // namespace tk
