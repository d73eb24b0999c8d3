// Dealing boards and cards and changing many cards at once: new game, tutorial board, the card after a move,
// enemy levels, skill effects. Chance comes from the shared random source.
#include <algorithm>
#include <numeric>

#include "DataManager.h"
#include "engine/support/Random.h"

namespace {

void shuffle(std::vector<int>& values) { tk::Random::shared().shuffle(values.begin(), values.end()); }

std::vector<int> cellsInOrder(int count) {
    std::vector<int> cells(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(cells.begin(), cells.end(), 0);
    return cells;
}

bool contains(const std::vector<int>& cells, int cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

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
    shuffle(cells);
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
    // A kill at the highest level brings no stronger enemy.
    for (int lv : killHistory) candidates.push_back(std::min(lv + 1, MAX_CARD_LV));
    const int fallback = std::max(maxKillLv - 5, 1);
    candidates.insert(candidates.end(), 3, fallback);
    shuffle(candidates);
    return candidates.front();
}

CardStruct DataManager::dealNewCard(int cell) {
    const int cellCount = grid * grid;
    const int blueBound = static_cast<int>(cellCount * 0.35);
    const int redBound = static_cast<int>(blueBound + cellCount * 0.55);
    CardStruct card{CardType::Yellow, 1, cell};
    if (skill8Num > 0) {
        --skill8Num;
    } else {
        const int pick = static_cast<int>(tk::Random::shared().below(static_cast<std::uint32_t>(cellCount)));
        if (pick < blueBound) {
            card.type = CardType::Blue;
        } else if (pick < redBound) {
            card.type = CardType::Red;
            card.lv = getEnemyLv();
            currentMaxRedLv = std::max(currentMaxRedLv, card.lv);
        }
    }
    addCardStruct(cell, card.type, card.lv);
    return card;
}

void DataManager::shuffleBoard() {
    std::vector<int> cells = cellsInOrder(grid * grid);
    shuffle(cells);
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
