// The board model: cards by cell, and the hexagonal neighbourhood (odd columns stand half a cell lower).
#include <algorithm>

#include "DataManager.h"

std::vector<CardStruct>::iterator DataManager::findCard(int gridNo) {
    return std::find_if(board.begin(), board.end(),
                        [gridNo](const CardStruct& c) { return c.gridNo == gridNo; });
}

CardStruct DataManager::getCardStruct(int gridNo) const {
    for (const CardStruct& card : board) {
        if (card.gridNo == gridNo) return card;
    }
    return CardStruct{};
}

void DataManager::addCardStruct(int gridNo, CardType type, int lv) { board.push_back({type, lv, gridNo}); }

void DataManager::removeCardStruct(int gridNo) {
    const auto card = findCard(gridNo);
    if (card == board.end()) return;
    if (card->type == CardType::Red) addKillHistory(card->lv);
    board.erase(card);
}

void DataManager::moveGrid(int from, int to) {
    const auto card = findCard(from);
    if (card != board.end()) card->gridNo = to;
}

int DataManager::getGridBy(int a, int b) const {
    const int n = grid;
    const int c = a % n;
    const bool notLast = c != n - 1;
    const int offset = b - a;
    if (offset == -n || offset == n) return offset;
    if (c % 2 == 0) {
        if ((offset == -n - 1 || offset == -1) && c != 0) return offset;
        if ((offset == -n + 1 || offset == 1) && notLast) return offset;
    } else {
        if (offset == -1) return offset;
        if (offset == n - 1) return offset;
        if ((offset == 1 || offset == n + 1) && notLast) return offset;
    }
    return 0;
}

int DataManager::getReverseGridBy(int a, int b) const {
    const int n = grid;
    const int c = a % n;
    const bool even = c % 2 == 0;
    const int offset = b - a;
    if (offset == -n) return n;
    if (offset == n) return -n;
    // Each direction as seen from an even / odd column, and the offset to the opposite neighbour.
    struct Opposite {
        int evenDirection, oddDirection, evenResult, oddResult;
        bool needsLeftColumn;  // the opposite cell lies left of a, so a must not be in column 0
    };
    const Opposite opposites[] = {
        {-n - 1, -1, 1, n + 1, false},  // upper left -> lower right
        {-n + 1, 1, -1, n - 1, true},   // upper right -> lower left
        {-1, n - 1, -n + 1, 1, false},  // lower left -> upper right
        {1, n + 1, -n - 1, -1, true},   // lower right -> upper left
    };
    for (const Opposite& o : opposites) {
        if (offset != (even ? o.evenDirection : o.oddDirection)) continue;
        const bool columnExists = o.needsLeftColumn ? c != 0 : c != n - 1;
        return columnExists ? (even ? o.evenResult : o.oddResult) : 0;
    }
    return 0;
}

int DataManager::getFillInGrid(int a, int b) const {
    const int offset = getReverseGridBy(a, b);
    return offset == 0 ? -1 : a + offset;
}
