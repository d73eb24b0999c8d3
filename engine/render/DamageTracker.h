// Which parts of the output changed from one frame to the next. While a frame is measured, every node
// reports its draws (their pixel bounds, clipped, and a fingerprint of what they put there); a node whose
// draws differ from its draws in the previous frame, that appeared, vanished or moved in the drawing order
// damages where it was and where it is. The damage comes out as a few output rectangles.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace tk {

// The smallest rectangle holding both (an empty one holds nothing).
inline Rect unionOf(const Rect& a, const Rect& b) {
    if (a.size.width <= 0 || a.size.height <= 0) return b;
    if (b.size.width <= 0 || b.size.height <= 0) return a;
    const float x0 = std::min(a.origin.x, b.origin.x), y0 = std::min(a.origin.y, b.origin.y);
    const float x1 = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float y1 = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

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
    void enterNode(uint64_t serial, bool moved) {
        const bool forced = moved || (!scopes_.empty() && scopes_.back().forced);
        scopes_.push_back({serial, forced, {}, size_t(-1)});
    }
    // Returns where the draws of the node left and of everything inside it reached.
    Rect leaveNode() {
        if (scopes_.empty()) return {};
        const Rect reach = scopes_.back().reach;
        scopes_.pop_back();
        if (!scopes_.empty()) scopes_.back().reach = unionOf(scopes_.back().reach, reach);
        return reach;
    }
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
        uint64_t serial = 0;
        Rect bounds{};  // empty while nothing is drawn
        uint64_t fingerprint = 0;
        bool forced = false;
        bool seenAgain = false;  // a previous frame's record whose node drew in the current frame
    };
    // One frame's records, found by serial through an open-addressed index: once grown, a frame allocates
    // nothing.
    class Records {
      public:
        // The index of the record of `serial`, added when there is none.
        size_t indexOf(uint64_t serial);
        Record* find(uint64_t serial);
        Record& operator[](size_t index) { return records_[index]; }
        std::vector<Record>& all() { return records_; }
        void clear();

      private:
        void grow();
        size_t slotOf(uint64_t serial) const;  // where `serial` is or would go
        std::vector<Record> records_;
        std::vector<uint32_t> slots_;  // 1 + the index of a record, 0 when free; a power of two many
    };
    struct Scope {
        uint64_t serial;
        bool forced;
        Rect reach;                  // of the draws so far in the node and inside it
        size_t record = size_t(-1);  // its record in the current frame, once it has drawn
    };
    Records previous_, current_;
    std::vector<Scope> scopes_;
    std::vector<Rect> cutSensitive_;  // this frame's
};

// A fingerprint of draws in order, `fingerprint` drawn after those folded into `sofar`: the same draws in
// another order are other pixels.
inline uint64_t foldDraw(uint64_t sofar, uint64_t fingerprint) {
    return (sofar ^ fingerprint) * 0x100000001b3ULL + 0x9e3779b97f4a7c15ULL;
}

}  // namespace tk
