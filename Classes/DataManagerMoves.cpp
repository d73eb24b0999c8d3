// The game's view of the move rules: card values with the team's bonus (the largest attack shown is kept
// as a record), legality and the hint list.
#include <algorithm>

#include "DataManager.h"

int DataManager::getAttack(int lv) {
    const int value = attack(lv);
    maxAtk = std::max(maxAtk, value);
    return value;
}

int DataManager::getUnitAttackBonus(int unit) const { return rules::unitAttackBonus(getUnitLv(unit)); }

int DataManager::getAllUnitAttackBonus() const {
    int bonus = 0;
    for (int unit = 0; unit < UNIT_COUNT; ++unit) bonus += getUnitAttackBonus(unit);
    return bonus;
}

void DataManager::refreshAttackBonus() { attackBonus = getAllUnitAttackBonus(); }

bool DataManager::isMovingGrid(int from, int to) {
    const CardStruct source = getCardStruct(from);
    if (source.type == CardType::Blue && source.lv >= 1 && getCardStruct(to).lv >= 1) getAttack(source.lv);
    return canMove(from, to);
}

// The attack of every weapon with a card beside it is noted, as judging its moves always has.
std::vector<int> DataManager::getBlinkCardGrids() {
    for (const CardStruct& card : board) {
        if (card.type != CardType::Blue || card.lv < 1) continue;
        for (int neighbour : getMoveGrids(card.gridNo)) {
            if (getCardStruct(neighbour).lv < 1) continue;
            getAttack(card.lv);
            break;
        }
    }
    return movableCards();
}
