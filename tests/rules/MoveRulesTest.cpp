// Move legality (with both skill effects), merges, score and gauge, kill history and the hint list.
#include "RulesFixture.h"

namespace {

struct MoveCase {
    const char* source;
    const char* target;
    int skill5, skill6;
    bool legal;
};

}  // namespace

TEST_F(RulesTest, MoveLegalityFollowsTypesLevelsAndSkillEffects) {
    const MoveCase cases[] = {
        {"B3", "R3", 0, 0, true},                              // 150 >= 135
        {"B3", "R4", 0, 0, false},                             // 150 < 180
        {"B3", "R4", 1, 0, true},                              // 150 counts as 195
        {"B3", "R4", 0, 1, true},                              // 180 counts as 120
        {"B2", "R4", 1, 0, false},                             // 130 < 180
        {"B2", "R4", 0, 1, false},                             // 100 < 120
        {"B2", "Y2", 0, 0, true},                              // 100 >= 100
        {"B2", "Y3", 0, 0, false}, {"B2", "Y3", 0, 1, false},  // the enemy effect leaves skill cards alone
        {"B2", "Y3", 1, 0, false},                             // 130 < 150
        {"B3", "Y4", 1, 0, false},                             // 195 < 200
        {"B4", "B4", 0, 0, true},  {"B4", "B3", 0, 0, false},
        {"Y5", "Y5", 0, 0, true},  {"Y6", "Y6", 0, 0, false},  // a skill card never passes level 6
        {"Y2", "Y3", 0, 0, false}, {"Y1", "B1", 0, 0, false},
        {"Y9", "R1", 0, 0, false}, {"R5", "R1", 0, 0, false},  // enemies never move
        {"R5", "B1", 0, 0, false},
    };
    for (const MoveCase& c : cases) {
        layBoard({c.source, c.target});
        dm->setSkill5Num(c.skill5);
        dm->setSkill6Num(c.skill6);
        EXPECT_EQ(dm->isMovingGrid(0, 1), c.legal)
            << c.source << " onto " << c.target << " skill5 " << c.skill5 << " skill6 " << c.skill6;
    }
}

TEST_F(RulesTest, SkillFiveTruncatesBeforeScaling) {
    setUnitLevels({6});  // bonus 25: a level-5 weapon has attack 275, which counts as 351
    layBoard({"B5", "Y7", "--", "--", "--", "R8"});
    dm->setSkill5Num(1);
    EXPECT_TRUE(dm->isMovingGrid(0, 1));   // 351 >= 350
    EXPECT_FALSE(dm->isMovingGrid(0, 5));  // 351 < 360
    EXPECT_EQ(dm->getMaxAtk(), 275);
}

TEST_F(RulesTest, UnitLevelsAddToEveryWeapon) {
    const struct {
        std::vector<int> levels;
        int bonus;
    } cases[] = {
        {{1}, 0},
        {{100}, 500},  // 500 at the top level, not 495
        {{99}, 490},
        {{2, 0, 3, 0, 0, 0, 100}, 5 + 10 + 500},  // every owned unit counts, slotted or not
    };
    for (const auto& c : cases) {
        setUnitLevels({1, 0, 0, 0, 0, 0, 0});
        setUnitLevels(c.levels);
        EXPECT_EQ(dm->getAllUnitAttackBonus(), c.bonus);
        EXPECT_EQ(dm->getAttack(1), 50 + c.bonus);
    }
    EXPECT_EQ(dm->getUnitAttackBonus(1), 0);  // not owned
}

TEST_F(RulesTest, MergingWeaponsAndSkillCardsRaisesLevelAndRecords) {
    layBoard({"B3", "B3", "Y5", "Y5"});
    dm->mergeGrid(0, 1);
    dm->mergeGrid(2, 3);
    const std::vector<CardStruct> board = dm->getBoard();
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].gridNo, 1);  // the dragged card keeps its place in the list
    EXPECT_EQ(board[0].lv, 4);
    EXPECT_EQ(board[1].gridNo, 3);
    EXPECT_EQ(board[1].lv, 6);
    EXPECT_EQ(dm->getCurrentMaxBlueLv(), 4);
    EXPECT_EQ(dm->getCurrentMaxYellowLv(), 6);
}

