// The proof of a leaderboard score: the game's record replayed by the same rules the game plays by
// (rules/Replay.h). A score is ranked only as the replay reaches it, for a game that is over (its record
// ends in "final" and no move is left); a record that does not replay, is cut short, or claims a score the
// replay does not reach is refused with the reason. The replay is bounded by the
// record's own limits (GameRecord::MAX_BYTES, MAX_INPUTS), so a hostile client cannot make it cost more.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

}  // namespace tessark::server
