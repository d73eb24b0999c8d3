// Dealing boards and changing many cards at once: new game, tutorial board, enemy levels, skill effects.
#include <algorithm>
#include <numeric>
#include <random>

#include "DataManager.h"

namespace {

std::vector<int> cellsInOrder(int count) {
    std::vector<int> cells(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(cells.begin(), cells.end(), 0);
    return cells;
}

bool contains(const std::vector<int>& cells, int cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

void DataManager::shuffleUniformly(std::vector<int>& values) {
    std::random_device device;
    std::mt19937 generator(device());
    std::shuffle(values.begin(), values.end(), generator);
}

void DataManager::clearBoard() {
    board.clear();
    moveNum = 0;
    useSkillNum = 0;
    skillGauge = 0;
    score = 0;
    currentMaxBlueLv = 1;
    currentMaxRedLv = 1;
    currentMaxYellowLv = 1;
    skill5Num = 0;
    skill6Num = 0;
    skill8Num = 0;
    highScoreFlg = 0;
    displayedResult = false;
}

void DataManager::initBoard() {
    if (!board.empty()) return;
    continueNum = 0;
    const int cellCount = grid * grid;
    // Shares as the game has always dealt them: double arithmetic, then truncation.
    const int blueCount = static_cast<int>(cellCount * 0.36);
    const int redLimit = static_cast<int>(blueCount + cellCount * 0.24);
    std::vector<int> cells = cellsInOrder(cellCount);
    shuffleUniformly(cells);
    for (int i = 0; i < cellCount; ++i) {
        const CardType type = i < blueCount  ? CardType::Blue
                              : i < redLimit ? CardType::Red
                                             : CardType::Yellow;
        addCardStruct(cells[i], type, 1);
    }
    killHistory.clear();
    maxKillLv = 0;
    initBoardDB();
}

void DataManager::initTutorialBoard() {
    static const CardStruct kTutorialCards[] = {
        {CardType::Red, 2, 0},  {CardType::Red, 1, 1},    {CardType::Blue, 1, 2}, {CardType::Red, 1, 3},
        {CardType::Blue, 1, 4}, {CardType::Yellow, 1, 5}, {CardType::Red, 1, 6},  {CardType::Yellow, 1, 7},
    };
    continueNum = 0;
    for (int cell = 0; cell < grid * grid; ++cell) {
        const bool listed = cell < static_cast<int>(std::size(kTutorialCards));
        const CardStruct card = listed ? kTutorialCards[cell] : CardStruct{CardType::Red, 1, cell};
        addCardStruct(cell, card.type, card.lv);
    }
    killHistory.clear();
    maxKillLv = 0;
}

int DataManager::getEnemyLv() const {
    if (killHistory.empty()) return 1;
    std::vector<int> candidates;
    for (int lv : killHistory) candidates.push_back(lv + 1);
    const int fallback = std::max(maxKillLv - 5, 1);
    candidates.insert(candidates.end(), 3, fallback);
    shuffleUniformly(candidates);
    return candidates.front();
}

void DataManager::shuffleBoard() {
    std::vector<int> cells = cellsInOrder(grid * grid);
    shuffleUniformly(cells);
    const std::size_t count = std::min(board.size(), cells.size());
    for (std::size_t i = 0; i < count; ++i) board[i].gridNo = cells[i];
}

// Turns enemies (only those of level onlyLv when it is above 0) into level-1 cards, up to count in all.
std::vector<int> DataManager::turnRedInto(CardType type, int count, int onlyLv) {
    std::vector<int> changed;
    for (CardStruct& card : board) {
        if (static_cast<int>(changed.size()) >= count) break;
        if (card.type != CardType::Red || (onlyLv > 0 && card.lv != onlyLv)) continue;
        card = {type, 1, card.gridNo};
        changed.push_back(card.gridNo);
    }
    return changed;
}

std::vector<int> DataManager::changeRedToBlue(int count) { return turnRedInto(CardType::Blue, count, 0); }

std::vector<int> DataManager::changeRedToYellow(int count) {
    std::vector<int> changed = turnRedInto(CardType::Yellow, count, currentMaxRedLv);
    const std::vector<int> others =
        turnRedInto(CardType::Yellow, count - static_cast<int>(changed.size()), 0);
    changed.insert(changed.end(), others.begin(), others.end());
    return changed;
}

std::vector<int> DataManager::changeRedToYellow(const std::vector<int>& cells) {
    std::vector<int> changed;
    for (CardStruct& card : board) {
        if (card.type != CardType::Red || !contains(cells, card.gridNo)) continue;
        card = {CardType::Yellow, 1, card.gridNo};
        changed.push_back(card.gridNo);
    }
    return changed;
}

int DataManager::countRed(const std::vector<int>& cells) const {
    return static_cast<int>(std::count_if(board.begin(), board.end(), [&cells](const CardStruct& card) {
        return card.type == CardType::Red && contains(cells, card.gridNo);
    }));
}

int DataManager::getMaxSpLvFromBoard() const {
    int maxLv = 1;
    for (const CardStruct& card : board) {
        if (card.type == CardType::Yellow) maxLv = std::max(maxLv, card.lv);
    }
    return maxLv;
}
