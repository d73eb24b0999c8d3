// Storage of the daily board: the server's daily secret and each player's counted record of each day. The
// day's ranking itself is a leaderboard of PlayerStore, named by dailyLeaderboard().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessark::server {

// The leaderboard of a day's proven scores. Its ':' keeps it out of the routes that take any score.
inline std::string dailyLeaderboard(const std::string& day) { return "daily:" + day; }

// What became of a record sent to be counted.
enum class DailyEntry {
    Counted,         // stored: the player's try of the day
    AlreadyCounted,  // the player has a counted try of the day already (which stays)
    GameTaken,       // another player's counted try of the day is this very game
};

struct DailyRecord {
    std::string name;  // the player's
    int64_t score = 0;
    std::string record;
};

class DailyStore {
  public:
    virtual ~DailyStore() = default;
    // The stored secret; `fresh` becomes it when there is none yet (the first start). Nothing when the
    // store failed.
    virtual std::optional<std::string> dailySecret(const std::string& fresh) = 0;
    // Keeps the player's one counted record of the day, of the game `game` (its digest), which one player
    // alone may own on a day; nothing when the store failed. The database's unique keys decide between
    // submissions at the same time.
    virtual std::optional<DailyEntry> addDailyRecord(const std::string& day, int64_t playerId, int64_t score,
                                                     const std::string& game, const std::string& record,
                                                     int64_t now) = 0;
    // The records of `day` kept without their game's digest (stored before digests were kept), by player.
    virtual std::vector<std::pair<int64_t, std::string>> dailyRecordsWithoutGame(const std::string& day) = 0;
    // Gives such a record its game; false when another record of the day holds that game (or on failure).
    virtual bool setDailyGame(const std::string& day, int64_t playerId, const std::string& game) = 0;
    // The day's best record (the highest score, the earliest of equal ones).
    virtual std::optional<DailyRecord> bestDailyRecord(const std::string& day) = 0;
};

}  // namespace tessark::server
