// A turn of the rules on the game state, as the play screen makes it, for the programs that play without
// a screen: a random movable card onto a legal neighbour, the cards behind slid in, a new card dealt.
#pragma once

#include <random>

class DataManager;

// Plays one move; at game over (no legal move) deals a new board instead. Returns whether a move was made.
bool playModelTurn(DataManager& data, std::mt19937& random);
