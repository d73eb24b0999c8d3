// Progression: the leaderboard's view of the high score, move records, the roster of units with levels,
// picture variants and the three team slots.
#include <algorithm>
#include <climits>
#include <cmath>

#include "DataManager.h"
#include "engine/support/Random.h"

// Keeps the player's roster in vectors indexed by unit, where level 0 means not owned, and the
// team in slots that hold a unit number or -1 for empty. Level changes made here also refresh the
// cached attack bonus, which is summed over all units and not just the team. The vectors must be
// filled, as loading the store does, before these methods index them.
int DataManager::getLeaderboardHighScore() const {
    if (highScore > INT_MAX) return INT_MAX;
    if (highScore < INT_MIN) return INT_MIN;
    return highScore.convert_to<int>();
}

void DataManager::setMoveNum(int n) {
    moveNum = std::min(n, rules::MAX_MOVE_NUM);
    maxMoveNum = std::max(maxMoveNum, n);
}

int DataManager::getUnitNum() const {
    return static_cast<int>(std::count_if(unitLvs.begin(), unitLvs.end(), [](int lv) { return lv > 0; }));
}

// Gives a random unowned unit at level 1 and returns its number, or -1 when all are owned.
int DataManager::getUnitGacha() {
    std::vector<int> unowned;
    for (int unit = 0; unit < UNIT_COUNT; ++unit) {
        if (unitLvs[unit] == 0) unowned.push_back(unit);
    }
    if (unowned.empty()) return -1;
    // Draws from the shared source, not gameChance, so the recorded game's sequence of chance is
    // undisturbed.
    tk::Random::shared().shuffle(unowned.begin(), unowned.end());
    unitLvs[unowned.front()] = 1;
    refreshAttackBonus();
    return unowned.front();
}

int DataManager::getUnitLv(int unit) const { return isUnit(unit) ? unitLvs[unit] : 0; }

void DataManager::setUnitLv(int unit, int lv) {
    if (!isUnit(unit)) return;
    unitLvs[unit] = lv;
    refreshAttackBonus();
    // Only landing exactly on 50 or 100 switches the picture; other levels keep the chosen
    // variant.
    if (lv == 50) unitImageTypes[unit] = 1;
    if (lv == 100) unitImageTypes[unit] = 2;
}

int DataManager::getUnitImageType(int unit) const { return isUnit(unit) ? unitImageTypes[unit] : 0; }

void DataManager::changeUnitImageType(int unit) {
    if (!isUnit(unit)) return;
    const int lv = unitLvs[unit];
    int& variant = unitImageTypes[unit];
    if (lv >= 100) {
        // Cycles 0, 1, 2, 0 from level 100; levels 50 to 99 alternate between 0 and 1, and lower
        // ones change nothing.
        variant = variant + 1 > 2 ? 0 : variant + 1;
    } else if (lv >= 50) {
        variant = variant + 1 > 1 ? 0 : variant + 1;
    }
}

int DataManager::getUnitSlot(int slot) const { return slot >= 0 && slot < SLOT_COUNT ? unitSlots[slot] : -1; }

bool DataManager::isSelectedUnit(int unit) const {
    // Without the sign check, -1 would match an empty slot.
    return unit >= 0 && std::find(unitSlots.begin(), unitSlots.end(), unit) != unitSlots.end();
}

int DataManager::getSelectedUnitNum() const {
    return static_cast<int>(std::count_if(unitSlots.begin(), unitSlots.end(), [](int u) { return u >= 0; }));
}

void DataManager::addUnit(int unit) {
    const auto empty = std::find(unitSlots.begin(), unitSlots.end(), -1);
    // A full team is left unchanged.
    if (empty != unitSlots.end()) *empty = unit;
}

void DataManager::removeUnit(int slot) {
    if (slot >= 0 && slot < SLOT_COUNT) unitSlots[slot] = -1;
}

// Rounding up before multiplying makes the cost climb in steps of 300: level 1 costs 300, levels 2
// to 15 cost 600, level 16 costs 900.
cpp_int DataManager::getLvUpCost(int lv) const { return 300 * cpp_int(std::ceil(std::pow(1.05, lv - 1))); }
