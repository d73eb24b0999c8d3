// A whole try of a daily deal played by the rules (a legal move each turn until none is left: the first
// movable card's, or for another `style` of play a later card's), as its record: what an honest game sends.
// For the tests and the benchmarks.
#pragma once

#include <picojson.h>

#include "rules/GameRecord.h"
#include "rules/Replay.h"
#include "server/DailyDeal.h"

inline rules::GameRecord playDailyTry(const tessark::server::DailyDeal& deal, size_t style = 0) {
    rules::GameRecord record;
    record.seed = deal.seed;
    for (size_t slot = 0; slot < deal.team.size(); ++slot) {
        record.team.levels[size_t(deal.team[slot].unit)] = deal.team[slot].level;
        record.team.slots[slot] = deal.team[slot].unit;
    }
    rules::Replay replay(record);
    while (!replay.state().movableCards().empty() && record.inputs.size() < 5000) {
        const std::vector<int> movable = replay.state().movableCards();
        const int from = movable[(style * record.inputs.size()) % movable.size()];
        for (int to : replay.state().neighbours(from))
            if (replay.state().canMove(from, to)) {
                record.addMove(from, to);
                break;
            }
        if (!replay.step())
            break;  // the rules refused the move: the record ends short, and says so in a proof
    }
    record.finalScore = replay.state().score;
    record.finalMoves = replay.state().moveNum;
    return record;
}

// The deal of a server's answer to GET /v1/daily.
inline tessark::server::DailyDeal dealOf(const std::string& dealAnswer) {
    tessark::server::DailyDeal deal;
    picojson::value json;
    if (!picojson::parse(json, dealAnswer).empty() || !json.is<picojson::object>()) return deal;
    deal.day = json.get("day").to_str();
    deal.seed = uint32_t(json.get("seed").get<double>());
    for (const picojson::value& member : json.get("team").get<picojson::array>())
        deal.team.push_back({int(member.get("unit").get<double>()), int(member.get("level").get<double>())});
    return deal;
}
