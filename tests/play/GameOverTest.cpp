// The move that ends a game: the read-outs still show its score and move, and the continue window opens.
#include "PlayFixture.h"
#include "engine/render/Label.h"

namespace {

class GameOverTest : public PlayFixture {};

TEST_F(GameOverTest, TheLastMoveIsCountedAndScoredBeforeTheContinueWindowOpens) {
    // A level-2 weapon beside a level-1 enemy; everything else is out of reach.
    setBoard({{CardType::Red, 1, 0}, {CardType::Blue, 2, 1}}, 5);
    start();
    dragCell(1, 0);
    stepFor(1.0f, 1.0f / 30);
    ASSERT_NE(game->getChildByTag(Game::TAG_WINDOW), nullptr) << "no move is left: the continue window opens";
    auto* score = dynamic_cast<tk::Label*>(game->getChildByTag(Game::TAG_SCORE));
    auto* moves = dynamic_cast<tk::Label*>(game->getChildByTag(Game::TAG_MOVES));
    ASSERT_TRUE(score && moves);
    EXPECT_EQ(data->getScore(), 15);
    EXPECT_EQ(score->getString(), "15");
    EXPECT_EQ(moves->getString(), "6");
}

}  // namespace
