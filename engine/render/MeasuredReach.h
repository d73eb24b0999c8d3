// Where the draws of a node's subtree reached when a frame was measured: a region pass that this does not
// meet has nothing of the subtree to draw, and skips it without walking it.
#pragma once

#include "engine/base/Types.h"

namespace tk {

struct MeasuredReach {
    Rect pixels;        // output pixels, within the clips of the draws, widened by the cull slack
    long measure = -1;  // the measuring pass it comes from; a subtree not measured in this one is walked
};

}  // namespace tk
