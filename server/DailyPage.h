// The daily board's page to share: the day's and yesterday's tables as plain HTML and CSS, readable on a
// phone, without script; every name escaped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/PlayerStore.h"

namespace tessark::server {

struct DailyPageBoard {
    std::string day;
    std::vector<LeaderboardEntry> entries;
};

// Text as HTML text or attribute value: & < > " ' escaped.
std::string escapeHtml(const std::string& text);
// The page; `secondsLeft` until today's board closes.
std::string dailyPage(const DailyPageBoard& today, const DailyPageBoard& yesterday, int64_t secondsLeft);

}  // namespace tessark::server
