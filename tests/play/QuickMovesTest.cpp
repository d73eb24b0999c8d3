// A quick player's second drag, a frame or two after the first, onto a card that is not at rest yet:
// still sliding into its cell or still bouncing back from a refusal. Whatever the target was doing, the
// cards end on their cells, at their cells' drawing order and at the card scale.
#include "PlayFixture.h"

namespace {

constexpr CardStruct blue(int cell, int lv = 1) { return {CardType::Blue, lv, cell}; }
constexpr float kFrame = 1.0f / 30;

class QuickMovesTest : public PlayFixture {
  protected:
    // Steps single frames until the lock is off (at most a second).
    void waitForLockOff() {
        for (int frame = 0; frame < 30 && locked(); ++frame) step(kFrame);
        ASSERT_FALSE(locked());
    }
    // Drags from the cell `from` onto the card of `to` where it stands now.
    void dragOntoCard(int from, int to) {
        ASSERT_NE(cardAt(to), nullptr);
        drag(game->getCardPosition(from), cardAt(to)->getPosition());
    }
    // Every card stands on its cell at its cell's drawing order and at the card scale.
    void expectEveryCardAtRest() {
        for (int cell = 0; cell < 25; ++cell) {
            SCOPED_TRACE(cell);
            Card* card = cardAt(cell);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->getPosition(), game->getCardPosition(cell));
            EXPECT_EQ(card->getLocalZOrder(), cell + Game::CARD_TAG_OFFSET);
            EXPECT_FLOAT_EQ(card->getScale(), game->getCardScale());
        }
    }
};

TEST_F(QuickMovesTest, AMergeOntoACardStillSlidingIntoItsCellEndsOnThatCell) {
    setBoard({blue(20), blue(15), blue(10, 2), blue(19), blue(24)});
    start();
    dragCell(20, 15);  // from the edge: the lock lifts at 0.1 s, the merged card slides until 0.2 s
    waitForLockOff();
    ASSERT_NE(cardAt(15)->getPosition(), game->getCardPosition(15)) << "the target is still sliding";
    dragOntoCard(10, 15);
    EXPECT_EQ(data->getCardStruct(15).lv, 3);
    step(kFrame);
    savePng("quick_merge_onto_sliding_card");
    stepFor(1.0f, kFrame);
    expectEveryCardAtRest();
    savePng("quick_merge_onto_sliding_card_settled");
}

TEST_F(QuickMovesTest, AMergeOntoACardBouncingBackEndsOnThatCell) {
    setBoard({blue(5), blue(0, 2), blue(10), blue(19), blue(24)});
    start();
    dragCell(5, 0);  // refused: the card of cell 5 bounces against cell 0 and comes back
    step(kFrame);
    step(kFrame);
    dragOntoCard(10, 5);
    EXPECT_EQ(data->getCardStruct(5).lv, 2);
    stepFor(1.0f, kFrame);
    expectEveryCardAtRest();
    savePng("quick_merge_onto_bouncing_card");
}

TEST_F(QuickMovesTest, ARefusalOntoACardBouncingBackPutsThatCardBackOnItsCell) {
    setBoard({blue(5), blue(0, 2), blue(10, 3), blue(19), blue(24)});  // a move is left far away
    start();
    dragCell(5, 0);
    step(kFrame);
    step(kFrame);
    dragOntoCard(10, 5);  // refused as well: the bouncing card is the target now
    EXPECT_EQ(data->getMoveNum(), 10);
    step(kFrame);
    EXPECT_EQ(cardAt(5)->getPosition(), game->getCardPosition(5)) << "the stopped bounce is back on its cell";
    EXPECT_EQ(cardAt(5)->getLocalZOrder(), 5 + Game::CARD_TAG_OFFSET);
    stepFor(1.0f, kFrame);
    expectEveryCardAtRest();
    savePng("quick_refusal_onto_bouncing_card");
}

}  // namespace
