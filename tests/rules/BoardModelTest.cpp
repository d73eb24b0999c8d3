// The board model: cards by cell and the hexagonal neighbourhood on a 5 x 5 board.
#include <algorithm>
#include <cstdlib>

#include "RulesFixture.h"

namespace {

struct NeighbourCase {
    int cell;
    std::vector<int> neighbours;  // up, down, upper left, upper right, lower left, lower right
};

// A cell number (any integer, rows above or below the board included) as hex cube coordinates of a layout
// whose odd columns stand half a cell lower.
struct Cube {
    int x, y, z;
};

Cube cubeOf(int cell, int n) {
    const int row = cell >= 0 ? cell / n : -((-cell + n - 1) / n);
    const int column = cell - row * n;
    const int z = row - (column - (column & 1)) / 2;
    return {column, -column - z, z};
}

int hexDistance(const Cube& a, const Cube& b) {
    return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)});
}

}  // namespace

TEST_F(RulesTest, NeighboursFollowTheColumnParity) {
    const NeighbourCase cases[] = {
        {6, {1, 11, 5, 7, 10, 12}},  // odd column: upper left/right share its row
        {7, {2, 12, 1, 3, 6, 8}},    // even column: lower left/right share its row
        {12, {7, 17, 6, 8, 11, 13}},
    };
    for (const NeighbourCase& c : cases) {
        for (int b : c.neighbours) {
            EXPECT_EQ(dm->getGridBy(c.cell, b), b - c.cell) << c.cell << " -> " << b;
        }
        for (int b = -6; b < 31; ++b) {
            const bool listed = std::count(c.neighbours.begin(), c.neighbours.end(), b) > 0;
            EXPECT_EQ(dm->inValidGrid(c.cell, b), !listed) << c.cell << " -> " << b;
        }
    }
}

TEST_F(RulesTest, EdgeCellsCheckColumnsButNotRows) {
    EXPECT_EQ(dm->getGridBy(0, 5), 5);
    EXPECT_EQ(dm->getGridBy(0, 1), 1);
    EXPECT_EQ(dm->getGridBy(0, -5), -5);  // above the board, yet no row test is made
    EXPECT_EQ(dm->getGridBy(0, -4), -4);
    EXPECT_EQ(dm->getGridBy(0, -1), 0);  // no column left of column 0
    EXPECT_EQ(dm->getGridBy(4, 9), 5);
    EXPECT_EQ(dm->getGridBy(4, 3), -1);
    EXPECT_EQ(dm->getGridBy(4, 5), 0);    // cell 5 begins the next row
    EXPECT_EQ(dm->getGridBy(9, 10), 0);   // odd last column: no lower right
    EXPECT_EQ(dm->getGridBy(24, 29), 5);  // below the board
}

TEST_F(RulesTest, FillInCellLiesOppositeTheMove) {
    const struct {
        int a, b, fillIn;
    } cases[] = {
        {6, 7, 10},  {7, 6, 3},   {6, 1, 11}, {6, 11, 1}, {7, 8, 1},
        {7, 12, 2},  {12, 6, 13}, {6, 5, 12}, {0, 1, -1},  // no column to the left of column 0
        {0, 5, -5},                                        // off the board; callers treat it as no cell
        {4, 3, -1},                                        // no column to the right of the last one
        {6, 13, -1}, {6, 6, -1},                           // not a neighbour
    };
    for (const auto& c : cases) EXPECT_EQ(dm->getFillInGrid(c.a, c.b), c.fillIn) << c.a << " -> " << c.b;
}

