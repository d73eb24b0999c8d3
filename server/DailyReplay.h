// The daily board's proof of a try: its record replayed by the game's rules, from the day's deal.
#pragma once

#include <string>

#include "server/DailyDeal.h"

namespace tessark::server {

// The score and game of a record that is a whole try of `deal`, proven as every score is (proveRecord,
// ScoreProof.h), under the daily terms: the day's seed on the 5 x 5 board, the day's team (its units at
// their levels in its slots, no other unit) kept throughout, no continue. Anything else is refused, saying
// why.
DailyProof proveDailyRecord(const std::string& text, const DailyDeal& deal);

}  // namespace tessark::server
