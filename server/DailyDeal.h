// The daily board's deal: the day (the server's UTC date), its seed and its fixed team, all made from the
// date and the server's daily secret, so that every player of a server gets the same board and nobody can
// work out tomorrow's without the secret.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessark::server {

struct DailyMember {
    int unit = 0;   // 0 to kDailyUnits - 1, each at most once in a team
    int level = 1;  // kDailyMinLevel to kDailyMaxLevel
};

struct DailyDeal {
    std::string day;  // "YYYY-MM-DD"
    uint32_t seed = 0;
    std::vector<DailyMember> team;  // kDailyTeamSize members, in slot order
};

constexpr int kDailyUnits = 7;
constexpr int kDailyTeamSize = 3;
constexpr int kDailyMinLevel = 10;
constexpr int kDailyMaxLevel = 60;
constexpr int64_t kSecondsPerDay = 24 * 3600;

// What replaying a record against the day's deal found: the score it reaches and the game's identity (one
// player alone owns a game on a day), or why it was refused.
struct DailyProof {
    std::optional<int64_t> score;
    std::string refusal;
    std::string game;  // when proven: the game's digest (GameDigest.h)
};
// Replays a submitted record with the game's rules; refuses one that does not start from `deal`.
using DailyProver = std::function<DailyProof(const std::string& record, const DailyDeal& deal)>;

// The UTC date of an epoch time, "YYYY-MM-DD".
std::string utcDay(int64_t epochSeconds);
// The epoch second at which a "YYYY-MM-DD" day starts (UTC); nothing for anything else.
std::optional<int64_t> dayStart(const std::string& day);
// The day before a valid day.
std::string previousDay(const std::string& day);
// A fresh secret: 32 random bytes as 64 hex digits.
std::string newDailySecret();
// The deal of `day` under `secret` (HMAC-SHA-256 of the day keyed by the secret).
DailyDeal dailyDeal(const std::string& secret, const std::string& day);

}  // namespace tessark::server
