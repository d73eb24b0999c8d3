// Storage of the daily board: the server's daily secret and each player's counted record of each day. The
// day's ranking itself is a leaderboard of PlayerStore, named by dailyLeaderboard().
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessark::server {

// The leaderboard of a day's proven scores. Its ':' keeps it out of the routes that take any score.
inline std::string dailyLeaderboard(const std::string& day) { return "daily:" + day; }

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
    // Keeps the player's one counted record of the day: true when stored, false when the player has one
    // already (which stays), nothing when the store failed.
    virtual std::optional<bool> addDailyRecord(const std::string& day, int64_t playerId, int64_t score,
                                               const std::string& record, int64_t now) = 0;
    // The day's best record (the highest score, the earliest of equal ones).
    virtual std::optional<DailyRecord> bestDailyRecord(const std::string& day) = 0;
};

}  // namespace tessark::server
