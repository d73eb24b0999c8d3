// Progression: move records, level-up costs, units with picture variants, team slots and the gacha.
#include <set>

#include "RulesFixture.h"

// Drives the DataManager through its setters and reads the outcome back through its getters, so an
// expectation rests on the calls made just before it and their order matters. Tables of cases hold
// the values next to a step, where a wrong comparison would show. Levels carry most of the state:
// level 0 means a unit is not owned, a draw raises it to 1, and reaching certain levels switches
// the picture variant. Team slots are separate, hold unit numbers, and use -1 for empty.
TEST_F(RulesTest, BestMoveCountOnlyGrows) {
    dm->setMoveNum(30);
    dm->setMoveNum(12);
    EXPECT_EQ(dm->getMoveNum(), 12);
    EXPECT_EQ(dm->getMaxMoveNum(), 30);
    dm->setMoveNum(31);
    EXPECT_EQ(dm->getMaxMoveNum(), 31);
}

TEST_F(RulesTest, LevelUpCostGrowsInStepsOf300) {
    // The pairs 15/16 and 23/24 sit on both sides of a step, so a limit that is off by one level
    // fails here. The top value is still a multiple of the step: 37800 = 126 * 300.
    const struct {
        int lv;
        int cost;
    } cases[] = {{1, 300}, {2, 600}, {15, 600}, {16, 900}, {23, 900}, {24, 1200}, {100, 37800}};
    for (const auto& c : cases) EXPECT_EQ(dm->getLvUpCost(c.lv), c.cost) << c.lv;
}

TEST_F(RulesTest, PictureVariantsUnlockAtFiftyAndHundred) {
    dm->setUnitLv(3, 49);
    EXPECT_EQ(dm->getUnitImageType(3), 0);
    dm->changeUnitImageType(3);  // not unlocked yet
    EXPECT_EQ(dm->getUnitImageType(3), 0);

    dm->setUnitLv(3, 50);
    EXPECT_EQ(dm->getUnitImageType(3), 1);
    // At level 50 variant 2 is still locked, so the change after variant 1 wraps round to 0.
    dm->changeUnitImageType(3);
    EXPECT_EQ(dm->getUnitImageType(3), 0);
    dm->setUnitLv(3, 51);  // only reaching 50 exactly switches
    EXPECT_EQ(dm->getUnitImageType(3), 0);

    const struct {
        int lv;
        std::vector<int> cycle;  // variants after each change, starting from 0
    } cases[] = {{70, {1, 0, 1}}, {100, {1, 2, 0, 1}}};
    for (const auto& c : cases) {
        // Reaching level 100 may select variant 2 by itself, as unit 5 shows below, so the loop
        // that follows steps back to 0 before the cycle is compared.
        dm->setUnitLv(4, c.lv);
        while (dm->getUnitImageType(4) != 0) dm->changeUnitImageType(4);
        for (int expected : c.cycle) {
            dm->changeUnitImageType(4);
            EXPECT_EQ(dm->getUnitImageType(4), expected) << "level " << c.lv;
        }
    }
    dm->setUnitLv(5, 100);
    EXPECT_EQ(dm->getUnitImageType(5), 2);
}

TEST_F(RulesTest, SlotsFillTheFirstEmptyOne) {
    for (int slot = 0; slot < 3; ++slot) dm->removeUnit(slot);
    EXPECT_EQ(dm->getSelectedUnitNum(), 0);
    // addUnit takes a unit and removeUnit a slot: the three additions give {2, 9, 4}, and removing
    // slot 1 leaves a gap in the middle without moving unit 4 down.
    dm->addUnit(2);
    dm->addUnit(9);
    dm->addUnit(4);
    dm->removeUnit(1);
    EXPECT_EQ(dm->getUnitSlot(1), -1);

    dm->addUnit(5);  // {2, -1, 4} -> {2, 5, 4}
    EXPECT_EQ(dm->getUnitSlot(0), 2);
    EXPECT_EQ(dm->getUnitSlot(1), 5);
    EXPECT_EQ(dm->getUnitSlot(2), 4);
    EXPECT_TRUE(dm->isSelectedUnit(5));
    EXPECT_FALSE(dm->isSelectedUnit(3));

    dm->removeUnit(1);
    dm->addUnit(3);  // {2, 3, 4}
    dm->addUnit(6);  // full: no change
    EXPECT_EQ(dm->getUnitSlot(1), 3);
    EXPECT_FALSE(dm->isSelectedUnit(6));
    dm->removeUnit(0);
    EXPECT_EQ(dm->getUnitSlot(0), -1);
    EXPECT_EQ(dm->getSelectedUnitNum(), 2);
    EXPECT_FALSE(dm->isSelectedUnit(-1));  // an empty slot is no unit
}

TEST_F(RulesTest, GachaDrawsOnlyUnownedUnits) {
    // Unit 2 is the one unit at level 0, so the random draw has a single possible result.
    setUnitLevels({1, 5, 0, 7, 1, 1, 1});
    EXPECT_EQ(dm->getUnitNum(), 6);
    EXPECT_EQ(dm->getGachaRestNum(), 1);
    EXPECT_EQ(dm->getUnitGacha(), 2);
    EXPECT_EQ(dm->getUnitLv(2), 1);
    EXPECT_EQ(dm->getGachaRestNum(), 0);

    // Every unit owned: nothing changes and the draw reports -1.
    EXPECT_EQ(dm->getUnitGacha(), -1);
    EXPECT_EQ(dm->getUnitLv(1), 5);
    EXPECT_EQ(dm->getUnitLv(3), 7);
}

TEST_F(RulesTest, GachaReachesEveryUnownedUnit) {
    std::set<int> drawn;
    // The loop stops as soon as all six units have been drawn. With equally likely draws, missing
    // one of them in 200 rounds has a chance of about 1 in 10^15.
    for (int round = 0; round < 200 && drawn.size() < 6; ++round) {
        // A draw makes its unit owned, so the levels are put back each round; otherwise the pool
        // would shrink and the test would pass without showing that the first draw can reach each
        // unit.
        setUnitLevels({1, 0, 0, 0, 0, 0, 0});
        drawn.insert(dm->getUnitGacha());
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(RulesTest, UnitIndicesOutsideTheRosterAreIgnored) {
    dm->setUnitLv(7, 50);
    dm->setUnitLv(-1, 50);
    dm->changeUnitImageType(9);
    dm->removeUnit(3);
    EXPECT_EQ(dm->getUnitLv(7), 0);
    EXPECT_EQ(dm->getUnitImageType(-1), 0);
    EXPECT_EQ(dm->getUnitSlot(3), -1);
    EXPECT_EQ(dm->getUnitNum(), 1);
}
