// Pictures of the play screen for a person to look at: a freshly dealt board and a board in mid-game.
#include "PlayFixture.h"

namespace {

using PlaySnapshotTest = PlayFixture;

TEST_F(PlaySnapshotTest, FreshAndMidGameBoardsAreDrawn) {
    data->initBoard();  // a dealt board, as a new game has it
    start();
    stepFor(1.5f, 0.05f);
    const std::string fresh = savePng("play_fresh_board");
    EXPECT_FALSE(fresh.empty());

    for (int turn = 0; turn < 12; ++turn) {
        const std::vector<int> movable = data->getBlinkCardGrids();
        if (movable.empty()) break;
        for (int target : data->getMoveGrids(movable.front())) {
            if (!data->isMovingGrid(movable.front(), target)) continue;
            dragCell(movable.front(), target);
            break;
        }
        stepFor(0.6f);
    }
    stepFor(0.5f);
    EXPECT_GT(data->getMoveNum(), 0);
    const std::string midGame = savePng("play_mid_game");
    EXPECT_FALSE(midGame.empty());
    std::printf("snapshots: %s %s\n", fresh.c_str(), midGame.c_str());
}

}  // namespace
