// The game services' part of the PostgreSQL store: tables players, sessions, scores and saved_games. Each
// write is one statement, so that concurrent servers cannot interleave inside it.
#include "server/PostgresStore.h"
#include "server/RankTree.h"

namespace tessark::server {

namespace {

using Lease = PostgresConnections::Lease;

// A score row's rank (RankTree.h), name and score.
const std::string kRankedColumns =
    std::string(kRankOfRow) + ", p.name, s.score FROM scores s JOIN players p ON p.id = s.player_id";

// Expects the column order of kRankedColumns: rank, name, score. A failed query gives an empty
// list.
std::vector<LeaderboardEntry> rankedRows(const PgRows& rows) {
    std::vector<LeaderboardEntry> entries;
    for (int row = 0; row < rows.size(); ++row)
        entries.push_back({rows.integer(row, 0), rows.text(row, 1), rows.integer(row, 2)});
    return entries;
}

// Expects id, name and password hash in this order, as findPlayer and playerOfSession select them.
std::optional<PlayerAccount> accountRow(const PgRows& rows) {
    if (rows.size() != 1) return std::nullopt;
    return PlayerAccount{rows.integer(0, 0), rows.text(0, 1), rows.text(0, 2)};
}

// Nothing both when the statement failed and when it returned no row, as an insert that met a
// conflict does.
std::optional<int64_t> firstInteger(const PgRows& rows) {
    if (rows.size() != 1) return std::nullopt;
    return rows.integer(0, 0);
}

}  // namespace

std::optional<PlayerAccount> PostgresStore::findPlayer(const std::string& name) {
    Lease lease(*pool_);
    // Two rows can match, since a player whose name clashed with an older one has no folded name.
    // If Anna holds the folded name and ANNA has none, a search for ANNA finds both, and the
    // ordering puts the exact match first.
    return accountRow(
        lease.run("SELECT id, name, password_hash FROM players WHERE name = $1 OR name_folded = $2 "
                  "ORDER BY (name = $1) DESC LIMIT 1",
                  {name, foldedName(name)}));
}

std::optional<int64_t> PostgresStore::createPlayer(const std::string& name, const std::string& passwordHash,
                                                   int64_t now) {
    Lease lease(*pool_);
    // ON CONFLICT names no key, so it covers the unique name and the unique folded name alike. A
    // taken name then returns no id instead of raising an error, and two servers creating the same
    // name at once cannot both succeed.
    return firstInteger(
        lease.run("INSERT INTO players (name, name_folded, password_hash, created) VALUES ($1, $2, $3, $4) "
                  "ON CONFLICT DO NOTHING RETURNING id",
                  {name, foldedName(name), passwordHash, now}));
}

bool PostgresStore::addSession(int64_t playerId, const std::string& tokenHash, int64_t expires,
                               int maxSessions) {
    Lease lease(*pool_);
    if (!lease
             .run("INSERT INTO sessions (token_hash, player_id, expires) VALUES ($1, $2, $3)",
                  {tokenHash, playerId, expires})
             .ok())
        return false;
    // Every session lasts as long, so the earliest to expire are the oldest.
    lease.run(
        "DELETE FROM sessions WHERE player_id = $1 AND token_hash NOT IN (SELECT token_hash FROM sessions "
        "WHERE player_id = $1 ORDER BY expires DESC LIMIT $2)",
        {playerId, int64_t(maxSessions)});
    // The new session is stored by now, so a failure to remove the old ones does not fail the
    // call.
    return true;
}

SessionLookup PostgresStore::playerOfSession(const std::string& tokenHash, int64_t now) {
    Lease lease(*pool_);
    const PgRows rows = lease.run(
        "SELECT p.id, p.name, p.password_hash FROM sessions s JOIN players p ON p.id = s.player_id "
        "WHERE s.token_hash = $1 AND s.expires > $2",
        {tokenHash, now});
    // Keeps a failed query apart from an unknown or expired token, which gives no player with
    // failed unset.
    if (!rows.ok()) return {std::nullopt, true};
    return {accountRow(rows)};
}

void PostgresStore::removeSession(const std::string& tokenHash) {
    Lease lease(*pool_);
    lease.run("DELETE FROM sessions WHERE token_hash = $1", {tokenHash});
}

// Runs in one transaction, so that the scores row and the rank tree change together or not at all.
// With 500 stored, 400 returns 500 and changes nothing, while 700 updates the row, moves the tree
// from 500 to 700 and returns 700.
std::optional<int64_t> PostgresStore::submitScore(const std::string& leaderboard, int64_t playerId,
                                                  int64_t score, int64_t now) {
    Lease lease(*pool_);
    std::string error;
    if (!lease.script("BEGIN", error)) return std::nullopt;
    // A first score inserts the row; otherwise the row is locked, so that the tree moves from the score
    // stored, whatever other servers do meanwhile.
    std::optional<int64_t> best = firstInteger(
        lease.run("INSERT INTO scores (leaderboard, player_id, score, updated) VALUES ($1, $2, $3, $4) "
                  "ON CONFLICT DO NOTHING RETURNING score",
                  {leaderboard, playerId, score, now}));
    // Stays empty for a first score.
    std::optional<int64_t> old;
    bool ok = best.has_value();
    // An insert that failed lands here too, not only one that met a conflict; the SELECT then
    // fails in the aborted transaction, and ok becomes false.
    if (!best) {
        old = firstInteger(
            lease.run("SELECT score FROM scores WHERE leaderboard = $1 AND player_id = $2 FOR UPDATE",
                      {leaderboard, playerId}));
        ok = old.has_value();
        best = old;
        if (ok && score > *old) {
            ok = lease
                     .run(
                         "UPDATE scores SET score = $3, updated = $4 WHERE leaderboard = $1 AND player_id = "
                         "$2",
                         {leaderboard, playerId, score, now})
                     .ok();
            best = score;
        }
    }
    // True for a first score, where old is empty, and for an improved one. A repeat of the stored
    // best has old equal to score and must not touch the tree, as the row did not change. For a
    // first score, -1 is passed as the old one.
    if (ok && best == score && old != score)
        ok = lease.run(kMoveScoreInTree, {leaderboard, score, old.value_or(-1)}).ok();
    if (!ok || !lease.script("COMMIT", error)) {
        // Ends the transaction, so that the connection can go back to the pool instead of being
        // closed.
        lease.script("ROLLBACK", error);
        return std::nullopt;
    }
    return best;
}

std::vector<LeaderboardEntry> PostgresStore::topScores(const std::string& leaderboard, int limit) {
    Lease lease(*pool_);
    // Equal scores share a rank but are listed with the earliest reached first, then by player id,
    // which keeps the order stable between calls.
    static const std::string sql =
        "SELECT " + kRankedColumns +
        " WHERE s.leaderboard = $1 ORDER BY s.score DESC, s.updated, p.id LIMIT $2";
    return rankedRows(lease.run(sql.c_str(), {leaderboard, int64_t(limit)}));
}

std::vector<LeaderboardEntry> PostgresStore::scoresAround(const std::string& leaderboard, int64_t playerId,
                                                          int limit) {
    Lease lease(*pool_);
    static const std::string own =
        "SELECT " + kRankedColumns + " WHERE s.leaderboard = $1 AND s.player_id = $2";
    std::vector<LeaderboardEntry> rows = rankedRows(lease.run(own.c_str(), {leaderboard, playerId}));
    // Without a score there is nothing to be around, and a limit of 1 or less leaves no room for
    // neighbours.
    if (rows.empty() || limit <= 1) return rows;
    // The exact reverse of the order in topScores, so that the nearest come first. Players with an
    // equal score are taken here, whenever they reached it, and the strict comparison in below
    // keeps them from appearing twice.
    static const std::string above = "SELECT " + kRankedColumns +
                                     " WHERE s.leaderboard = $1 AND s.player_id <> $2 AND s.score >= $3 "
                                     "ORDER BY s.score ASC, s.updated DESC, p.id DESC LIMIT $4";
    static const std::string below = "SELECT " + kRankedColumns +
                                     " WHERE s.leaderboard = $1 AND s.player_id <> $2 AND s.score < $3 "
                                     "ORDER BY s.score DESC, s.updated, p.id LIMIT $4";
    // Copies the player's score before rows is moved from. Each side asks for up to limit rows, so
    // that one side can fill the list when the other runs short.
    const std::vector<SqlValue> values = {leaderboard, playerId, rows[0].score, int64_t(limit)};
    return withNeighbours(std::move(rows), rankedRows(lease.run(above.c_str(), values)),
                          rankedRows(lease.run(below.c_str(), values)), limit);
}

std::optional<StoredGame> PostgresStore::savedGame(int64_t playerId) {
    Lease lease(*pool_);
    const PgRows rows =
        lease.run("SELECT name, data, modified FROM saved_games WHERE player_id = $1", {playerId});
    // No saved game and a failed query give the same empty answer.
    if (rows.size() != 1) return std::nullopt;
    return StoredGame{rows.text(0, 0), rows.bytes(0, 1), rows.integer(0, 2)};
}

std::optional<int64_t> PostgresStore::putSavedGame(int64_t playerId, const std::string& name,
                                                   const std::vector<uint8_t>& data, int64_t now) {
    Lease lease(*pool_);
    // g is the stored row and excluded the new one. With 1000 stored, a save at 1000 or at 995
    // gets 1001, and one at 1200 keeps 1200, so the time rises even when two servers' clocks
    // differ.
    return firstInteger(
        lease.run("INSERT INTO saved_games AS g (player_id, name, data, modified) VALUES ($1, $2, $3, $4) "
                  "ON CONFLICT (player_id) DO UPDATE SET name = excluded.name, data = excluded.data, "
                  "modified = GREATEST(excluded.modified, g.modified + 1) RETURNING modified",
                  {playerId, name, data, now}));
}

}  // namespace tessark::server
