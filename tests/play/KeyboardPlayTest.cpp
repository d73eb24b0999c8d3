// Keyboard play on the board: the six direction keys name the hex neighbours on even and odd columns, a
// direction key plays the cursor's card as a drag does (moves, refusals), the arrows walk the cursor, and the
// cursor follows the card last pressed.
#include "BoardCursor.h"
#include "PlayFixture.h"

namespace {

using tk::KeyCode;
constexpr CardStruct blue(int cell, int lv = 1) { return {CardType::Blue, lv, cell}; }

class KeyboardPlayTest : public PlayFixture {
  protected:
    BoardCursor* cursor() const {
        return dynamic_cast<BoardCursor*>(game->getChildByTag(Game::TAG_BOARD_CURSOR));
    }
};

TEST_F(KeyboardPlayTest, TheSixDirectionKeysNameTheHexNeighboursOfEvenAndOddColumns) {
    // 5 x 5 board: cell 12 is row 2 of even column 2, cell 13 row 2 of odd column 3 (half a cell lower).
    const struct {
        int cell;
        KeyCode key;
        int expected;
    } cases[] = {
        {12, KeyCode::KEY_W, 7},      {12, KeyCode::KEY_S, 17}, {12, KeyCode::KEY_Q, 6},
        {12, KeyCode::KEY_A, 11},     {12, KeyCode::KEY_E, 8},  {12, KeyCode::KEY_D, 13},
        {13, KeyCode::KEY_W, 8},      {13, KeyCode::KEY_S, 18}, {13, KeyCode::KEY_Q, 12},
        {13, KeyCode::KEY_A, 17},     {13, KeyCode::KEY_E, 14}, {13, KeyCode::KEY_D, 19},
        {0, KeyCode::KEY_W, -1},      {0, KeyCode::KEY_Q, -1},  {0, KeyCode::KEY_E, -1},
        {24, KeyCode::KEY_S, -1},     {23, KeyCode::KEY_D, -1}, {4, KeyCode::KEY_D, -1},
        {12, KeyCode::KEY_SPACE, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cell) + " key " + std::to_string(int(c.key)));
        const int to = BoardCursor::neighbour(c.cell, c.key, 5);
        EXPECT_EQ(to, c.expected);
        const std::vector<int> neighbours = data->getMoveGrids(c.cell);
        if (to >= 0) {
            EXPECT_NE(std::find(neighbours.begin(), neighbours.end(), to), neighbours.end());
        }
    }
}

TEST_F(KeyboardPlayTest, TheArrowsWalkTheGridAndStopAtItsEdges) {
    const struct {
        int cell;
        KeyCode key;
        int expected;
    } cases[] = {{12, KeyCode::KEY_UP_ARROW, 7},    {12, KeyCode::KEY_DOWN_ARROW, 17},
                 {12, KeyCode::KEY_LEFT_ARROW, 11}, {12, KeyCode::KEY_RIGHT_ARROW, 13},
                 {2, KeyCode::KEY_UP_ARROW, 2},     {22, KeyCode::KEY_DOWN_ARROW, 22},
                 {10, KeyCode::KEY_LEFT_ARROW, 10}, {14, KeyCode::KEY_RIGHT_ARROW, 14}};
    for (const auto& c : cases) EXPECT_EQ(BoardCursor::afterArrow(c.cell, c.key, 5), c.expected) << c.cell;
}

TEST_F(KeyboardPlayTest, ADirectionKeyPlaysTheCursorsCardAsADragDoesRefusalsIncluded) {
    setBoard({blue(6), blue(1), blue(11, 2)});
    start();
    ASSERT_NE(cursor(), nullptr);
    pressKey(KeyCode::KEY_DOWN_ARROW);
    pressKey(KeyCode::KEY_RIGHT_ARROW);
    EXPECT_EQ(cursor()->getCell(), 6);

    pressKey(KeyCode::KEY_S);  // level 1 onto level 2: refused
    EXPECT_EQ(data->getMoveNum(), 10);
    stepFor(0.3f);
    EXPECT_TRUE(played("se/panel_no.mp3"));
    EXPECT_EQ(cardAt(6)->getPosition(), game->getCardPosition(6)) << "bounced back";

    pressKey(KeyCode::KEY_W);  // onto the level-1 weapon above: a merge
    EXPECT_EQ(data->getMoveNum(), 11);
    EXPECT_EQ(data->getCardStruct(1).lv, 2);
    pressKey(KeyCode::KEY_W);  // the lock holds the keys as it holds a finger
    EXPECT_EQ(data->getMoveNum(), 11);
    stepFor(0.6f);
    EXPECT_FALSE(locked());
}

TEST_F(KeyboardPlayTest, TheCursorFollowsTheCardLastPressedAndShowsOnTheBoard) {
    setBoard({blue(18), blue(13), blue(0), blue(1)});
    start();
    tap(game->getCardPosition(18));
    EXPECT_EQ(cursor()->getCell(), 18);
    pressKey(KeyCode::KEY_W);
    EXPECT_EQ(data->getCardStruct(13).lv, 2) << "the key plays the pressed card";
    stepFor(0.6f);
    EXPECT_EQ(cursor()->getCell(), 18);
    savePng("keyboard_cursor");
}

}  // namespace
