// The highest score any board of ours takes: 2^53, up to which a JSON number (a double) holds every whole
// number exactly, and which the rank tree's 54 bits cover. The server refuses a score above it, and the
// game reads no score above it from an answer.
#pragma once

#include <cstdint>

namespace tessark {

constexpr int64_t MAX_SCORE = int64_t(1) << 53;

}  // namespace tessark
