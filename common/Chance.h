// The seeded source of chance the rules draw from: a Mersenne Twister with draws of its own on top, so that
// one seed gives the same outcomes with any standard library, and a count of the numbers taken from it, so
// that a point in its stream is a seed and a count (a game's record starts there).
#pragma once

#include <cstdint>
#include <random>
#include <utility>

namespace tessark {

class Chance {
  public:
    explicit Chance(std::uint32_t seed) : engine_(seed), seed_(seed) {}
    // The source at `seed` after `taken` numbers.
    Chance(std::uint32_t seed, std::uint64_t taken) : Chance(seed) {
        engine_.discard(taken);
        taken_ = taken;
    }

    std::uint32_t seed() const { return seed_; }
    // Numbers taken from the stream since the seed.
    std::uint64_t taken() const { return taken_; }

    // A uniform integer in [0, bound); 0 when bound is 0.
    std::uint32_t below(std::uint32_t bound) {
        if (bound == 0) return 0;
        // Rejection keeps every value equally likely: draws at or above the last whole multiple are redrawn.
        const std::uint64_t range = std::uint64_t(std::mt19937::max()) + 1;
        const std::uint64_t limit = range - range % bound;
        std::uint64_t draw;
        do {
            draw = next();
        } while (draw >= limit);
        return static_cast<std::uint32_t>(draw % bound);
    }
    // Fisher-Yates over the range with below(): every order equally likely.
    template <class It>
    void shuffle(It first, It last) {
        for (auto count = last - first; count > 1; --count)
            std::swap(first[count - 1], first[below(static_cast<std::uint32_t>(count))]);
    }

    // The standard library's view of the source (counted like every other draw).
    using result_type = std::uint32_t;
    static constexpr result_type min() { return std::mt19937::min(); }
    static constexpr result_type max() { return std::mt19937::max(); }
    result_type operator()() { return next(); }

  private:
    result_type next() {
        ++taken_;
        return static_cast<result_type>(engine_());
    }

    std::mt19937 engine_;
    std::uint32_t seed_;
    std::uint64_t taken_ = 0;
};

}  // namespace tessark
