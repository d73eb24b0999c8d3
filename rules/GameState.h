// One game under the rules, apart from any screen, store or engine: the hex board and its neighbourhood,
// which moves are legal, merging, dealing, the skills' and the continue's changes to the board, and the turn
// as one call that plays a whole move and says what happened. The game, the server and the benchmarks all
// play by this code; chance comes only from the Chance handed in.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <vector>

#include "common/Chance.h"
#include "rules/Cards.h"

namespace rules {

using cpp_int = boost::multiprecision::cpp_int;

constexpr int KILL_HISTORY_SIZE = 10;
constexpr int SKILL_GAUGE_MAX = 1000;
constexpr int SKILL_COST = 200;
constexpr int MAX_CONTINUES = 3;
constexpr int UNIT_COUNT = 7;
constexpr int SLOT_COUNT = 3;
constexpr int MAX_UNIT_LV = 100;
// No card gets near this level; the bound keeps attack, hit points and the gauge gain within their number
// types, and a stored level above it marks a damaged store.
constexpr int MAX_CARD_LV = 9999;
// No count of moves gets near this; the bound keeps the next move's count within an int.
constexpr int MAX_MOVE_NUM = 1000000000;

// A card's values by level; the weapon's attack adds the team's bonus.
inline int hpOf(int lv) { return 45 * lv; }
inline int spOf(int lv) { return 50 * lv; }
inline int attackOf(int lv, int bonus) { return 50 * lv + bonus; }
// While skill 5 lasts a weapon hits 13/10 as hard; while skill 6 lasts an enemy keeps 2/3 of its hit points.
inline int boostedAttack(int attack) { return attack / 10 * 13; }
inline int weakenedHp(int hp) { return hp / 3 * 2; }
// What one unit of the roster adds to every weapon's attack (0 for a unit not owned).
int unitAttackBonus(int unitLv);
// Gauge gain for charging a skill card: 3.5^lv truncated.
cpp_int upSkillPoint(int lv);

// One card sliding from a cell into the cell emptied in front of it.
struct Slide {
    int from = -1;
    int to = -1;
};

// What a move did, for the screen to show.
struct TurnResult {
    bool played = false;  // false: the move was not legal and nothing changed
    CardStruct source;    // the moved card, as it was
    CardStruct target;    // the card it was moved onto, as it was
    CardStruct merged;    // the card on the target's cell afterwards
    cpp_int scoreGained;
    cpp_int gaugeGained;
    std::vector<Slide> slides;  // in order, each into the cell the one before left
    CardStruct dealt;           // the card dealt into the last emptied cell
    bool gameOver = false;      // no card can move any more
};

// What a skill did, for the screen to show.
struct SkillResult {
    bool used = false;           // false: the gauge could not pay or the unit has no skill; nothing changed
    bool converts = false;       // a skill that turns enemies into other cards (0 to 4)
    std::vector<int> converted;  // cells whose enemies became level-1 cards of `convertedTo`
    CardType convertedTo = CardType::Yellow;
    bool boosted = false;     // weapons or enemies show changed values for the next moves
    bool reshuffled = false;  // every card stands on a new cell
};

// The skills' numbers: 0..8, one per unit.
constexpr int SKILL_BOOST_MOVES = 3;
constexpr int SKILL_DEAL_COUNT = 5;
// Continues turn this many enemies into skill cards: paid with diamonds, or after a video.
constexpr int CONTINUE_DIAMOND_CARDS = 6;
constexpr int CONTINUE_VIDEO_CARDS = 5;

class GameState {
  public:
    // ---- The board ----
    int grid = 5;
    std::vector<CardStruct> board;
    // ---- The running game's records ----
    std::vector<int> killHistory;
    int maxKillLv = 0;
    int currentMaxBlueLv = 1;
    int currentMaxYellowLv = 1;
    int currentMaxRedLv = 1;
    int skill5Num = 0;  // moves left with boosted weapons
    int skill6Num = 0;  // moves left with weakened enemies
    int skill8Num = 0;  // deals left that give skill cards
    cpp_int score;
    cpp_int skillGauge;
    int moveNum = 0;
    int useSkillNum = 0;
    int continueNum = 0;
    int attackBonus = 0;  // the team's, added to every weapon

