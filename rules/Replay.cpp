// A record played again by the rules, input by input.
#include "rules/Replay.h"

namespace rules {

// Rebuilds a game by feeding its recorded inputs in order to one GameState. A single source of
// chance, seeded from the record, serves the deal, the moves and the skills, so the order of these
// calls decides which numbers each one gets. step() checks and applies one input, refuse() sets
// the flag that makes finished() true, and playAll() loops over step(). The record is held by
// reference and must outlive the replay.
Replay::Replay(const GameRecord& record) : record_(record), chance_(record.seed), team_(record.team) {
    state_.grid = record.grid;
    state_.attackBonus = team_.attackBonus();
    state_.deal(chance_);
}

bool Replay::refuse(const std::string& why) {
    // next_ still points at the refused input and counts from zero, so a refusal at next_ = 4
    // reads "input 5".
    failed_ = true;
    error_ = "input " + std::to_string(next_ + 1) + ": " + why;
    return false;
}

bool Replay::step() {
    if (finished()) return false;
    const Input& input = record_.inputs[next_];
    const auto over = [this] { return state_.movableCards().empty(); };
    switch (input.kind) {
        case Input::Kind::Move:
            lastTurn_ = state_.playMove(input.a, input.b, chance_);
            if (!lastTurn_.played)
                return refuse("the move " + std::to_string(input.a) + " -> " + std::to_string(input.b) +
                              " is not legal on this board");
            break;
        case Input::Kind::Skill:
            if (!team_.inSlot(input.a))
                return refuse("unit " + std::to_string(input.a) + " is not in the team");
            // An empty list of movable cards ends the game only once the continues are used up;
            // until then a skill is still accepted.
            if (state_.continueNum >= MAX_CONTINUES && over())
                return refuse("a skill after the game was over");
            lastSkill_ = state_.useSkill(input.a, chance_);
            if (!lastSkill_.used) return refuse("the gauge cannot pay for a skill");
            break;
        case Input::Kind::Continue:
            if (!over()) return refuse("a continue while a move is left");
            if (state_.continueNum >= MAX_CONTINUES) return refuse("more than three continues");
            lastContinue_ = state_.continueGame(input.a);
            break;
        case Input::Kind::Team:
            // Levels only rise within a game; the slots may change.
            for (std::size_t unit = 0; unit < team_.levels.size(); ++unit)
                if (input.team.levels[unit] < team_.levels[unit]) return refuse("a unit's level went down");
            team_ = input.team;
            // state_ holds its own copy of the bonus, which would otherwise stay at the old team's
            // value.
            state_.attackBonus = team_.attackBonus();
            break;
    }
    ++next_;
    return true;
}

// Each step either advances next_ or sets failed_, so the loop ends; a record without inputs
// counts as legal.
bool Replay::playAll() {
    while (!finished()) step();
    return !failed_;
}

}  // namespace rules
