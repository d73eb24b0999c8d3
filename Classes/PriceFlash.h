// The refusal of a payment the player cannot make: the price turns red, jumps twice and takes its colour
// again. Used by the continue window, the level-up buttons and the gacha.
#pragma once

#include "engine/base/Types.h"

namespace tk {
class Node;
}

class PriceFlash {
  public:
    PriceFlash() = delete;

    static constexpr tk::Color3B REFUSED_TINT{255, 0, 0};
    static constexpr int ACTION_TAG = 90;

    // Tints `price` red at once, scales it twice to (1.0, 1.2) and back in 0.1 s each, then tints it
    // `restColor`. A flash still running is replaced.
    static void run(tk::Node* price, const tk::Color3B& restColor);
};
