// Games played straight on the rules with their records kept, for the record, proof and replay tests and
// benchmarks: from a seed, a second seed choosing among the legal inputs (a random legal move, a skill of
// the team when the gauge pays, a continue while there are any).
#pragma once

#include <cstdint>

#include "rules/GameRecord.h"

namespace scripted_games {

struct PlayedGame {
    rules::GameRecord record;  // with its final score and moves
    rules::GameState state;    // as the game ended
};

// Plays until the game is over (no move, no continue left) or `maxInputs` inputs were made.
PlayedGame playScripted(std::uint32_t seed, std::uint32_t choices, int maxInputs = 20000);

}  // namespace scripted_games
