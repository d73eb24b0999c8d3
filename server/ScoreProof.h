// The proof of a score: the game's record replayed by the same rules the game plays by (rules/Replay.h),
// one path for the leaderboard and the daily board. A score counts only as the replay reaches it, for a
// game that is over (no move left) whose record ends in "final" with that score, within the one ceiling
// (common/ScoreCeiling.h); a record that does not replay, is cut short, claims a score the replay does not
// reach, or breaks a board's own terms (the daily board: its seed and team, no continue, no team change)
// is refused with the reason. The replay is bounded by the record's own limits (GameRecord::MAX_BYTES,
// MAX_INPUTS), so a hostile client cannot make it cost more.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "rules/GameRecord.h"

namespace tessark::server {

struct ScoreProof {
    bool proven = false;
    int64_t score = 0;    // the score the replay reached (when proven)
    int moves = 0;        // the moves it played
    uint32_t seed = 0;    // the record's seed (when it could be read)
    std::string game;     // the game's digest (GameDigest.h, when proven)
    std::string refusal;  // why not (when not proven)
};

// What a board asks of a record beyond the rules.
struct RecordTerms {
    // Why the record's start (seed, board, team) is not the board's, or empty; nothing asks nothing.
    std::function<std::string(const rules::GameRecord&)> start;
    bool continues = true;    // may the game be continued once its moves run out
    bool teamChanges = true;  // may the team change during the game
};

// Replays `recordText` under `terms`; `claimed`, when given, must be the score the replay reaches.
ScoreProof proveRecord(const std::string& recordText, const RecordTerms& terms,
                       std::optional<int64_t> claimed = std::nullopt);
// The leaderboard's proof: the rules' terms alone.
ScoreProof proveScore(const std::string& recordText, std::optional<int64_t> claimed);
// Why `score` cannot be ranked (it is above MAX_SCORE), or empty.
std::string ceilingRefusal(const rules::cpp_int& score);

}  // namespace tessark::server
