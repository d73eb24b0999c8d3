// Watching a record: the player's game and everything a turn or the end of a game touches are set aside
// while the model plays the record's game, and put back after.
#include <tuple>
#include <utility>

#include "DataManager.h"

auto DataManager::setAsideMembers(DataManager& data) {
    return std::tie(static_cast<rules::GameState&>(data), data.gameChance, data.gameRecord, data.recording,
                    data.totalScore, data.highScore, data.exp, data.highScoreFlg, data.maxMoveNum,
                    data.maxKillHp, data.maxAtk, data.totalUseSkillNum, data.missionProgress,
                    data.missionReceived, data.playNum, data.moviePlayNum, data.diamond, data.displayedResult,
                    data.unitLvs, data.unitImageTypes, data.unitSlots);
}

namespace {

// The values behind a tuple of references.
template <typename... Member>
std::tuple<Member...> valuesOf(const std::tuple<Member&...>& members) {
    return std::tuple<Member...>(members);
}

}  // namespace

struct DataManager::SetAside {
    decltype(valuesOf(setAsideMembers(std::declval<DataManager&>()))) values;
};

void DataManager::SetAsideDeleter::operator()(SetAside* kept) const { delete kept; }

void DataManager::beginReplay(const rules::GameRecord& record) {
    if (isReplaying()) endReplay();
    replaySetAside.reset(new SetAside{valuesOf(setAsideMembers(*this))});
    recording = false;
    static_cast<rules::GameState&>(*this) = rules::GameState{};
    grid = record.grid;
    setReplayTeam(record.team);
    gameChance = tessark::Chance(record.seed);
    deal(gameChance);
    beganGrid = moveTargetGrid = -1;
    lockGrid = false;
}

void DataManager::setReplayTeam(const rules::Team& team) {
    if (!isReplaying()) return;
    unitLvs.assign(team.levels.begin(), team.levels.end());
    unitSlots.assign(team.slots.begin(), team.slots.end());
    refreshAttackBonus();
}

void DataManager::endReplay() {
    if (!isReplaying()) return;
    const std::unique_ptr<SetAside, SetAsideDeleter> kept = std::move(replaySetAside);
    setAsideMembers(*this) = std::move(kept->values);
    beganGrid = moveTargetGrid = -1;
    lockGrid = false;
}
