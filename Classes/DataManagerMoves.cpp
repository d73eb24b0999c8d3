// The rules of a move: card values, move legality, merging, the hint list, score, gauge and kill history.
#include <algorithm>
#include <cmath>

#include "DataManager.h"

int DataManager::getAttack(int lv) {
    const int attack = 50 * lv + getAllUnitAttackBonus();
    maxAtk = std::max(maxAtk, attack);
    return attack;
}

int DataManager::getUnitAttackBonus(int unit) const {
    const int lv = getUnitLv(unit);
    if (lv == 0) return 0;
    return lv == 100 ? 500 : 5 * (lv - 1);
}

int DataManager::getAllUnitAttackBonus() const {
    int bonus = 0;
    for (int unit = 0; unit < UNIT_COUNT; ++unit) bonus += getUnitAttackBonus(unit);
    return bonus;
}

cpp_int DataManager::getUpSkillPoint(int lv) const { return cpp_int(std::trunc(std::pow(3.5, lv))); }

// An empty cell (lv 0) neither moves nor can be moved onto.
bool DataManager::isMovingGrid(int from, int to) {
    const CardStruct source = getCardStruct(from);
    const CardStruct target = getCardStruct(to);
    if (source.lv < 1 || target.lv < 1) return false;
    if (source.type == CardType::Yellow) {
        return target.type == CardType::Yellow && source.lv == target.lv && source.lv <= 5;
    }
    if (source.type != CardType::Blue) return false;
    if (target.type == CardType::Blue) return source.lv == target.lv;

    int attack = getAttack(source.lv);
    if (skill5Num > 0) attack = attack / 10 * 13;
    if (target.type == CardType::Yellow) return attack >= getSp(target.lv);
    int hp = getHp(target.lv);
    if (skill6Num > 0) hp = hp / 3 * 2;
    return attack >= hp;
}

void DataManager::mergeGrid(int from, int to) {
    const CardStruct source = getCardStruct(from);
    const CardStruct target = getCardStruct(to);
    if (from == to || source.lv < 1 || target.lv < 1) return;
    removeCardStruct(to);
    const auto moved = findCard(from);
    moved->gridNo = to;
    if (source.type == target.type) {
        moved->lv += 1;
        int& record = source.type == CardType::Blue ? currentMaxBlueLv : currentMaxYellowLv;
        record = std::max(record, moved->lv);
    } else if (target.type == CardType::Yellow) {
        addSkillGauge(getUpSkillPoint(target.lv));
    } else if (target.type == CardType::Red) {
        addScore(getHp(target.lv) / 3);
    }
}

std::vector<int> DataManager::getMoveGrids(int gridNo) const {
    const int n = grid;
    const int c = gridNo % n;
    const bool notFirst = c != 0;
    const bool notLast = c != n - 1;
    std::vector<int> cells;
    const auto keep = [&](int cell, bool columnOk) {
        if (columnOk && cell >= 0 && cell < n * n) cells.push_back(cell);
    };
    keep(gridNo - n, true);
    keep(gridNo + n, true);
    if (c % 2 == 1) {
        keep(gridNo - 1, notFirst);
        keep(gridNo + 1, notLast);
        keep(gridNo + n - 1, notFirst);
        keep(gridNo + n + 1, notLast);
    } else {
        keep(gridNo - n - 1, notFirst);
        keep(gridNo - n + 1, notLast);
        keep(gridNo - 1, notFirst);
        keep(gridNo + 1, notLast);
    }
    return cells;
}

std::vector<int> DataManager::getBlinkCardGrids() {
    std::vector<int> movable;
    for (const CardStruct& card : board) {
        for (int neighbour : getMoveGrids(card.gridNo)) {
            if (isMovingGrid(card.gridNo, neighbour)) {
                movable.push_back(card.gridNo);
                break;
            }
        }
    }
    return movable;
}

void DataManager::addScore(const cpp_int& n) {
    totalScore += n;
    score += n;
    if (getTutorialEndFlg() && score > highScore) {
        highScore = score;
        highScoreFlg = 1;
    }
}

void DataManager::addSkillGauge(const cpp_int& n) {
    skillGauge += n;
    if (skillGauge >= SKILL_GAUGE_MAX) skillGauge = SKILL_GAUGE_MAX;
}

void DataManager::addKillHistory(int lv) {
    killHistory.push_back(lv);
    if (static_cast<int>(killHistory.size()) > KILL_HISTORY_SIZE) killHistory.erase(killHistory.begin());
    maxKillLv = std::max(maxKillLv, lv);
}

void DataManager::removeMaxLvKillHistory() {
    for (int& lv : killHistory) {
        if (lv == maxKillLv) lv = std::max(lv - 5, 1);
    }
}
