// The DataManager singleton: creation, discarding, and the start values of every field.
#include "DataManager.h"

#include "engine/support/Random.h"

DataManager* DataManager::instance = nullptr;

DataManager* DataManager::getInstance() {
    if (instance == nullptr) instance = new DataManager();
    return instance;
}

void DataManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

// Fields start at the defaults of a fresh install: unit 0 owned at level 1 and standing in slot 0.
DataManager::DataManager()
    : unitLvs(UNIT_COUNT, 0),
      unitImageTypes(UNIT_COUNT, 0),
      unitSlots(SLOT_COUNT, -1),
      gameChance(tk::Random::shared()) {
    unitLvs[0] = 1;
    unitSlots[0] = 0;
    refreshAttackBonus();
    makeEncryptDatabase();
    load();
}
