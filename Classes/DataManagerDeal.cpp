// Dealing in the running game: a new board, the card after a move, enemy levels and the shuffle, by the
// rules (rules/GameState.h), with chance from the game's own source.
#include "DataManager.h"

void DataManager::clearBoard() {
    clear();
    highScoreFlg = 0;
    displayedResult = false;
}

void DataManager::initBoard() {
    if (!board.empty()) return;
    startGameRecord();
    deal(gameChance);
    initBoardDB();
}

int DataManager::getEnemyLv() { return enemyLv(gameChance); }

CardStruct DataManager::dealNewCard(int cell) { return dealCard(cell, gameChance); }

void DataManager::shuffleBoard() { shuffle(gameChance); }
