// The game's side of a turn, a skill and a continue: each one call that plays it by the rules
// (rules/GameState.h) and keeps the records around it (move and kill records, mission counting, totals and
// the high score).
#include <algorithm>

#include "DataManager.h"

rules::TurnResult DataManager::playMove(int from, int to, std::optional<CardType> scriptedDeal) {
    if (!isMovingGrid(from, to)) return {};  // noted as a touch notes it (the attack record)
    rules::TurnResult result =
        scriptedDeal ? playScriptedMove(from, to, *scriptedDeal) : GameState::playMove(from, to, gameChance);
    if (!result.played) return result;
    // Moves the rules turned down have already returned, so the record holds played moves only.
    // The team is noted ahead of the move, so a change of units stands before the move it affects.
    if (recording) {
        gameRecord.noteTeam(getTeam());
        gameRecord.addMove(from, to);
    }
    maxMoveNum = std::max(maxMoveNum, moveNum);
    if (result.target.type == CardType::Red) maxKillHp = std::max(maxKillHp, getHp(result.target.lv));
    // A mission is complete while missionProgress is ahead of missionReceived. Testing this again
    // before checkMission keeps one move from counting two missions: with both at 3, a hit here
    // makes progress 4 and the later check is skipped.
    if (!isReplaying() && !isCurrentMissionComplete()) countMission(result.source, result.target);
    noteScore(result.scoreGained);
    if (!isReplaying() && !isCurrentMissionComplete()) checkMission();
    return result;
}

rules::SkillResult DataManager::useSkill(int unit) {
    const rules::SkillResult result = GameState::useSkill(unit, gameChance);
    if (!result.used) return result;
    if (recording) {
        gameRecord.noteTeam(getTeam());
        gameRecord.addSkill(unit);
    }
    ++totalUseSkillNum;
    if (!isReplaying() && !isCurrentMissionComplete()) {
        const MissionRecord mission = getCurrentMission();
        // Tested with >= so that a count already past the goal still completes the mission.
        if (mission.kind == MissionKind::SkillsUsed && useSkillNum >= mission.goal) ++missionProgress;
    }
    return result;
}

std::vector<int> DataManager::continueGame(int cards) {
    if (recording) gameRecord.addContinue(cards);
    return GameState::continueGame(cards);
}

void DataManager::countMission(const CardStruct& source, const CardStruct& target) {
    const MissionRecord mission = getCurrentMission();
    bool hit = false;
    switch (mission.kind) {
        case MissionKind::WeaponAttack:
            // The merged weapon stands one level above the target: a level 4 target is judged by
            // the attack of level 5. getAttack also raises maxAtk to that value.
            hit = target.type == CardType::Blue && getAttack(target.lv + 1) >= mission.goal;
            break;
        case MissionKind::EnemyHp:
            hit = target.type == CardType::Red && getHp(target.lv) >= mission.goal;
            break;
        case MissionKind::ChargeSkill:
            hit =
                source.type == CardType::Blue && target.type == CardType::Yellow && target.lv >= mission.goal;
            break;
        default:
            break;
    }
    if (hit) ++missionProgress;
}

// Merges without counting a move, recording it or judging missions; only the score gained reaches
// the totals.
void DataManager::mergeGrid(int from, int to) {
    cpp_int gained;
    merge(from, to, &gained);
    noteScore(gained);
}

void DataManager::addScore(const cpp_int& n) {
    GameState::addScore(n);
    noteScore(n);
}

// Expects `score` to include `gained` already, as addScore ensures. With a high score of 500, a
// gain of 30 that brings the score to 510 adds 30 to the total and makes the high score 510.
// During the lesson only the total grows.
void DataManager::noteScore(const cpp_int& gained) {
    totalScore += gained;
    if (getTutorialEndFlg() && score > highScore) {
        highScore = score;
        highScoreFlg = 1;
    }
}
