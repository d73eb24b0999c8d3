// A game's identity on the daily board: a digest of what the player did (the seed, the board, the team and
// every input, as the record format writes them), not of the text sent, so that spacing, leading zeros, a
// dropped or edited "final" line or anything around the record cannot make one game look like another.
#pragma once

#include <string>

#include "rules/GameRecord.h"

namespace tessark::server {

// SHA-256 of the record's inputs in their written form, as 64 hex digits.
std::string gameDigest(const rules::GameRecord& record);

}  // namespace tessark::server
