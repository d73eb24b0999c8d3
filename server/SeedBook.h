// The seeds a server hands out for new games, when it hands them out: each player holds at most
// SEEDS_PER_PLAYER unused seeds (the oldest goes when a new one is asked for), a seed is good for
// SEED_LIFETIME seconds, and it is used up by the one score it proves. Kept in memory: a restart of the
// server forgets them (the games in progress then cannot be ranked), and servers sharing one database each
// know only their own.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <random>

namespace tessark::server {

class SeedBook {
  public:
    static constexpr std::size_t SEEDS_PER_PLAYER = 8;
    static constexpr int64_t SEED_LIFETIME = 7 * 24 * 3600;
    static constexpr std::size_t MAX_PLAYERS = 100000;

    // A new seed for the player's next game.
    uint32_t handOut(int64_t player, int64_t now);
    // True (and the seed used up) when the player was handed this seed and has not used it.
    bool useUp(int64_t player, uint32_t seed, int64_t now);

  private:
    struct Handed {
        uint32_t seed;
        int64_t at;
    };
    std::mutex mutex_;
    std::map<int64_t, std::deque<Handed>> handed_;
    std::mt19937 source_{std::random_device{}()};
};

}  // namespace tessark::server
