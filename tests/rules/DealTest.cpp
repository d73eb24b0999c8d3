// Dealing boards, the tutorial board, enemy levels (statistically and exactly for a seed) and the board-wide
// conversions.
#include <algorithm>
#include <map>
#include <set>

#include "RulesFixture.h"
#include "engine/support/Random.h"

namespace {

// Indexing the result with a kind that no card has yields 0, because operator[] of a map inserts a
// zero count. The callers therefore hold it in a map that isn't const.
std::map<CardType, int> countKinds(const std::vector<CardStruct>& board) {
    std::map<CardType, int> kinds;
    for (const CardStruct& card : board) ++kinds[card.type];
    return kinds;
}

// A set drops repeats, so its size equals the number of cards only when no two share a cell. It is
// also sorted, so its first and last elements are the lowest and highest cell in use.
std::set<int> cellsOf(const std::vector<CardStruct>& board) {
    std::set<int> cells;
    for (const CardStruct& card : board) cells.insert(card.gridNo);
    return cells;
}

// Share of draws of getEnemyLv() equal to each level.
std::map<int, double> enemyLevelShares(DataManager* dm, int draws) {
    std::map<int, double> shares;
    for (int i = 0; i < draws; ++i) shares[dm->getEnemyLv()] += 1.0 / draws;
    return shares;
}

}  // namespace

TEST_F(RulesTest, DealingSharesDependOnTheGridSize) {
    // Each row adds up to a full board: 9 + 6 + 10 = 25, 5 + 3 + 8 = 16 and 3 + 2 + 4 = 9.
    const struct { int n, blue, red, yellow; } cases[] = {{5, 9, 6, 10}, {4, 5, 3, 8}, {3, 3, 2, 4}};
    for (const auto& c : cases) {
        // The board has to be emptied before each deal, since initBoard() leaves a board that
        // already has cards alone and the next size would never be dealt.
        dm->clearBoard();
        dm->setGrid(c.n);
        dm->initBoard();
        const std::vector<CardStruct> board = dm->getBoard();
        ASSERT_EQ(static_cast<int>(board.size()), c.n * c.n);
        std::map<CardType, int> kinds = countKinds(board);
        EXPECT_EQ(kinds[CardType::Blue], c.blue) << c.n;
        EXPECT_EQ(kinds[CardType::Red], c.red) << c.n;
        EXPECT_EQ(kinds[CardType::Yellow], c.yellow) << c.n;
        // n * n different cells with 0 as the lowest and n * n - 1 as the highest leave no gap, so
        // these three checks together prove that each cell gets exactly one card.
        EXPECT_EQ(static_cast<int>(cellsOf(board).size()), c.n * c.n);
        EXPECT_EQ(*cellsOf(board).begin(), 0);
        EXPECT_EQ(*cellsOf(board).rbegin(), c.n * c.n - 1);
        EXPECT_TRUE(std::all_of(board.begin(), board.end(), [](const CardStruct& s) { return s.lv == 1; }));
        // The list is in dealing order: weapons first, then enemies, then skill cards.
        EXPECT_EQ(board.front().type, CardType::Blue);
        EXPECT_EQ(board.back().type, CardType::Yellow);
    }
}

TEST_F(RulesTest, DealingResetsKillsAndContinuesButLeavesAStartedBoard) {
    // Kills and continues are given values first, so that the zeros after the deal show a reset
    // and not just the starting state.
    dm->addKillHistory(9);
    dm->setContinueNum(2);
    dm->initBoard();
    EXPECT_TRUE(dm->getKillHistory().empty());
    EXPECT_EQ(dm->getMaxKillLv(), 0);
    EXPECT_EQ(dm->getContinueNum(), 0);

    const std::vector<CardStruct> dealt = dm->getBoard();
    dm->setContinueNum(1);
    dm->addKillHistory(4);
    dm->initBoard();  // a board in play (or resumed) stays as it is
    EXPECT_EQ(dm->getContinueNum(), 1);
    EXPECT_EQ(dm->getKillHistory(), std::vector<int>{4});
    ASSERT_EQ(dm->getBoard().size(), dealt.size());
    for (std::size_t i = 0; i < dealt.size(); ++i) EXPECT_EQ(dm->getBoard()[i].gridNo, dealt[i].gridNo);
}