    // ---- Board model ----
    // The first card standing on the cell, or a record with lv 0 when the cell is empty.
    CardStruct cardAt(int gridNo) const;
    void addCard(int gridNo, CardType type, int lv) { board.push_back({type, lv, gridNo}); }
    // Removes the first card on the cell; a removed enemy goes to the kill history.
    void removeCard(int gridNo);
    void moveCard(int from, int to);
    // Offset b - a when b is a hex neighbour of a (columns checked, rows not), else 0.
    int gridBy(int a, int b) const;
    // Offset from a to its neighbour on the far side from b, else 0.
    int reverseGridBy(int a, int b) const;
    // The cell whose card slides into a when a's card moves to b; -1 when there is no such column.
    int fillInGrid(int a, int b) const;
    // Neighbour cells of a cell that lie on the board.
    std::vector<int> neighbours(int gridNo) const;
    bool onBoard(int cell) const { return cell >= 0 && cell < grid * grid; }

    // ---- Move and merge rules ----
    int attack(int lv) const { return attackOf(lv, attackBonus); }
    bool canMove(int from, int to) const;
    // Cells of all cards with at least one legal move, in board order; empty means game over.
    std::vector<int> movableCards() const;
    // Merges the card on `from` into the one on `to` (no legality check); the score and gauge it gains.
    void merge(int from, int to, cpp_int* scoreGained = nullptr, cpp_int* gaugeGained = nullptr);
    void addScore(const cpp_int& n) { score += n; }
    // Adds to the gauge and caps it at SKILL_GAUGE_MAX.
    void addSkillGauge(const cpp_int& n);
    void addKillHistory(int lv);
    // Weakens every remembered kill at maxKillLv by 5 levels (not below 1).
    void weakenStrongestKills();

    // ---- Board generation ----
    // Empties the board and resets the values of the running game.
    void clear();
    // Deals a new board of level-1 cards over every cell.
    void deal(tessark::Chance& chance);
    void dealTutorial();
    // Level of a new enemy: a remembered kill + 1 (weight 1 each) or max(maxKillLv - 5, 1) (weight 3).
    int enemyLv(tessark::Chance& chance) const;
    // The card dealt into an empty cell after a move, appended to the board. A uniform draw from 0 to N - 1
    // (N = n^2) below c = (int)(N x 0.35) deals Blue, below (int)(c + N x 0.55) Red at enemyLv() (raising
    // the game's highest enemy level), else Yellow. While skill8Num > 0 it counts down and deals Yellow.
    CardStruct dealCard(int cell, tessark::Chance& chance);
    void shuffle(tessark::Chance& chance);
    std::vector<int> changeRedToBlue(int count);
    // Enemies of the game's highest enemy level go first.
    std::vector<int> changeRedToYellow(int count);
    std::vector<int> changeRedToYellow(const std::vector<int>& cells);
    int countRed(const std::vector<int>& cells) const;
    int maxSkillCardLv() const;

    // ---- The turn ----
    // Plays the move from `from` onto `to` whole: the move count, the skills' countdowns, the merge, the
    // cards behind sliding up and the new card dealt. Nothing changes when the move is not legal.
    TurnResult playMove(int from, int to, tessark::Chance& chance);
    // The same with the card dealt at the end decided by a script (the lesson's): a level-1 card of
    // `dealt` (a pending skill-card deal is still counted down).
    TurnResult playScriptedMove(int from, int to, CardType dealt);

    // Casts the unit's skill when the gauge holds SKILL_COST: its change to the board or to the next moves
    // and deals, the cost, the count of skills used.
    SkillResult useSkill(int unit, tessark::Chance& chance);
    // A continue after the last move: the count, the strongest kills weakened, then `cards` enemies turned
    // into skill cards (the strongest first); the cells changed.
    std::vector<int> continueGame(int cards);

  private:
    // The move up to its deal: the count, the skills' countdowns, the merge and the slides behind the
    // emptied cell; the cell left empty for the deal, or -1 when the move is not legal.
    int moveAndSlide(int from, int to, TurnResult& result);
    std::vector<CardStruct>::iterator findCard(int gridNo);
    std::vector<int> turnRedInto(CardType type, int count, int onlyLv);
};

}  // namespace rules
