// Scripted games on the rules, recorded as the game records them.
#include "support/ScriptedGames.h"

#include "DataManager.h"

namespace scripted_games {

// Plays random games, either on a bare rules state while building the record by hand, or through a
// DataManager. Each turn of either loop makes one input: a skill when the gauge pays and the draw
// allows it, else a continue when no card can move, else a random legal move. playScripted keeps
// two random streams, one for the rules and one for the inputs, so choosing an input never
// disturbs the stream started from the recorded seed.
PlayedGame playScripted(std::uint32_t seed, std::uint32_t choices, int maxInputs) {
    PlayedGame game;
    game.record.seed = seed;
    game.record.team.levels = {20, 5, 1, 0, 0, 0, 1};
    game.record.team.slots = {0, 6, 2};
    tessark::Chance chance(seed);
    std::mt19937 pick(choices);
    game.state.attackBonus = game.record.team.attackBonus();
    game.state.deal(chance);
    for (int i = 0; i < maxInputs; ++i) {
        const std::vector<int> movable = game.state.movableCards();
        // Over after the last continue: the result shows, no skill can be cast any more.
        if (movable.empty() && game.state.continueNum >= rules::MAX_CONTINUES) break;
        // The gauge is tested first, so this number is drawn only when a skill can be paid for. A
        // board without moves can get a skill here before a continue is spent.
        if (game.state.skillGauge >= rules::SKILL_COST && pick() % 3 == 0) {
            const int unit = game.record.team.slots[pick() % 3];
            game.state.useSkill(unit, chance);
            game.record.addSkill(unit);
            continue;
        }
        if (movable.empty()) {
            game.state.continueGame(rules::CONTINUE_DIAMOND_CARDS);
            game.record.addContinue(rules::CONTINUE_DIAMOND_CARDS);
            continue;
        }
        const int from = movable[pick() % movable.size()];
        std::vector<int> targets;
        for (int to : game.state.neighbours(from))
            if (game.state.canMove(from, to)) targets.push_back(to);
        // Relies on movableCards listing only cards with a legal move: with no targets the
        // remainder would be by zero.
        const int to = targets[pick() % targets.size()];
        game.state.playMove(from, to, chance);
        game.record.addMove(from, to);
    }
    game.record.finalScore = game.state.score;
    game.record.finalMoves = game.state.moveNum;
    return game;
}

void playToTheEnd(DataManager& data, std::mt19937& pick) {
    data.clearBoard();
    data.initBoard();
    for (int input = 0; input < 20000; ++input) {
        // Input 30 is the 31st turn, skills and continues included, so a game that ends sooner has
        // no level-up.
        if (input == 30 && data.getUnitLv(0) < rules::MAX_UNIT_LV) data.setUnitLv(0, data.getUnitLv(0) + 1);
        const std::vector<int> movable = data.getBlinkCardGrids();
        // Over after the last continue: the result shows, no skill can be cast any more.
        if (movable.empty() && data.getContinueNum() >= rules::MAX_CONTINUES) return;
        if (data.getSkillGauge() >= rules::SKILL_COST && pick() % 3 == 0) {
            const int unit = data.getUnitSlot(int(pick() % 2));
            // A negative slot value falls back to unit 0.
            data.useSkill(unit < 0 ? 0 : unit);
            continue;
        }
        if (movable.empty()) {
            data.continueGame(rules::CONTINUE_DIAMOND_CARDS);
            continue;
        }
        const int from = movable[pick() % movable.size()];
        std::vector<int> targets;
        for (int to : data.getMoveGrids(from))
            if (data.isMovingGrid(from, to)) targets.push_back(to);
        data.playMove(from, targets[pick() % targets.size()]);
    }
}

}  // namespace scripted_games
