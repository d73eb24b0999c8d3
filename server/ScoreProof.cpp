// Replaying a submitted record to the score it reaches, input by input, under a board's terms.
#include "server/ScoreProof.h"

#include "common/ScoreCeiling.h"
#include "rules/Replay.h"
#include "server/GameDigest.h"

namespace tessark::server {

namespace {

ScoreProof refused(ScoreProof proof, const std::string& why) {
    proof.refusal = why;
    return proof;
}

// Why input `index` breaks the terms before it is played, or empty.
std::string breaksTerms(const RecordTerms& terms, const rules::Replay& replay, rules::Input::Kind kind,
                        std::size_t index) {
    if (kind == rules::Input::Kind::Continue && !terms.continues) return "this board has no continue";
    if (kind == rules::Input::Kind::Team && !terms.teamChanges) return "the team of this board cannot change";
    // Without continues a game is over once its moves run out: nothing may follow.
    if (!terms.continues && replay.state().movableCards().empty())
        return "input " + std::to_string(index + 1) + " comes after the game was over";
    return "";
}

}  // namespace

std::string ceilingRefusal(const rules::cpp_int& score) {
    if (score <= MAX_SCORE) return "";
    return "the score its game reached is above the highest a board takes (" + std::to_string(MAX_SCORE) +
           ")";
}

ScoreProof proveRecord(const std::string& recordText, const RecordTerms& terms,
                       std::optional<int64_t> claimed) {
    ScoreProof proof;
    std::string error;
    const std::optional<rules::GameRecord> record = rules::GameRecord::parse(recordText, error);
    if (!record) return refused(proof, "the game's record cannot be read: " + error);
    proof.seed = record->seed;
    if (terms.start) {
        const std::string start = terms.start(*record);
        if (!start.empty()) return refused(proof, start);
    }
    rules::Replay replay(*record);
    for (std::size_t input = 0; input < record->inputs.size(); ++input) {
        const std::string broken = breaksTerms(terms, replay, record->inputs[input].kind, input);
        if (!broken.empty()) return refused(proof, broken);
        if (!replay.step()) return refused(proof, "the game's record does not replay: " + replay.error());
    }
    const rules::cpp_int& reached = replay.state().score;
    const std::string ceiling = ceilingRefusal(reached);
    if (!ceiling.empty()) return refused(proof, ceiling);
    proof.score = reached.convert_to<int64_t>();
    proof.moves = replay.state().moveNum;
    if (claimed && *claimed != proof.score)
        return refused(proof, "the score " + std::to_string(*claimed) +
                                  " is not the score its game reached (" + std::to_string(proof.score) + ")");
    // A record cut before its end still replays, to a smaller score: only a game that is over counts.
    if (!replay.state().movableCards().empty())
        return refused(proof, "the game's record is cut short: its game is not over");
    if (!record->finalScore)
        return refused(proof, "the game's record is cut short: it has no \"final\" line");
    if (*record->finalScore != reached)
        return refused(proof, "the record's final score is not the score its game reached");
    if (record->finalMoves != replay.state().moveNum)
        return refused(proof, "the record's final move count is not the count its game reached");
    proof.game = gameDigest(*record);
    proof.proven = true;
    return proof;
}

ScoreProof proveScore(const std::string& recordText, std::optional<int64_t> claimed) {
    return proveRecord(recordText, RecordTerms{}, claimed);
}

}  // namespace tessark::server