TEST_F(RulesTest, ClearBoardResetsTheRunningGameOnly) {
    endTutorial();
    layBoard({"B1", "R1"});
    dm->setMoveNum(30);
    dm->setUseSkillNum(2);
    dm->addScore(500);
    dm->addSkillGauge(400);
    dm->setCurrentMaxBlueLv(7);
    dm->setCurrentMaxRedLv(4);
    dm->setCurrentMaxYellowLv(3);
    dm->setSkill5Num(2);
    dm->setSkill6Num(2);
    dm->setSkill8Num(2);
    dm->setDisplayedResult(true);
    dm->setContinueNum(2);
    dm->addKillHistory(5);

    dm->clearBoard();
    EXPECT_TRUE(dm->getBoard().empty());
    EXPECT_EQ(dm->getMoveNum(), 0);
    EXPECT_EQ(dm->getUseSkillNum(), 0);
    EXPECT_EQ(dm->getScore(), 0);
    EXPECT_EQ(dm->getSkillGauge(), 0);
    // A maximum of 1 for each of the three kinds gives 3; before the call the sum was 7 + 4 + 3 =
    // 14.
    EXPECT_EQ(dm->getCurrentMaxBlueLv() + dm->getCurrentMaxRedLv() + dm->getCurrentMaxYellowLv(), 3);
    EXPECT_EQ(dm->getSkill5Num() + dm->getSkill6Num() + dm->getSkill8Num(), 0);
    EXPECT_FALSE(dm->isHighScore());
    EXPECT_FALSE(dm->isDisplayedResult());
    // Kept: continues, kill history, totals and bests.
    EXPECT_EQ(dm->getContinueNum(), 2);
    EXPECT_EQ(dm->getKillHistory(), std::vector<int>{5});
    EXPECT_EQ(dm->getTotalScore(), 500);
    EXPECT_EQ(dm->getHighScore(), 500);
    EXPECT_EQ(dm->getMaxMoveNum(), 30);
}

TEST_F(RulesTest, TutorialBoardIsFixed) {
    dm->setGrid(3);
    dm->addKillHistory(3);
    dm->initTutorialBoard();
    const std::vector<CardStruct> board = dm->getBoard();
    ASSERT_EQ(board.size(), 9u);
    // The index is the cell number. The only card above level 1 is the enemy of level 2 on cell 0.
    const std::string expected[] = {"R2", "R1", "B1", "R1", "B1", "Y1", "R1", "Y1", "R1"};
    for (int cell = 0; cell < 9; ++cell) {
        const char kind = board[cell].type == CardType::Blue     ? 'B'
                          : board[cell].type == CardType::Yellow ? 'Y'
                                                                 : 'R';
        // A char plus a std::string makes a string, so 'R' and level 2 give "R2".
        EXPECT_EQ(kind + std::to_string(board[cell].lv), expected[cell]) << cell;
        // List place and cell number agree here, unlike on a board from initBoard(), whose list is
        // grouped by kind.
        EXPECT_EQ(board[cell].gridNo, cell);
    }
    EXPECT_TRUE(dm->getKillHistory().empty());
}

TEST_F(RulesTest, EnemyLevelIsOneWithoutKills) {
    for (int i = 0; i < 50; ++i) EXPECT_EQ(dm->getEnemyLv(), 1);
}

TEST_F(RulesTest, EnemyLevelWeighsTheFallbackThreeTimes) {
    constexpr int kDraws = 20000;
    constexpr double kTolerance = 0.02;  // about six standard deviations of a share near 1/4

    // A kill at level k adds k + 1 as a candidate of weight 1, next to a fallback of weight 3. One
    // kill at level 1 thus gives level 2 in 1 of 4 draws and the fallback, level 1, in 3 of 4.
    dm->addKillHistory(1);
    std::map<int, double> shares = enemyLevelShares(dm, kDraws);
    EXPECT_EQ(shares.size(), 2u);
    EXPECT_NEAR(shares[2], 0.25, kTolerance);
    EXPECT_NEAR(shares[1], 0.75, kTolerance);

    // The board is still empty, so this deals one and wipes the kill history. Without it the kill
    // at level 1 would stay a candidate and there would be three levels instead of two.
    dm->initBoard();
    dm->addKillHistory(20);
    shares = enemyLevelShares(dm, kDraws);
    EXPECT_EQ(shares.size(), 2u);
    EXPECT_NEAR(shares[21], 0.25, kTolerance);
    EXPECT_NEAR(shares[15], 0.75, kTolerance);

    // The history now holds eleven kills: the 20 from above, then 11 to 20. The divisor 13 is ten
    // kills plus 3 for the fallback, so the oldest kill no longer counts. If it did, level 21
    // would have a share of 2/14 instead of 1/13.
    for (int lv = 11; lv <= 20; ++lv) dm->addKillHistory(lv);  // ten kills: 12 ... 21, fallback 15
    shares = enemyLevelShares(dm, kDraws);
    EXPECT_NEAR(shares[15], 4.0 / 13, kTolerance);  // the fallback (3) and the kill at 14 (1)
    EXPECT_NEAR(shares[21], 1.0 / 13, kTolerance);
}

TEST_F(RulesTest, ShuffleMovesCardsButKeepsKindsAndLevels) {
    dm->initBoard();
    const std::vector<CardStruct> before = dm->getBoard();
    dm->shuffleBoard();
    const std::vector<CardStruct> after = dm->getBoard();
    ASSERT_EQ(after.size(), before.size());
    // Cards are compared by place in the list: a shuffle hands out new cell numbers and leaves the
    // list order as it was.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].type, before[i].type);
        EXPECT_EQ(after[i].lv, before[i].lv);
    }
    EXPECT_EQ(cellsOf(after).size(), 25u);
}

