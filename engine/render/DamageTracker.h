// Which parts of the output changed from one frame to the next. While a frame is measured, every node
// reports its draws (their pixel bounds, clipped, and a fingerprint of what they put there); a node whose
// draws differ from its draws in the previous frame, that appeared, vanished or moved in the drawing order
// damages where it was and where it is. The damage comes out as a few output rectangles.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"

namespace tk {

class DamageTracker {
  public:
    // Each region costs one scene walk, about as much as drawing this many pixels: regions whose union
    // draws fewer extra pixels are merged.
    static constexpr float REGION_PIXELS = 2000;
    // Beyond this many regions the cheapest merges are made.
    static constexpr size_t MAX_REGIONS = 12;

    void beginFrame();
    // Draws from now on belong to the node `serial`; `moved` (its place in the drawing order changed)
    // damages it and everything drawn inside it, as if all of it were new. Nested until leaveNode.
    void enterNode(uint64_t serial, bool moved);
    // Returns where the draws of the node left and of everything inside it reached.
    Rect leaveNode();
    // `reach`: where the draw may put pixels (wider than `pixels`, which damage). `cutSensitive`: the draw's
    // pixels depend on where a clip cuts it (scaled or turned copies in SDL's software renderer resample
    // from the clipped edge), so a region that reaches into it takes all of it.
    void addDraw(const Rect& pixels, const Rect& reach, uint64_t fingerprint, bool cutSensitive);
    // The damaged regions of the frame in whole output pixels, within `output`; all of it when `whole`.
    std::vector<Rect> endFrame(const Rect& output, bool whole);
    // Forgets the previous frame: the next one is damaged wherever anything is drawn.
    void forget() { previous_.clear(); }

  private:
    // Widens each region over the cut-sensitive draws it reaches into; true when one grew.
    bool takeInCutDraws(std::vector<Rect>& regions) const;
    struct Record {
        Rect bounds;  // empty while nothing is drawn
        uint64_t fingerprint = 0;
        bool forced = false;
    };
    struct Scope {
        uint64_t serial;
        bool forced;
        Rect reach;  // of the draws so far in the node and inside it
    };
    std::unordered_map<uint64_t, Record> previous_, current_;
    std::vector<Scope> scopes_;
    std::vector<Rect> cutSensitive_;  // this frame's
};

// A fingerprint of draws in order, `fingerprint` drawn after those folded into `sofar`: the same draws in
// another order are other pixels.
inline uint64_t foldDraw(uint64_t sofar, uint64_t fingerprint) {
    return (sofar ^ fingerprint) * 0x100000001b3ULL + 0x9e3779b97f4a7c15ULL;
}

// The smallest rectangle holding both (an empty one holds nothing).
Rect unionOf(const Rect& a, const Rect& b);

}  // namespace tk
