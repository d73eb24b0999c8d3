// Keyboard play on the board: the six direction keys name the hex neighbours on even and odd columns, a
// direction key plays the cursor's card as a drag does (moves, refusals), the arrows walk the cursor, and the
// cursor follows the card last pressed.
#include <cstdlib>
#include <vector>

#include "BoardCursor.h"
#include "PlayFixture.h"
#include "engine/ui/FocusRing.h"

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

// Keys come faster than a refusal's bounce (0.2 s at every speed): the next key still finds the card.
TEST_F(KeyboardPlayTest, AKeyDuringARefusalsBounceStillPlaysTheCard) {
    setBoard({blue(6), blue(1), blue(11, 2)});
    start();
    pressKey(KeyCode::KEY_DOWN_ARROW);
    pressKey(KeyCode::KEY_RIGHT_ARROW);
    ASSERT_EQ(cursor()->getCell(), 6);
    pressKey(KeyCode::KEY_S);  // refused: the card bounces towards cell 11
    stepFor(0.1f);
    ASSERT_NE(cardAt(6)->getPosition(), game->getCardPosition(6)) << "mid-bounce";
    pressKey(KeyCode::KEY_W);  // onto the level-1 weapon above
    EXPECT_EQ(data->getMoveNum(), 11);
    EXPECT_EQ(data->getCardStruct(1).lv, 2);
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

// Every Tab stop on the play screen shows: on each side of the item that is on the screen, the ring stands
// out from what is under it (the plates are light, the screen dark), so no stop looks like none.
TEST_F(KeyboardPlayTest, EveryTabStopOnThePlayScreenShowsItsRing) {
    setBoard({blue(6), blue(1)});
    start();
    stepFor(1.0f);
    tk::FocusRing* ring = nullptr;
    for (tk::Node* child : game->getChildren())
        if (auto* found = dynamic_cast<tk::FocusRing*>(child)) ring = found;
    ASSERT_NE(ring, nullptr);
    const size_t stops = ring->focusables().size();
    ASSERT_GE(stops, 5u);
    auto contrast = [](tk::Color4B a, tk::Color4B b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    for (size_t stop = 0; stop < stops; ++stop) {
        pressKey(KeyCode::KEY_TAB);
        step(0.1f);
        tk::Node* item = ring->getFocused();
        ASSERT_NE(item, nullptr);
        const tk::Vec2 corner = item->convertToWorldSpace(tk::Vec2(0, 0));
        const tk::Size size = item->getContentSize();
        SCOPED_TRACE(testing::Message() << "stop " << stop << " at " << corner.x << "," << corner.y);
        // Per side, points across the band outside the box (1 to 11 points out) at a third of the side.
        struct Side {
            tk::Vec2 at, outward;
        };
        const Side sides[] = {{{corner.x, corner.y + size.height / 3}, {-1, 0}},
                              {{corner.x + size.width, corner.y + size.height / 3}, {1, 0}},
                              {{corner.x + size.width / 3, corner.y}, {0, -1}},
                              {{corner.x + size.width / 3, corner.y + size.height}, {0, 1}}};
        std::vector<std::vector<tk::Color4B>> focused;
        for (const Side& side : sides) {
            focused.emplace_back();
            for (int out = 1; out <= 11; ++out)
                focused.back().push_back(pixelAt(side.at + side.outward * float(out)));
        }
        ring->setVisible(false);
        step(0.1f);
        int shownSides = 0;
        for (size_t k = 0; k < std::size(sides); ++k) {
            const tk::Vec2 far = sides[k].at + sides[k].outward * 11.0f;
            if (far.x < 0 || far.y < 0 || far.x >= kDesignWidth || far.y >= kDesignHeight) continue;
            int best = 0;
            for (int out = 1; out <= 11; ++out)
                best = std::max(best, contrast(focused[k][size_t(out - 1)],
                                               pixelAt(sides[k].at + sides[k].outward * float(out))));
            EXPECT_GE(best, 200) << "side " << k;
            ++shownSides;
        }
        EXPECT_GE(shownSides, 2);
        ring->setVisible(true);
        step(0.1f);
    }
}

// The cursor marks its card without crossing the card's value: the value's pixels are the same with and
// without the cursor, on a cell of an even and of an odd column.
TEST_F(KeyboardPlayTest, TheCursorLeavesTheCardsValueReadable) {
    setBoard({blue(6), blue(1)});
    start();
    stepFor(0.5f);
    for (int cell : {12, 13}) {
        SCOPED_TRACE(cell);
        cursor()->setCell(cell);
        pressKey(KeyCode::KEY_LEFT_ARROW);
        pressKey(KeyCode::KEY_RIGHT_ARROW);
        ASSERT_EQ(cursor()->getCell(), cell);
        step(0.1f);
        tk::Node* value = cardAt(cell)->getChildByTag(Card::TAG_VALUE);
        ASSERT_NE(value, nullptr);
        const tk::Rect box = value->getBoundingBox();
        const tk::Vec2 origin = cardAt(cell)->convertToWorldSpace(box.origin);
        const tk::Vec2 far =
            cardAt(cell)->convertToWorldSpace(box.origin + tk::Vec2(box.size.width, box.size.height));
        std::vector<tk::Color4B> shown;
        for (float x = origin.x + 1; x < far.x - 1; x += 2)
            for (float y = origin.y + 1; y < far.y - 1; y += 2) shown.push_back(pixelAt({x, y}));
        cursor()->setVisible(false);
        step(0.1f);
        size_t k = 0, differing = 0;
        for (float x = origin.x + 1; x < far.x - 1; x += 2)
            for (float y = origin.y + 1; y < far.y - 1; y += 2) {
                const tk::Color4B now = pixelAt({x, y}), then = shown[k++];
                differing += now.r != then.r || now.g != then.g || now.b != then.b;
            }
        EXPECT_EQ(differing, 0u);
        cursor()->setVisible(true);
        step(0.1f);
    }
    savePng("keyboard_cursor_beside_values");
}

}  // namespace
