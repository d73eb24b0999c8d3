/*
 * Picks a movable card, then its target, with the caller's generator: a move takes two draws, a
 * new deal takes none from it.
 */
#include "ModelTurn.h"

#include <vector>

#include "DataManager.h"

bool playModelTurn(DataManager& data, std::mt19937& random) {
    const std::vector<int> movable = data.getBlinkCardGrids();
    if (movable.empty()) {
        data.clearBoard();
        data.initBoard();
        return false;
    }
    const int from = movable[random() % movable.size()];
    std::vector<int> targets;
    // getMoveGrids only gives candidates; isMovingGrid decides which can be drawn.
    for (int to : data.getMoveGrids(from))
        if (data.isMovingGrid(from, to)) targets.push_back(to);
    const int to = targets[random() % targets.size()];
    data.playMove(from, to);
    return true;
}
