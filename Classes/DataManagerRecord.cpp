// The record of the game in progress: started with the deal, an input added by every move, skill and
// continue, saved with the store and resumed from it, and kept in the data folder when the game is over.
#include "DataManager.h"
#include "GameRecords.h"
#include "engine/support/Log.h"
#include "engine/support/Random.h"
#include "rules/Replay.h"

rules::Team DataManager::getTeam() const {
    rules::Team team;
    for (int unit = 0; unit < UNIT_COUNT; ++unit) team.levels[std::size_t(unit)] = getUnitLv(unit);
    for (int slot = 0; slot < SLOT_COUNT; ++slot) team.slots[std::size_t(slot)] = getUnitSlot(slot);
    return team;
}

void DataManager::startGameRecord() {
    if (tk::Random::shared().taken() != 0) tk::Random::seedShared(tk::Random::shared()());
    tk::Random& shared = tk::Random::shared();
    gameChance = tessark::Chance(shared.seed());
    shared();  // taken: the next game draws a seed of its own
    gameRecord = {};
    gameRecord.seed = gameChance.seed();
    gameRecord.grid = grid;
    gameRecord.team = getTeam();
    recording = getTutorialEndFlg() && gameRecord.team.withinCaps();
}

void DataManager::resumeGameRecord(const std::string& text) {
    recording = false;
    if (text.empty() || board.empty()) return;
    std::string error;
    std::optional<rules::GameRecord> record = rules::GameRecord::parse(text, error);
    if (!record) {
        tk::warn("the saved game's record cannot be read (" + error + "); the game goes on unrecorded");
        return;
    }
    rules::Replay replay(*record);
    const bool same = replay.playAll() && replay.state().board.size() == board.size() &&
                      std::equal(board.begin(), board.end(), replay.state().board.begin()) &&
                      replay.state().score == score && replay.state().moveNum == moveNum;
    if (!same) {
        tk::warn("the saved game's record does not replay to the saved board; the game goes on unrecorded");
        return;
    }
    gameRecord = std::move(*record);
    recording = true;
    gameChance = tessark::Chance(gameRecord.seed, replay.chanceTaken());
}

void DataManager::finishGameRecord() {
    if (!recording) return;
    gameRecord.finalScore = score;
    gameRecord.finalMoves = moveNum;
    GameRecords::keepFinished(gameRecord);
}
