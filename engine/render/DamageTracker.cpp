// Damage: per-node records of two frames compared, the differences merged into a few rectangles.
#include "engine/render/DamageTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tk {

namespace {

// Works out which output rectangles to redraw by comparing the draw records of two frames. After
// beginFrame, addDraw folds each draw into the record of the innermost node opened by enterNode
// and not yet closed by leaveNode. endFrame compares those records with the previous frame's,
// merges the changed rectangles, and swaps the two tables so that this frame becomes the next
// reference. Records are looked up by node serial through a hash index.
bool isEmpty(const Rect& r) { return r.size.width <= 0 || r.size.height <= 0; }

float area(const Rect& r) { return isEmpty(r) ? 0 : r.size.width * r.size.height; }

Rect clipped(const Rect& r, const Rect& to) {
    const float x0 = std::max(r.getMinX(), to.getMinX()), y0 = std::max(r.getMinY(), to.getMinY());
    const float x1 = std::min(r.getMaxX(), to.getMaxX()), y1 = std::min(r.getMaxY(), to.getMaxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whole pixels around `r`, a pixel wider on each side: rounded copies and smooth edges reach that far.
Rect padded(const Rect& r) {
    // A span from 10.2 to 19.5 becomes 9 to 21.
    const float x0 = std::floor(r.getMinX()) - 1, y0 = std::floor(r.getMinY()) - 1;
    return {x0, y0, std::ceil(r.getMaxX()) + 1 - x0, std::ceil(r.getMaxY()) + 1 - y0};
}

// What merging `a` and `b` costs: the pixels their union draws beyond theirs, less the scene walk saved.
float mergeCost(const Rect& a, const Rect& b) {
    // Zero or less means merge. Two 100 x 100 squares with a gap of 100 between them cost 30000 -
    // 20000 - 2000 = 8000 and stay apart.
    return area(unionOf(a, b)) - area(a) - area(b) - DamageTracker::REGION_PIXELS;
}

// Folds each region into the first one it is cheaper merged with, then merges the cheapest pairs until at
// most `limit` are left.
void merge(std::vector<Rect>& regions, size_t limit) {
    std::vector<Rect> merged;
    for (Rect region : regions) {
        for (size_t i = 0; i < merged.size();) {
            if (mergeCost(merged[i], region) > 0) {
                ++i;
                continue;
            }
            region = unionOf(merged[i], region);
            merged.erase(merged.begin() + long(i));
            i = 0;  // the grown region may now pay to merge with one passed over
        }
        merged.push_back(region);
    }
    // Needs a limit of at least 1, so that a pair is there to pick; bestI is below bestJ, so the
    // erase does not shift it.
    while (merged.size() > limit) {
        size_t bestI = 0, bestJ = 1;
        float bestCost = std::numeric_limits<float>::max();
        for (size_t i = 0; i < merged.size(); ++i)
            for (size_t j = i + 1; j < merged.size(); ++j) {
                const float cost = mergeCost(merged[i], merged[j]);
                if (cost < bestCost) bestCost = cost, bestI = i, bestJ = j;
            }
        merged[bestI] = unionOf(merged[bestI], merged[bestJ]);
        merged.erase(merged.begin() + long(bestJ));
    }
    regions.swap(merged);
}

}  // namespace

// Linear probing that ends at a match or a free slot. Callers rule out an empty table first, and
// indexOf keeps at least half the slots free, so the loop ends.
size_t DamageTracker::Records::slotOf(uint64_t serial) const {
    const size_t mask = slots_.size() - 1;
    size_t slot = size_t((serial * 0x9e3779b97f4a7c15ULL) >> 32) & mask;
    while (slots_[slot] && records_[slots_[slot] - 1].serial != serial) slot = (slot + 1) & mask;
    return slot;
}

// Slots are refilled because the mask changes; the records keep their order, so the indices held
// in scopes stay valid.
void DamageTracker::Records::grow() {
    slots_.assign(std::max<size_t>(256, slots_.size() * 2), 0);
    for (size_t i = 0; i < records_.size(); ++i) slots_[slotOf(records_[i].serial)] = uint32_t(i + 1);
}

size_t DamageTracker::Records::indexOf(uint64_t serial) {
    // Must precede slotOf, as growing moves the slots. With 256 slots it happens once 128 records
    // are held.
    if (2 * (records_.size() + 1) > slots_.size()) grow();
    const size_t slot = slotOf(serial);
    if (slots_[slot]) return slots_[slot] - 1;
    records_.push_back({serial});
    slots_[slot] = uint32_t(records_.size());
    return records_.size() - 1;
}

DamageTracker::Record* DamageTracker::Records::find(uint64_t serial) {
    if (slots_.empty()) return nullptr;
    const uint32_t at = slots_[slotOf(serial)];
    return at ? &records_[at - 1] : nullptr;
}

void DamageTracker::Records::clear() {
    records_.clear();
    // Old slots would point at records that are gone.
    std::fill(slots_.begin(), slots_.end(), 0);
}

void DamageTracker::beginFrame() {
    current_.clear();
    scopes_.clear();
    cutSensitive_.clear();
}

bool DamageTracker::takeInCutDraws(std::vector<Rect>& regions) const {
    bool grew = false;
    for (Rect& region : regions)
        for (const Rect& draw : cutSensitive_) {
            const Rect both = unionOf(region, draw);
            if (both == region || isEmpty(clipped(region, draw))) continue;
            region = both;
            grew = true;
        }
    return grew;
}

void DamageTracker::addDraw(const Rect& pixels, const Rect& reach, uint64_t fingerprint, bool cutSensitive) {
    if (scopes_.empty()) return;
    Scope& scope = scopes_.back();
    // Grows even when pixels is empty, as leaveNode returns it and passes it to the parent.
    scope.reach = unionOf(scope.reach, reach);
    if (isEmpty(pixels)) return;
    if (cutSensitive) cutSensitive_.push_back(padded(pixels));
    // A node gets its record at its first visible draw, so one that stops drawing is treated like
    // one that vanished.
    if (scope.record == size_t(-1)) scope.record = current_.indexOf(scope.serial);
    Record& record = current_[scope.record];
    record.bounds = unionOf(record.bounds, pixels);
    record.fingerprint = foldDraw(record.fingerprint, fingerprint);
    record.forced = record.forced || scope.forced;
}

std::vector<Rect> DamageTracker::endFrame(const Rect& output, bool whole) {
    std::vector<Rect> damage;
    if (whole) {
        damage.push_back(output);
    } else {
        auto add = [&](const Rect& r) {
            const Rect inside = clipped(padded(r), output);
            if (!isEmpty(inside)) damage.push_back(inside);
        };
        for (const Record& now : current_.all()) {
            Record* before = previous_.find(now.serial);
            if (!before) {
                add(now.bounds);
                continue;
            }
            before->seenAgain = true;
            if (now.forced || before->fingerprint != now.fingerprint || !(before->bounds == now.bounds)) {
                // Both places count: the old one must lose the node's former pixels, the new one
                // must get its current ones.
                add(before->bounds);
                add(now.bounds);
            }
        }
        for (const Record& then : previous_.all())
            if (!then.seenAgain) add(then.bounds);
        // Widening can bring regions together and merging can reach further draws, so the two
        // alternate until nothing grows.
        merge(damage, MAX_REGIONS);
        while (takeInCutDraws(damage)) merge(damage, MAX_REGIONS);
        for (Rect& region : damage) region = clipped(region, output);
    }
    // Done for whole frames too, so the next comparison has this frame as its reference.
    std::swap(previous_, current_);
    current_.clear();
    scopes_.clear();
    return damage;
}

}  // namespace tk
