// The shared instance of the random source and the effects' float draws.
#include "engine/support/Random.h"

#include <random>

namespace tk {

Random& Random::shared() {
    static Random source(std::random_device{}());
    return source;
}

void Random::seedShared(std::optional<std::uint32_t> seed) {
    shared() = Random(seed ? *seed : std::random_device{}());
}

float Random::between(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(*this);
}

}  // namespace tk
