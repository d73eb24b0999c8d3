// Handing out seeds and using them up.
#include "server/SeedBook.h"

#include <algorithm>

namespace tessark::server {

// Keeps the handed-out seeds in memory, one queue per player with the oldest in front. Both
// methods hold the one mutex throughout; handOut appends a seed with its time, and useUp erases
// the entry it accepts.
uint32_t SeedBook::handOut(int64_t player, int64_t now) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // A full map drops the player with the lowest id, seeds included; a player already in it
    // displaces no one.
    if (handed_.size() >= MAX_PLAYERS && !handed_.count(player)) handed_.erase(handed_.begin());
    std::deque<Handed>& seeds = handed_[player];
    if (seeds.size() >= SEEDS_PER_PLAYER) seeds.pop_front();
    const uint32_t seed = static_cast<uint32_t>(source_());
    seeds.push_back({seed, now});
    return seed;
}

bool SeedBook::useUp(int64_t player, uint32_t seed, int64_t now) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = handed_.find(player);
    if (found == handed_.end()) return false;
    std::deque<Handed>& seeds = found->second;
    const auto match = std::find_if(seeds.begin(), seeds.end(), [&](const Handed& handed) {
        // A seed exactly SEED_LIFETIME seconds old still passes.
        return handed.seed == seed && now - handed.at <= SEED_LIFETIME;
    });
    if (match == seeds.end()) return false;
    seeds.erase(match);
    return true;
}

}  // namespace tessark::server
