// The proof of a leaderboard score: the game's record replayed by the same rules the game plays by
// (rules/Replay.h). A score is ranked only as the replay reaches it, for a game that is over (its record
// ends in "final" and no move is left); a record that does not replay, is cut short, or claims a score the
// replay does not reach, or above the one ceiling (common/ScoreCeiling.h), is refused with the reason. The
// replay is bounded by the
// record's own limits (GameRecord::MAX_BYTES, MAX_INPUTS), so a hostile client cannot make it cost more.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rules/GameRecord.h"

namespace tessark::server {

struct ScoreProof {
    bool proven = false;
    int64_t score = 0;    // the score the replay reached (when proven)
    int moves = 0;        // the moves it played
    uint32_t seed = 0;    // the record's seed (when it could be read)
    std::string refusal;  // why not (when not proven)
};

// Replays `recordText`; `claimed`, when given, must be the score the replay reaches.
ScoreProof proveScore(const std::string& recordText, std::optional<int64_t> claimed);
// Why `score` cannot be ranked (it is above MAX_SCORE), or empty.
std::string ceilingRefusal(const rules::cpp_int& score);

}  // namespace tessark::server
