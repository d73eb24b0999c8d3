// The daily proof on the rules library's record and replay; what the daily board adds are the checks
// against the day's deal.
#include "server/DailyReplay.h"

#include "rules/GameRecord.h"
#include "rules/Replay.h"
#include "server/GameDigest.h"
#include "server/ScoreProof.h"

namespace tessark::server {

namespace {

DailyProof refused(const std::string& why) { return {std::nullopt, why, ""}; }

rules::Team teamOf(const DailyDeal& deal) {
    rules::Team team;
    for (size_t slot = 0; slot < deal.team.size() && slot < team.slots.size(); ++slot) {
        team.levels[size_t(deal.team[slot].unit)] = deal.team[slot].level;
        team.slots[slot] = deal.team[slot].unit;
    }
    return team;
}

}  // namespace

DailyProof proveDailyRecord(const std::string& text, const DailyDeal& deal) {
    std::string error;
    const std::optional<rules::GameRecord> record = rules::GameRecord::parse(text, error);
    if (!record) return refused(error);
    if (record->seed != deal.seed) return refused("the record is not of the day's board (its seed differs)");
    if (record->grid != 5) return refused("the daily board is 5 x 5");
    if (record->team != teamOf(deal)) return refused("the record's team is not the day's");
    rules::Replay replay(*record);
    for (size_t input = 0; input < record->inputs.size(); ++input) {
        const rules::Input::Kind kind = record->inputs[input].kind;
        if (kind == rules::Input::Kind::Continue) return refused("the daily board has no continue");
        if (kind == rules::Input::Kind::Team) return refused("the day's team cannot change");
        if (replay.state().movableCards().empty())
            return refused("input " + std::to_string(input + 1) + " comes after the game was over");
        if (!replay.step()) return refused(replay.error());
    }
    if (!replay.state().movableCards().empty()) return refused("the game is not over");
    const rules::cpp_int& score = replay.state().score;
    if (record->finalScore && *record->finalScore != score)
        return refused("the record's final score is not the one its moves make");
    if (const std::string ceiling = ceilingRefusal(score); !ceiling.empty()) return refused(ceiling);
    return {int64_t(score), "", gameDigest(*record)};
}

}  // namespace tessark::server