TEST_F(RulesTest, EnemiesOfTheHighestLevelTurnIntoSkillCardsFirst) {
    layBoard({"R1", "R5", "B1", "R2", "R5", "R5", "R3", "R5", "R1"});
    dm->setCurrentMaxRedLv(5);
    // The four enemies at the maximum of 5 come first, on cells 1, 4, 5 and 7. The two conversions
    // left over go to the other enemies in board order, cells 0 and 3, which leaves enemies on 6
    // and 8.
    EXPECT_EQ(dm->changeRedToYellow(6), (std::vector<int>{1, 4, 5, 7, 0, 3}));
    EXPECT_EQ(dm->countRed({0, 1, 2, 3, 4, 5, 6, 7, 8}), 2);
    EXPECT_EQ(dm->getCardStruct(7).type, CardType::Yellow);
    // A converted card starts again at level 1; this one was an enemy of level 5.
    EXPECT_EQ(dm->getCardStruct(7).lv, 1);
    EXPECT_EQ(dm->getCardStruct(6).type, CardType::Red);
    EXPECT_EQ(dm->changeRedToYellow(1), std::vector<int>{6});  // no enemy at the maximum left
}

TEST_F(RulesTest, ConversionsChangeOnlyEnemies) {
    layBoard({"B1", "Y2", "B3"});
    EXPECT_TRUE(dm->changeRedToBlue(3).empty());
    EXPECT_EQ(dm->getCardStruct(1).type, CardType::Yellow);

    layBoard({"R4", "Y2", "R2", "R7"});
    // Two of the three enemies are taken in board order, so the one of level 7 on cell 3 stays
    // although it is the strongest.
    EXPECT_EQ(dm->changeRedToBlue(2), (std::vector<int>{0, 2}));
    EXPECT_EQ(dm->getCardStruct(2).type, CardType::Blue);
    EXPECT_EQ(dm->getCardStruct(2).lv, 1);
    EXPECT_EQ(dm->getCardStruct(3).type, CardType::Red);

    layBoard({"R4", "Y2", "R2", "R7", "B1"});
    // Only cells 3 and 0 hold enemies. Cell 1 has a skill card, cell 4 a weapon and cell 11 no
    // card at all, which adds nothing.
    EXPECT_EQ(dm->countRed({3, 0, 1, 4, 11}), 2);
    // Given cells instead of a number, the call converts just the enemies on them, so the one on
    // cell 2 stays red.
    EXPECT_EQ(dm->changeRedToYellow(std::vector<int>{3, 1, 0, 4}), (std::vector<int>{0, 3}));  // board order
    EXPECT_EQ(dm->getCardStruct(2).type, CardType::Red);
}

TEST_F(RulesTest, HighestSkillCardLevelIsAtLeastOne) {
    layBoard({"Y1", "B9", "Y3", "Y2"});
    EXPECT_EQ(dm->getMaxSpLvFromBoard(), 3);
    layBoard({"B9", "R9"});
    EXPECT_EQ(dm->getMaxSpLvFromBoard(), 1);
}

// One seed gives one game: the fresh board, the cards after moves and the enemy levels are fixed by it.
TEST_F(RulesTest, ASeedFixesTheDealExactly) {
    // Writes one letter per cell, whatever the list order; a cell without a card would show as
    // '?'. Picking from "BYR" by enum value relies on the order Blue, Yellow, Red.
    auto layout = [](const std::vector<CardStruct>& board) {
        std::string cells(board.size(), '?');
        for (const CardStruct& card : board)
            cells[static_cast<std::size_t>(card.gridNo)] = "BYR"[static_cast<int>(card.type)];
        return cells;
    };
    auto dealAfterMoves = [this] {
        std::string dealt;
        for (int cell = 0; cell < 12; ++cell) {
            const CardStruct card = dm->dealNewCard(cell);
            dealt += "BYR"[static_cast<int>(card.type)] + std::to_string(card.lv) + " ";
        }
        return dealt;
    };
    // The second pass must repeat the first after reseeding, which shows that no state left by the
    // first game leaks into the deal.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        tk::Random::seedShared(42);
        dm->clearBoard();
        dm->initBoard();
        EXPECT_EQ(layout(dm->getBoard()), "YBRBBRRBBYRYRRYYBYYYBYYBB");
        // The deal above emptied the kill history and clearing the board doesn't touch it, so the
        // loop below leaves exactly 3, 7 and 8. They give the candidates 4, 8 and 9 beside the
        // fallback 3.
        dm->clearBoard();
        for (int lv : {3, 7, 8}) dm->addKillHistory(lv);
        EXPECT_EQ(dealAfterMoves(), "Y1 R9 B1 B1 B1 R9 R3 R9 R9 B1 R3 R3 ");
        std::vector<int> levels;
        // These draws continue the random sequence where the twelve cards left it, so a change in
        // how many numbers a deal consumes shifts them too.
        for (int i = 0; i < 8; ++i) levels.push_back(dm->getEnemyLv());
        EXPECT_EQ(levels, (std::vector<int>{4, 8, 9, 4, 3, 3, 4, 3}));
    }
}
