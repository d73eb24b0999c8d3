// Draws of the random source and the shared instance.
#include "engine/support/Random.h"

namespace tk {

Random& Random::shared() {
    static Random source(std::random_device{}());
    return source;
}

void Random::seedShared(std::optional<std::uint32_t> seed) {
    shared() = Random(seed ? *seed : std::random_device{}());
}

std::uint32_t Random::below(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Rejection keeps every value equally likely: draws at or above the last whole multiple are redrawn.
    const std::uint64_t range = std::uint64_t(std::mt19937::max()) + 1;
    const std::uint64_t limit = range - range % bound;
    std::uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<std::uint32_t>(draw % bound);
}

float Random::between(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(engine_);
}

}  // namespace tk
