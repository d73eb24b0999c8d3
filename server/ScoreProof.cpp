// Replaying a submitted record to the score it reaches.
#include "server/ScoreProof.h"

#include "common/ScoreCeiling.h"
#include "rules/GameRecord.h"
#include "rules/Replay.h"

namespace tessark::server {

std::string ceilingRefusal(const rules::cpp_int& score) {
    if (score <= MAX_SCORE) return "";
    return "the score its game reached is above the highest a board takes (" + std::to_string(MAX_SCORE) +
           ")";
}

ScoreProof proveScore(const std::string& recordText, std::optional<int64_t> claimed) {
    ScoreProof proof;
    std::string error;
    const std::optional<rules::GameRecord> record = rules::GameRecord::parse(recordText, error);
    if (!record) {
        proof.refusal = "the game's record cannot be read: " + error;
        return proof;
    }
    proof.seed = record->seed;
    rules::Replay replay(*record);
    if (!replay.playAll()) {
        proof.refusal = "the game's record does not replay: " + replay.error();
        return proof;
    }
    const rules::cpp_int& reached = replay.state().score;
    proof.refusal = ceilingRefusal(reached);
    if (!proof.refusal.empty()) return proof;
    proof.score = reached.convert_to<int64_t>();
    proof.moves = replay.state().moveNum;
    if (claimed && *claimed != proof.score) {
        proof.refusal = "the score " + std::to_string(*claimed) + " is not the score its game reached (" +
                        std::to_string(proof.score) + ")";
        return proof;
    }
    // A record cut before its end still replays, to a smaller score: only a game that is over counts.
    if (!record->finalScore) {
        proof.refusal = "the game's record is cut short: it has no \"final\" line";
        return proof;
    }
    if (!replay.state().movableCards().empty()) {
        proof.refusal = "the game's record is cut short: its game is not over";
        return proof;
    }
    if (*record->finalScore != reached) {
        proof.refusal = "the record's final score is not the score its game reached";
        return proof;
    }
    proof.proven = true;
    return proof;
}

}  // namespace tessark::server