// Every cell against every number around it on 3 x 3 to 6 x 6 boards: a neighbour is one hex step away in a
// column of the board (rows unchecked), and the fill-in cell of a move is the mirror of the target through
// the cell.
TEST_F(RulesTest, NeighbourAndFillInTablesMatchTheHexGeometry) {
    for (int n = 3; n <= 6; ++n) {
        dm->setGrid(n);
        for (int a = 0; a < n * n; ++a) {
            const Cube from = cubeOf(a, n);
            for (int b = a - 2 * n - 2; b <= a + 2 * n + 2; ++b) {
                const Cube to = cubeOf(b, n);
                const bool neighbour = hexDistance(from, to) == 1;
                EXPECT_EQ(dm->getGridBy(a, b), neighbour ? b - a : 0) << n << ": " << a << " -> " << b;
                if (!neighbour) continue;  // callers ask for the fill-in of real moves only
                const Cube mirror{2 * from.x - to.x, 2 * from.y - to.y, 2 * from.z - to.z};
                const int column = mirror.x;
                const int row = mirror.z + (column - (column & 1)) / 2;
                const int expected = column < 0 || column >= n ? -1 : row * n + column;
                EXPECT_EQ(dm->getFillInGrid(a, b), expected) << n << ": " << a << " -> " << b;
            }
        }
    }
}

TEST_F(RulesTest, NeighbourTablesFollowTheGridSize) {
    dm->setGrid(3);
    EXPECT_EQ(dm->getGridBy(4, 5), 1);  // odd column 1 of 3: upper right
    EXPECT_EQ(dm->getGridBy(4, 2), 0);
    EXPECT_EQ(dm->getGridBy(2, 3), 0);  // last column
    EXPECT_EQ(dm->getFillInGrid(4, 1), 7);
}

TEST_F(RulesTest, CardsAreFoundByCellInListOrder) {
    dm->addCardStruct(3, CardType::Blue, 2);
    dm->addCardStruct(1, CardType::Red, 7);
    dm->addCardStruct(3, CardType::Yellow, 5);  // a second card on cell 3: the earlier one wins
    EXPECT_EQ(dm->getCardStruct(3).type, CardType::Blue);
    EXPECT_EQ(dm->getCardStruct(3).lv, 2);

    dm->moveGrid(1, 8);
    const std::vector<CardStruct> board = dm->getBoard();
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[1].gridNo, 8);  // place in the list kept
    EXPECT_EQ(dm->getCardStruct(8).lv, 7);
}

TEST_F(RulesTest, EmptyCellGivesARecordNoRuleTakesForACard) {
    dm->addCardStruct(0, CardType::Red, 3);
    const CardStruct none = dm->getCardStruct(12);
    EXPECT_EQ(none.lv, 0);
    EXPECT_EQ(none.gridNo, -1);

    // A weapon next to an empty cell has no move onto it, and a merge with it changes nothing.
    layBoard({"B1", "--", "R1"});
    EXPECT_FALSE(dm->isMovingGrid(0, 1));
    EXPECT_FALSE(dm->isMovingGrid(1, 0));
    dm->mergeGrid(0, 1);
    EXPECT_EQ(dm->getBoard().size(), 2u);
    EXPECT_EQ(dm->getCardStruct(0).lv, 1);
}

TEST_F(RulesTest, RemovingAnEnemyRecordsItsLevel) {
    layBoard({"R7", "B3", "Y2"});
    dm->removeCardStruct(1);
    dm->removeCardStruct(2);
    EXPECT_TRUE(dm->getKillHistory().empty());
    dm->removeCardStruct(0);
    EXPECT_EQ(dm->getKillHistory(), std::vector<int>{7});
    EXPECT_EQ(dm->getMaxKillLv(), 7);
    EXPECT_TRUE(dm->getBoard().empty());
    dm->removeCardStruct(0);  // nothing left: no change
    EXPECT_EQ(dm->getKillHistory().size(), 1u);
}

TEST_F(RulesTest, NewManagerStartsWithoutTouchState) {
    EXPECT_EQ(dm->getBeganGrid(), -1);
    EXPECT_EQ(dm->getMoveGrid(), -1);
    EXPECT_FALSE(dm->getLockGrid());
    EXPECT_EQ(dm->getGrid(), 5);
    EXPECT_EQ(dm->getUnitLv(0), 1);
    EXPECT_EQ(dm->getUnitSlot(0), 0);
    EXPECT_EQ(dm->getUnitSlot(1), -1);
    EXPECT_EQ(dm->getCurrentMaxBlueLv(), 1);
}
