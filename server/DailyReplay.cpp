// The daily proof on the one proof of a score (ScoreProof.h); what the daily board adds are its terms: the
// day's deal to start from, no continue and no team change.
#include "server/DailyReplay.h"

#include "server/ScoreProof.h"

namespace tessark::server {

namespace {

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
    RecordTerms terms;
    terms.continues = false;
    terms.teamChanges = false;
    terms.start = [&deal](const rules::GameRecord& record) -> std::string {
        if (record.seed != deal.seed) return "the record is not of the day's board (its seed differs)";
        if (record.grid != 5) return "the daily board is 5 x 5";
        if (record.team != teamOf(deal)) return "the record's team is not the day's";
        return "";
    };
    const ScoreProof proof = proveRecord(text, terms);
    if (!proof.proven) return {std::nullopt, proof.refusal, ""};
    return {proof.score, "", proof.game};
}

}  // namespace tessark::server
