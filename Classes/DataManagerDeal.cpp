// Dealing in the running game: a new board, the card after a move, enemy levels and the shuffle, by the
// rules (rules/GameState.h), with chance from the shared random source.
#include "DataManager.h"
#include "engine/support/Random.h"

void DataManager::clearBoard() {
    clear();
    highScoreFlg = 0;
    displayedResult = false;
}

void DataManager::initBoard() {
    if (!board.empty()) return;
    deal(tk::Random::shared());
    initBoardDB();
}

int DataManager::getEnemyLv() const { return enemyLv(tk::Random::shared()); }

CardStruct DataManager::dealNewCard(int cell) { return dealCard(cell, tk::Random::shared()); }

void DataManager::shuffleBoard() { shuffle(tk::Random::shared()); }
