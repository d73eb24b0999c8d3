// The SQL of ranks in logarithmic time, the same for both stores. score_tree holds, per leaderboard, the
// number of scores under each node of a binary tree over a score's 54 bits (node = score >> level), and
// rank_levels the levels 0 to 53. The scores better than x are the right siblings of x's path: at each level
// where x's bit is 0, the node (x >> level) | 1; at most 54 key look-ups, whatever the number of scores.
// Written with $N parameters; sqliteSql gives the ?N form.
#pragma once

#include <string>

#include "common/ScoreCeiling.h"

namespace tessark::server {

static_assert(MAX_SCORE < (int64_t(1) << 54), "every score a board takes is a path of the tree's 54 bits");

// The rank of the row s of scores: 1 + the scores of its leaderboard better than s.score.
// (CROSS JOIN keeps SQLite's planner from scanning the tree: the levels lead, each a key look-up.)
constexpr const char* kRankOfRow =
    "(SELECT COALESCE(SUM(t.count), 0) FROM rank_levels r CROSS JOIN score_tree t WHERE t.leaderboard ="
    " s.leaderboard AND t.level = r.level AND t.node = ((s.score >> r.level) | 1)"
    " AND ((s.score >> r.level) & 1) = 0) + 1";

// Moves one player's score in the tree: $1 the leaderboard, $2 the new score, $3 the replaced one or -1.
// Nodes the two paths share are not touched, and nodes are updated from the root down, one order for every
// writer, so that concurrent moves cannot deadlock.
constexpr const char* kMoveScoreInTree =
    "INSERT INTO score_tree (leaderboard, level, node, count)"
    " SELECT CAST($1 AS TEXT), level, node, SUM(delta) FROM ("
    "SELECT level, $2 >> level AS node, 1 AS delta FROM rank_levels"
    " UNION ALL SELECT level, $3 >> level AS node, -1 AS delta FROM rank_levels WHERE $3 >= 0) AS moved"
    " WHERE true GROUP BY level, node HAVING SUM(delta) <> 0 ORDER BY level DESC, node"
    " ON CONFLICT (leaderboard, level, node) DO UPDATE SET count = score_tree.count + excluded.count";

inline std::string sqliteSql(std::string sql) {
    for (char& c : sql)
        if (c == '$') c = '?';
    return sql;
}

}  // namespace tessark::server
