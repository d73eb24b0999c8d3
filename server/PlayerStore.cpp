// What every PlayerStore shares: the order of a player's leaderboard neighbours and the folding of names.
#include "server/PlayerStore.h"

#include <algorithm>

namespace tessark::server {

std::vector<LeaderboardEntry> withNeighbours(std::vector<LeaderboardEntry> own,
                                             const std::vector<LeaderboardEntry>& better,
                                             const std::vector<LeaderboardEntry>& worse, int limit) {
    const size_t wanted = size_t(std::max(limit, 0));
    for (size_t i = 0; own.size() < wanted && (i < better.size() || i < worse.size()); ++i) {
        if (i < better.size()) own.push_back(better[i]);
        if (i < worse.size() && own.size() < wanted) own.push_back(worse[i]);
    }
    return own;
}

std::string foldedName(const std::string& name) {
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return folded;
}

}  // namespace tessark::server
