// The rules of one game: the board's hex neighbourhood, legal moves, merging, dealing, the changes skills
// and continues make, and the whole turn.
#include "rules/GameState.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rules {

namespace {

std::vector<int> cellsInOrder(int count) {
    // A negative count is taken as 0; cast as it is, it would become a huge size.
    std::vector<int> cells(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(cells.begin(), cells.end(), 0);
    return cells;
}

bool contains(const std::vector<int>& cells, int cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// `count` cells from `first`, `stride` apart: a row has stride 1, a column stride n.
std::vector<int> cellRun(int first, int count, int stride) {
    std::vector<int> cells;
    // On a side of 5, first 4, count 5 and stride 5 give the last column: 4, 9, 14, 19, 24.
    for (int i = 0; i < count; ++i) cells.push_back(first + i * stride);
    return cells;
}

}  // namespace

// Level 1 adds nothing, level 2 adds 5 and level 99 adds 490; level 100 leaves the steps of 5 and
// gives 500 where they would give 495.
int unitAttackBonus(int unitLv) {
    if (unitLv == 0) return 0;
    return unitLv == MAX_UNIT_LV ? 500 : 5 * (unitLv - 1);
}

// Levels 1, 2 and 3 give 3, 12 and 42 (from 42.875).
cpp_int upSkillPoint(int lv) { return cpp_int(std::trunc(std::pow(3.5, lv))); }

// ---- Board model (odd columns stand half a cell lower) ----

std::vector<CardStruct>::iterator GameState::findCard(int gridNo) {
    // Adding or erasing a card can invalidate the iterator, so look the card up again after
    // either.
    return std::find_if(board.begin(), board.end(),
                        [gridNo](const CardStruct& c) { return c.gridNo == gridNo; });
}

// Returns a copy, which stays good when the board changes. An empty cell reads as Blue by default,
// so test lv and not type.
CardStruct GameState::cardAt(int gridNo) const {
    for (const CardStruct& card : board) {
        if (card.gridNo == gridNo) return card;
    }
    return CardStruct{};
}

// Kills are recorded here, so removing an enemy counts as a kill while turning it into another
// card in place does not. Erasing keeps the order of the other cards, which movableCards() and
// turnRedInto() follow.
void GameState::removeCard(int gridNo) {
    const auto card = findCard(gridNo);
    if (card == board.end()) return;
    if (card->type == CardType::Red) addKillHistory(card->lv);
    board.erase(card);
}

// Rewrites the cell number without checking that `to` is free, so the caller must have emptied
// that cell. Does nothing when `from` holds no card.
void GameState::moveCard(int from, int to) {
    const auto card = findCard(from);
    if (card != board.end()) card->gridNo = to;
}

// Slanted offsets depend on the column's parity: on a side of 5 the upper left of 12 (column 2) is
// 6, but that of 13 (column 3) is 12. The column tests stop a wrap into another row, as from 4 to
// 5. The result 0 is free to mean "none" because no cell neighbours itself.
int GameState::gridBy(int a, int b) const {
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

// Repeated from cell to cell this follows one straight line, although the offsets alternate. On a
// side of 5, 12 moving to 6 gives +1 (cell 13); then 13 moving to 12 gives +6 (cell 19); 19 is in
// the last column, so the next result is 0.
int GameState::reverseGridBy(int a, int b) const {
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

// Only the column is checked, so the result can lie above or below the board; test it with
// onBoard() before use.
int GameState::fillInGrid(int a, int b) const {
    const int offset = reverseGridBy(a, b);
    return offset == 0 ? -1 : a + offset;
}

// Holds the same geometry as gridBy(), with the rows checked too. The two must change together, or
// movableCards() would count moves that moveAndSlide() refuses.
std::vector<int> GameState::neighbours(int gridNo) const {
    const int n = grid;
    const int c = gridNo % n;
    const bool notFirst = c != 0;
    const bool notLast = c != n - 1;
    std::vector<int> cells;
    const auto keep = [&](int cell, bool columnOk) {
        if (columnOk && cell >= 0 && cell < n * n) cells.push_back(cell);
    };
    keep(gridNo - n, true);
    keep(gridNo + n, true);
    if (c % 2 == 1) {
        keep(gridNo - 1, notFirst);
        keep(gridNo + 1, notLast);
        keep(gridNo + n - 1, notFirst);
        keep(gridNo + n + 1, notLast);
    } else {
        keep(gridNo - n - 1, notFirst);
        keep(gridNo - n + 1, notLast);
        keep(gridNo - 1, notFirst);
        keep(gridNo + 1, notLast);
    }
    return cells;
}

// ---- Move and merge rules ----

// An empty cell (lv 0) neither moves nor can be moved onto.
bool GameState::canMove(int from, int to) const {
    const CardStruct source = cardAt(from);
    const CardStruct target = cardAt(to);
    if (source.lv < 1 || target.lv < 1) return false;
    if (source.type == CardType::Yellow) {
        // Two level-5 skill cards still merge into a level-6 one, which can merge no further. A
        // skill card moves onto nothing but its own kind.
        return target.type == CardType::Yellow && source.lv == target.lv && source.lv <= 5;
    }
    // Enemies do not start a move; from here on the source is a weapon.
    if (source.type != CardType::Blue) return false;
    if (target.type == CardType::Blue) return source.lv == target.lv;

    // The team's bonus is added before the boost. Without a bonus a level-1 weapon hits 50,
    // boosted 65; a level-2 enemy has 90, weakened 60, so the weapon beats it only while both
    // skills last.
    int hit = attack(source.lv);
    if (skill5Num > 0) hit = boostedAttack(hit);
    if (target.type == CardType::Yellow) return hit >= spOf(target.lv);
    int hp = hpOf(target.lv);
    if (skill6Num > 0) hp = weakenedHp(hp);
    return hit >= hp;
}

std::vector<int> GameState::movableCards() const {
    std::vector<int> movable;
    for (const CardStruct& card : board) {
        for (int neighbour : neighbours(card.gridNo)) {
            if (canMove(card.gridNo, neighbour)) {
                movable.push_back(card.gridNo);
                // One legal move is enough, and stopping here lists the card once.
                break;
            }
        }
    }
    return movable;
}

void GameState::merge(int from, int to, cpp_int* scoreGained, cpp_int* gaugeGained) {
    // Both cards are copied first, because the target is about to be erased and the source
    // altered.
    const CardStruct source = cardAt(from);
    const CardStruct target = cardAt(to);
    if (from == to || source.lv < 1 || target.lv < 1) return;
    // Must come before findCard(from): erasing shifts the later cards and would invalidate that
    // iterator. It also leaves a single card on `to`, and records the kill when the target is an
    // enemy.
    removeCard(to);
    const auto moved = findCard(from);
    moved->gridNo = to;
    if (source.type == target.type) {
        // Only a merge of equal types raises the level; a weapon that charges a skill card or
        // beats an enemy keeps its own.
        moved->lv += 1;
        int& record = source.type == CardType::Blue ? currentMaxBlueLv : currentMaxYellowLv;
        record = std::max(record, moved->lv);
    } else if (target.type == CardType::Yellow) {
        const cpp_int before = skillGauge;
        addSkillGauge(upSkillPoint(target.lv));
        // Measured after the cap: at a gauge of 990 a level-2 skill card is worth 12 but reports
        // 10.
        if (gaugeGained) *gaugeGained = skillGauge - before;
    } else if (target.type == CardType::Red) {
        // 45 * lv divides evenly by 3, so an enemy scores 15 per level. Its full hit points count,
        // even while skill 6 weakens it.
        const cpp_int gain = hpOf(target.lv) / 3;
        addScore(gain);
        if (scoreGained) *scoreGained = gain;
    }
}

void GameState::addSkillGauge(const cpp_int& n) {
    skillGauge += n;
    if (skillGauge >= SKILL_GAUGE_MAX) skillGauge = SKILL_GAUGE_MAX;
}

// Keeps the last KILL_HISTORY_SIZE kills, oldest first. maxKillLv is the highest since the deal
// and stays when that kill drops out of the list.
void GameState::addKillHistory(int lv) {
    killHistory.push_back(lv);
    if (static_cast<int>(killHistory.size()) > KILL_HISTORY_SIZE) killHistory.erase(killHistory.begin());
    maxKillLv = std::max(maxKillLv, lv);
}

// Lowers the levels enemyLv() draws from; maxKillLv itself stays. With maxKillLv 8, kills 8 and 7
// become 3 and 7, so new enemies come at level 4, 8 or the fallback 3.
void GameState::weakenStrongestKills() {
    for (int& lv : killHistory) {
        if (lv == maxKillLv) lv = std::max(lv - 5, 1);
    }
}

// ---- Board generation ----

void GameState::clear() {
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
}

// Appends without emptying the board, so clear() has to run first or cells would hold two cards.
void GameState::deal(tessark::Chance& chance) {
    continueNum = 0;
    const int cellCount = grid * grid;
    // Shares as the game has always dealt them: double arithmetic, then truncation.
    const int blueCount = static_cast<int>(cellCount * 0.36);
    // An upper index, not a count. On a side of 4, 5.76 becomes 5 weapons and 5 + 3.84 becomes 8,
    // which leaves 3 enemies and 8 skill cards.
    const int redLimit = static_cast<int>(blueCount + cellCount * 0.24);
    std::vector<int> cells = cellsInOrder(cellCount);
    chance.shuffle(cells.begin(), cells.end());
    for (int i = 0; i < cellCount; ++i) {
        const CardType type = i < blueCount  ? CardType::Blue
                              : i < redLimit ? CardType::Red
                                             : CardType::Yellow;
        addCard(cells[i], type, 1);
    }
    killHistory.clear();
    maxKillLv = 0;
}

void GameState::dealTutorial() {
    static const CardStruct kTutorialCards[] = {
        {CardType::Red, 2, 0},  {CardType::Red, 1, 1},    {CardType::Blue, 1, 2}, {CardType::Red, 1, 3},
        {CardType::Blue, 1, 4}, {CardType::Yellow, 1, 5}, {CardType::Red, 1, 6},  {CardType::Yellow, 1, 7},
    };
    continueNum = 0;
    for (int cell = 0; cell < grid * grid; ++cell) {
        const bool listed = cell < static_cast<int>(std::size(kTutorialCards));
        // The list is indexed by cell, so its entries must stay in cell order. Cells past its end
        // get a level-1 enemy. As with deal(), the board must be empty beforehand.
        const CardStruct card = listed ? kTutorialCards[cell] : CardStruct{CardType::Red, 1, cell};
        addCard(cell, card.type, card.lv);
    }
    killHistory.clear();
    maxKillLv = 0;
}

int GameState::enemyLv(tessark::Chance& chance) const {
    // Returns before using chance, so the first enemies take one draw fewer from its sequence.
    if (killHistory.empty()) return 1;
    std::vector<int> candidates;
    // A kill at the highest level brings no stronger enemy.
    for (int lv : killHistory) candidates.push_back(std::min(lv + 1, MAX_CARD_LV));
    const int fallback = std::max(maxKillLv - 5, 1);
    // Three copies give the fallback its weight. Kills 4 and 6 with maxKillLv 6 make the
    // candidates 5, 7, 1, 1, 1.
    candidates.insert(candidates.end(), 3, fallback);
    chance.shuffle(candidates.begin(), candidates.end());
    return candidates.front();
}

CardStruct GameState::dealCard(int cell, tessark::Chance& chance) {
    const int cellCount = grid * grid;
    // On a side of 5 the bounds are 8 and 21: picks 0 to 7 give a weapon, 8 to 20 an enemy and 21
    // to 24 a skill card.
    const int blueBound = static_cast<int>(cellCount * 0.35);
    const int redBound = static_cast<int>(blueBound + cellCount * 0.55);
    CardStruct card{CardType::Yellow, 1, cell};
    if (skill8Num > 0) {
        // No draw is made on this path, so chance stays where it was; adding one would change how
        // recorded games replay.
        --skill8Num;
    } else {
        const int pick = static_cast<int>(chance.below(static_cast<std::uint32_t>(cellCount)));
        if (pick < blueBound) {
            card.type = CardType::Blue;
        } else if (pick < redBound) {
            card.type = CardType::Red;
            card.lv = enemyLv(chance);
            currentMaxRedLv = std::max(currentMaxRedLv, card.lv);
        }
    }
    addCard(cell, card.type, card.lv);
    return card;
}

// Hands out a permutation of the cells in board order, so on a full board no two cards share a
// cell. Levels, types and the order of the board stay.
void GameState::shuffle(tessark::Chance& chance) {
    std::vector<int> cells = cellsInOrder(grid * grid);
    chance.shuffle(cells.begin(), cells.end());
    const std::size_t count = std::min(board.size(), cells.size());
    for (std::size_t i = 0; i < count; ++i) board[i].gridNo = cells[i];
}

// Turns enemies (only those of level onlyLv when it is above 0) into level-1 cards, up to count in all.
std::vector<int> GameState::turnRedInto(CardType type, int count, int onlyLv) {
    // Works in board order and in place, so no kill is recorded and no card changes its position
    // in the vector. A count of 0 or less changes nothing.
    std::vector<int> changed;
    for (CardStruct& card : board) {
        if (static_cast<int>(changed.size()) >= count) break;
        if (card.type != CardType::Red || (onlyLv > 0 && card.lv != onlyLv)) continue;
        card = {type, 1, card.gridNo};
        changed.push_back(card.gridNo);
    }
    return changed;
}

std::vector<int> GameState::changeRedToBlue(int count) { return turnRedInto(CardType::Blue, count, 0); }

std::vector<int> GameState::changeRedToYellow(int count) {
    std::vector<int> changed = turnRedInto(CardType::Yellow, count, currentMaxRedLv);
    // The second pass fills what the first left of count, in board order and not by level. Cards
    // already changed are no longer Red, so none is taken twice.
    const std::vector<int> others =
        turnRedInto(CardType::Yellow, count - static_cast<int>(changed.size()), 0);
    changed.insert(changed.end(), others.begin(), others.end());
    return changed;
}

// Has no limit on the count, and returns the changed cells in board order, not in the order of
// `cells`.
std::vector<int> GameState::changeRedToYellow(const std::vector<int>& cells) {
    std::vector<int> changed;
    for (CardStruct& card : board) {
        if (card.type != CardType::Red || !contains(cells, card.gridNo)) continue;
        card = {CardType::Yellow, 1, card.gridNo};
        changed.push_back(card.gridNo);
    }
    return changed;
}

int GameState::countRed(const std::vector<int>& cells) const {
    return static_cast<int>(std::count_if(board.begin(), board.end(), [&cells](const CardStruct& card) {
        return card.type == CardType::Red && contains(cells, card.gridNo);
    }));
}

int GameState::maxSkillCardLv() const {
    // Stays 1 when the board holds no skill card.
    int maxLv = 1;
    for (const CardStruct& card : board) {
        if (card.type == CardType::Yellow) maxLv = std::max(maxLv, card.lv);
    }
    return maxLv;
}

// ---- The turn ----

TurnResult GameState::playMove(int from, int to, tessark::Chance& chance) {
    TurnResult result;
    // An illegal move returns before chance is touched, so it leaves the sequence of later deals
    // alone.
    const int empty = moveAndSlide(from, to, result);
    if (empty < 0) return result;
    result.dealt = dealCard(empty, chance);
    // Judged after the deal, since the new card can open a move, and after the countdowns, so a
    // boost that has just run out no longer helps.
    result.gameOver = movableCards().empty();
    return result;
}

TurnResult GameState::playScriptedMove(int from, int to, CardType dealt) {
    TurnResult result;
    const int empty = moveAndSlide(from, to, result);
    if (empty < 0) return result;
    // Keeps the countdown in step with dealCard(), though here it does not decide the card's type.
    if (skill8Num > 0) --skill8Num;
    addCard(empty, dealt, 1);
    result.dealt = {dealt, 1, empty};
    result.gameOver = movableCards().empty();
    return result;
}

int GameState::moveAndSlide(int from, int to, TurnResult& result) {
    // onBoard() is needed because gridBy() does not check rows, and gridBy() because canMove()
    // does not check distance. Nothing is changed before this line.
    if (!onBoard(from) || !onBoard(to) || gridBy(from, to) == 0 || !canMove(from, to)) return -1;
    result.played = true;
    result.source = cardAt(from);
    result.target = cardAt(to);
    moveNum = std::min(moveNum + 1, MAX_MOVE_NUM);
    // Counted down after canMove() has used the boost, so a value of 3 covers exactly the next
    // three moves.
    if (skill5Num > 0) --skill5Num;
    if (skill6Num > 0) --skill6Num;
    merge(from, to, &result.scoreGained, &result.gaugeGained);
    result.merged = cardAt(to);
    int empty = from;
    // Follows the line away from the target until it leaves the board. On a side of 5, moving 12
    // onto 7 slides 17 into 12 and 22 into 17; the next cell would be 27, so 22 is left empty. If
    // nothing lies behind, `from` itself is returned.
    for (int behind = fillInGrid(from, to); onBoard(behind);) {
        moveCard(behind, empty);
        result.slides.push_back({behind, empty});
        const int next = fillInGrid(behind, empty);
        empty = behind;
        behind = next;
    }
    return empty;
}

// The cost is taken even when a converting skill finds no enemy to change.
SkillResult GameState::useSkill(int unit, tessark::Chance& chance) {
    SkillResult result;
    if (skillGauge < SKILL_COST || unit < 0 || unit > 8) return result;
    const int n = grid;
    // Of two lines, the one holding more enemies (ties go to the first).
    const auto busier = [this](const std::vector<int>& first, const std::vector<int>& second) {
        return countRed(second) > countRed(first) ? second : first;
    };
    result.converts = unit <= 4;
    switch (unit) {
        case 0:
            result.converted = changeRedToYellow(3);
            break;
        case 1:
            result.converted = changeRedToBlue(3);
            result.convertedTo = CardType::Blue;
            break;
        case 2:  // the middle row on the odd boards
            // On a side of 5 the run starts at 12 - 2 = 10 and covers cells 10 to 14.
            result.converted = changeRedToYellow(cellRun(n * n / 2 - n / 2, n, 1));
            break;
        case 3:
            // Compares the first and last columns; case 4 does the same with the top and bottom
            // rows.
            result.converted = changeRedToYellow(busier(cellRun(0, n, n), cellRun(n - 1, n, n)));
            break;
        case 4:
            result.converted = changeRedToYellow(busier(cellRun(0, n, 1), cellRun(n * n - n, n, 1)));
            break;
        case 5:
            // Set and not added to, so casting again while it lasts only restores the full number
            // of moves. Skills 6 and 8 work the same way.
            skill5Num = SKILL_BOOST_MOVES;
            result.boosted = true;
            break;
        case 6:
            skill6Num = SKILL_BOOST_MOVES;
            result.boosted = true;
            break;
        case 7:
            shuffle(chance);
            result.reshuffled = true;
            break;
        case 8:
            skill8Num = SKILL_DEAL_COUNT;
            break;
        default:
            break;
    }
    result.used = true;
    skillGauge -= SKILL_COST;
    ++useSkillNum;
    return result;
}

// Weakening the kills affects enemies dealt later, while the conversion changes the board now.
// Fewer than `cards` cells come back when fewer enemies stand on the board.
std::vector<int> GameState::continueGame(int cards) {
    ++continueNum;
    weakenStrongestKills();
    return changeRedToYellow(cards);
}

}  // namespace rules