TEST_F(RulesTest, ChargingASkillCardFillsTheGaugeUpToItsCap) {
    EXPECT_EQ(dm->getUpSkillPoint(1), 3);
    EXPECT_EQ(dm->getUpSkillPoint(2), 12);
    EXPECT_EQ(dm->getUpSkillPoint(3), 42);
    EXPECT_EQ(dm->getUpSkillPoint(4), 150);
    EXPECT_EQ(dm->getUpSkillPoint(5), 525);
    EXPECT_EQ(dm->getUpSkillPoint(6), 1838);

    setUnitLevels({100});
    layBoard({"B1", "Y6"});
    dm->mergeGrid(0, 1);
    EXPECT_EQ(dm->getSkillGauge(), 1000);
    EXPECT_EQ(dm->getCardStruct(1).type, CardType::Blue);
    EXPECT_EQ(dm->getCardStruct(1).lv, 1);

    dm->subSkillGauge(1200);  // no lower bound
    EXPECT_EQ(dm->getSkillGauge(), -200);
    dm->addSkillGauge(150);
    EXPECT_EQ(dm->getSkillGauge(), -50);
}

TEST_F(RulesTest, DefeatingAnEnemyScoresAThirdOfItsHp) {
    setUnitLevels({100});
    layBoard({"B1", "R4"});
    dm->mergeGrid(0, 1);
    EXPECT_EQ(dm->getScore(), 60);
    EXPECT_EQ(dm->getTotalScore(), 60);
    EXPECT_EQ(dm->getHighScore(), 0);  // during the tutorial the high score stays
    EXPECT_FALSE(dm->isHighScore());
    EXPECT_EQ(dm->getKillHistory(), std::vector<int>{4});

    endTutorial();
    dm->addScore(1);
    EXPECT_EQ(dm->getHighScore(), 61);
    EXPECT_TRUE(dm->isHighScore());
}

TEST_F(RulesTest, KillHistoryKeepsTheLastTen) {
    for (int lv = 1; lv <= 11; ++lv) dm->addKillHistory(lv);
    const std::vector<int> expected{2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(dm->getKillHistory(), expected);
    EXPECT_EQ(dm->getMaxKillLv(), 11);
    dm->addKillHistory(3);
    EXPECT_EQ(dm->getMaxKillLv(), 11);
}

TEST_F(RulesTest, RemovingTheMaxLevelKillsWeakensThemByFive) {
    const struct {
        std::vector<int> history;
        std::vector<int> expected;
    } cases[] = {
        {{3, 9, 9, 12}, {3, 9, 9, 7}},
        {{4, 4}, {1, 1}},
        {{12, 2, 12}, {7, 2, 7}},
    };
    for (const auto& c : cases) {
        dm->initBoard();  // dealing empties the history
        dm->clearBoard();
        for (int lv : c.history) dm->addKillHistory(lv);
        const int maxLv = dm->getMaxKillLv();
        dm->removeMaxLvKillHistory();
        EXPECT_EQ(dm->getKillHistory(), c.expected);
        EXPECT_EQ(dm->getMaxKillLv(), maxLv);
    }
}

TEST_F(RulesTest, MoveGridsListRealNeighboursInOrder) {
    EXPECT_EQ(dm->getMoveGrids(0), (std::vector<int>{5, 1}));
    EXPECT_EQ(dm->getMoveGrids(6), (std::vector<int>{1, 11, 5, 7, 10, 12}));
    EXPECT_EQ(dm->getMoveGrids(24), (std::vector<int>{19, 18, 23}));
    EXPECT_EQ(dm->getMoveGrids(4), (std::vector<int>{9, 3}));
    EXPECT_EQ(dm->getMoveGrids(21), (std::vector<int>{16, 20, 22}));
}

TEST_F(RulesTest, BlinkListHoldsCardsWithAMoveInBoardOrder) {
    // Every weapon is weaker than each neighbouring enemy and skill card, and no two neighbouring weapons
    // or skill cards of level 5 or less share a level: nothing can move.
    const std::vector<std::string> stuck = {
        "B1", "R2", "B1", "R2", "B1",  //
        "Y2", "Y3", "Y2", "Y3", "Y2",  //
        "R3", "B2", "R3", "B2", "R3",  //
        "Y4", "Y5", "Y4", "Y5", "Y4",  //
        "R3", "R3", "Y6", "Y6", "R3",
    };
    layBoard(stuck);
    EXPECT_TRUE(dm->getBlinkCardGrids().empty());

    std::vector<std::string> movable = stuck;
    movable[22] = "Y5";  // 22 and its neighbours 16 and 18 may now merge
    layBoard(movable);
    EXPECT_EQ(dm->getBlinkCardGrids(), (std::vector<int>{16, 18, 22}));

    layBoard(stuck);
    setUnitLevels({9});  // +40: weapons of level 1 (90) and 2 (140) now defeat enemies of level 2 and 3
    EXPECT_EQ(dm->getBlinkCardGrids(), (std::vector<int>{0, 2, 4, 11, 13}));
}
