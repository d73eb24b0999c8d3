// Games played straight on the rules with their records kept, and games played on the game's own model, for
// the record, proof and replay tests and benchmarks: from a seed, a second seed choosing among the legal
// inputs (a random legal move, a skill of the team when the gauge pays, a continue while there are any).
#pragma once

#include <cstdint>
#include <random>

#include "rules/GameRecord.h"

class DataManager;

namespace scripted_games {

struct PlayedGame {
    rules::GameRecord record;  // with its final score and moves
    rules::GameState state;    // as the game ended
};

// Plays until the game is over (no move, no continue left) or `maxInputs` inputs were made.
PlayedGame playScripted(std::uint32_t seed, std::uint32_t choices, int maxInputs = 20000);

// A new game on the game's own model, played to its end as a player would play it: a random legal move, a
// skill of the team now and then, continues while there are any; a unit levels up once on the way (to the
// cap). The model keeps its record as the play screen's turns do.
void playToTheEnd(DataManager& data, std::mt19937& pick);

}  // namespace scripted_games
