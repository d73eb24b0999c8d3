// Watching a record: the player's game and everything a turn or the end of a game touches are set aside
// while the model plays the record's game, and put back after.
#include "DataManager.h"

void DataManager::beginReplay(const rules::GameRecord& record) {
    if (isReplaying()) endReplay();
    replaySetAside =
        std::make_unique<SetAside>(SetAside{gameState(),     gameChance,      gameRecord, recording,
                                            totalScore,      highScore,       exp,        highScoreFlg,
                                            maxMoveNum,      maxKillHp,       maxAtk,     totalUseSkillNum,
                                            missionProgress, missionReceived, playNum,    moviePlayNum,
                                            diamond,         displayedResult, unitLvs,    unitImageTypes,
                                            unitSlots});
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
    const SetAside kept = std::move(*replaySetAside);
    replaySetAside.reset();
    static_cast<rules::GameState&>(*this) = kept.game;
    gameChance = kept.gameChance;
    gameRecord = kept.gameRecord;
    recording = kept.recording;
    totalScore = kept.totalScore;
    highScore = kept.highScore;
    exp = kept.exp;
    highScoreFlg = kept.highScoreFlg;
    maxMoveNum = kept.maxMoveNum;
    maxKillHp = kept.maxKillHp;
    maxAtk = kept.maxAtk;
    totalUseSkillNum = kept.totalUseSkillNum;
    missionProgress = kept.missionProgress;
    missionReceived = kept.missionReceived;
    playNum = kept.playNum;
    moviePlayNum = kept.moviePlayNum;
    diamond = kept.diamond;
    displayedResult = kept.displayedResult;
    unitLvs = kept.unitLvs;
    unitImageTypes = kept.unitImageTypes;
    unitSlots = kept.unitSlots;
    beganGrid = moveTargetGrid = -1;
    lockGrid = false;
}
