// The game services' part of the SQLite store: tables players, sessions, scores and saved_games.
#include <sqlite3.h>

#include "common/SqliteStatement.h"
#include "server/RankTree.h"
#include "server/SqliteStore.h"

namespace tessark::server {

namespace {

// A score row's rank (RankTree.h), name and score.
const std::string kRankedColumns =
    sqliteSql(kRankOfRow) + ", p.name, s.score FROM scores s JOIN players p ON p.id = s.player_id";

// The rows of a query on kRankedColumns.
std::vector<LeaderboardEntry> rankedRows(Statement& select) {
    // Expects a select already bound and not yet stepped, with rank, name and score as columns 0
    // to 2. An error while stepping ends the loop like the last row does, so the rows read so far
    // are returned.
    std::vector<LeaderboardEntry> rows;
    while (select.row()) rows.push_back({select.integer(0), select.text(1), select.integer(2)});
    return rows;
}

}  // namespace

std::optional<PlayerAccount> SqliteStore::findPlayer(const std::string& name) {
    std::lock_guard lock(mutex_);
    // An exact match wins over a folded one. Say "Bob" holds the folded name and an older-schema
    // "bob" has NULL there: looking up "bob" matches both rows and the order picks the exact one,
    // while "BOB" finds "Bob".
    Statement select(db_,
                     "SELECT id, name, password_hash FROM players WHERE name = ?1 OR name_folded = ?2 "
                     "ORDER BY name = ?1 DESC LIMIT 1");
    if (!select || !select.bind(1, name).bind(2, foldedName(name)).row()) return std::nullopt;
    return PlayerAccount{select.integer(0), select.text(1), select.text(2)};
}

std::optional<int64_t> SqliteStore::createPlayer(const std::string& name, const std::string& passwordHash,
                                                 int64_t now) {
    std::lock_guard lock(mutex_);
    // Either unique key, the exact name or the folded one, makes the insert a no-op that still
    // ends as done. The change count of 0 then reports the name as taken, with the same empty
    // result as a database error.
    Statement insert(db_,
                     "INSERT OR IGNORE INTO players (name, name_folded, password_hash, created) "
                     "VALUES (?, ?, ?, ?)");
    if (!insert ||
        !insert.bind(1, name).bind(2, foldedName(name)).bind(3, passwordHash).bind(4, now).done() ||
        sqlite3_changes(db_) == 0)
        return std::nullopt;
    // The row id belongs to the connection's latest insert, so it is read under the same lock.
    // After an ignored insert it would be an older row's id, which is why the change count is
    // checked first.
    return sqlite3_last_insert_rowid(db_);
}

bool SqliteStore::addSession(int64_t playerId, const std::string& tokenHash, int64_t expires,
                             int maxSessions) {
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT INTO sessions (token_hash, player_id, expires) VALUES (?, ?, ?)");
    // A token hash already stored fails the primary key, and an unknown player fails the foreign
    // key; both return false.
    if (!insert || !insert.bind(1, tokenHash).bind(2, playerId).bind(3, expires).done()) return false;
    // Every session lasts as long, so the earliest to expire are the oldest.
    Statement trim(db_,
                   "DELETE FROM sessions WHERE player_id = ?1 AND token_hash NOT IN (SELECT token_hash "
                   "FROM sessions WHERE player_id = ?1 ORDER BY expires DESC LIMIT ?2)");
    // With maxSessions 3 and sessions expiring at 10, 20, 30 and 40, the one expiring at 10 goes.
    // A failed trim is ignored because the new session is already stored; the next addSession
    // trims again.
    if (trim) trim.bind(1, playerId).bind(2, int64_t(maxSessions)).done();
    return true;
}

SessionLookup SqliteStore::playerOfSession(const std::string& tokenHash, int64_t now) {
    std::lock_guard lock(mutex_);
    Statement select(
        db_,
        "SELECT p.id, p.name, p.password_hash FROM sessions s JOIN players p ON p.id = s.player_id "
        "WHERE s.token_hash = ? AND s.expires > ?");
    // The second value marks a database error, so that a caller can tell it from a token that is
    // unknown or expired.
    if (!select) return {std::nullopt, true};
    const int step = select.bind(1, tokenHash).bind(2, now).step();
    if (step != SQLITE_ROW) return {std::nullopt, step != SQLITE_DONE};
    return {PlayerAccount{select.integer(0), select.text(1), select.text(2)}};
}

void SqliteStore::removeSession(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    Statement remove(db_, "DELETE FROM sessions WHERE token_hash = ?");
    if (remove) remove.bind(1, tokenHash).done();
}

std::optional<int64_t> SqliteStore::submitScore(const std::string& leaderboard, int64_t playerId,
                                                int64_t score, int64_t now) {
    std::lock_guard lock(mutex_);
    std::string error;
    // IMMEDIATE takes the write lock before the old score is read, so no other connection can
    // change it before the update. The transaction also keeps scores and score_tree in step: both
    // change or neither does.
    if (!exec(db_, "BEGIN IMMEDIATE", error)) return std::nullopt;
    Statement select(db_, "SELECT score FROM scores WHERE leaderboard = ? AND player_id = ?");
    const int step = select ? select.bind(1, leaderboard).bind(2, playerId).step() : SQLITE_ERROR;
    // With -1 for no earlier score, a first score of 0 still passes the test score > old and gets
    // its row.
    const int64_t old = step == SQLITE_ROW ? select.integer(0) : -1;  // scores are never negative
    bool ok = step == SQLITE_ROW || step == SQLITE_DONE;
    // An equal or lower score writes nothing, so the stored time stays and keeps its place among
    // ties.
    if (ok && score > old) {
        Statement upsert(db_,
                         "INSERT INTO scores (leaderboard, player_id, score, updated) VALUES (?, ?, ?, ?) "
                         "ON CONFLICT (leaderboard, player_id) DO UPDATE SET score = excluded.score, "
                         "updated = excluded.updated");
        static const std::string move = sqliteSql(kMoveScoreInTree);
        Statement tree(db_, move.c_str());
        // The tree statement needs the new score and the one it replaces: 700 and 500 for an
        // improvement, 700 and -1 for a first entry. If either statement fails, the rollback below
        // undoes both, as ranks would otherwise stop matching the scores.
        ok = upsert && upsert.bind(1, leaderboard).bind(2, playerId).bind(3, score).bind(4, now).done() &&
             tree && tree.bind(1, leaderboard).bind(2, score).bind(3, old).done();
    }
    if (!ok || !exec(db_, "COMMIT", error)) {
        exec(db_, "ROLLBACK", error);
        return std::nullopt;
    }
    // The result is the player's standing best, so submitting 300 against a stored 500 returns
    // 500.
    return std::max(old, score);
}

std::vector<LeaderboardEntry> SqliteStore::topScores(const std::string& leaderboard, int limit) {
    std::lock_guard lock(mutex_);
    // Equal scores are listed by the earlier update, then by the lower player id, which keeps the
    // order the same from call to call.
    static const std::string sql = "SELECT " + kRankedColumns +
                                   " WHERE s.leaderboard = ? ORDER BY s.score DESC, s.updated, p.id LIMIT ?";
    Statement select(db_, sql.c_str());
    if (!select) return {};
    return rankedRows(select.bind(1, leaderboard).bind(2, int64_t(limit)));
}

std::vector<LeaderboardEntry> SqliteStore::scoresAround(const std::string& leaderboard, int64_t playerId,
                                                        int limit) {
    std::lock_guard lock(mutex_);
    static const std::string own =
        "SELECT " + kRankedColumns + " WHERE s.leaderboard = ? AND s.player_id = ?";
    Statement select(db_, own.c_str());
    if (!select) return {};
    std::vector<LeaderboardEntry> rows = rankedRows(select.bind(1, leaderboard).bind(2, playerId));
    // A player with no score on this board gets an empty list, and a limit of 1 or less gets just
    // the player's own row.
    if (rows.empty() || limit <= 1) return rows;
    // Ascending order makes LIMIT take the nearest better scores instead of the top of the board.
    // For a player at 50 among 90, 70, 50, 40 and 30 with limit 2, this gives 50 then 70, and the
    // query below gives 40 then 30. Other players' equal scores count as above, so none is missed
    // or listed twice.
    static const std::string above = "SELECT " + kRankedColumns +
                                     " WHERE s.leaderboard = ? AND s.player_id <> ? AND s.score >= ? "
                                     "ORDER BY s.score ASC, s.updated DESC, p.id DESC LIMIT ?";
    static const std::string below = "SELECT " + kRankedColumns +
                                     " WHERE s.leaderboard = ? AND s.player_id <> ? AND s.score < ? "
                                     "ORDER BY s.score DESC, s.updated, p.id LIMIT ?";
    // Each side is asked for the full limit because the other may have no rows, as for the player
    // at the top.
    auto neighbours = [&](const std::string& sql) {
        Statement query(db_, sql.c_str());
        if (!query) return std::vector<LeaderboardEntry>{};
        return rankedRows(
            query.bind(1, leaderboard).bind(2, playerId).bind(3, rows[0].score).bind(4, int64_t(limit)));
    };
    // Both queries read rows[0], so they run before rows is handed over.
    const std::vector<LeaderboardEntry> better = neighbours(above);
    const std::vector<LeaderboardEntry> worse = neighbours(below);
    return withNeighbours(std::move(rows), better, worse, limit);
}

std::optional<StoredGame> SqliteStore::savedGame(int64_t playerId) {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT name, data, modified FROM saved_games WHERE player_id = ?");
    if (!select || !select.bind(1, playerId).row()) return std::nullopt;
    return StoredGame{select.text(0), select.blob(1), select.integer(2)};
}

std::optional<int64_t> SqliteStore::putSavedGame(int64_t playerId, const std::string& name,
                                                 const std::vector<uint8_t>& data, int64_t now) {
    std::lock_guard lock(mutex_);
    // The time of a saved game rises with each save, even when the clock stands still or goes
    // back. With 1000 stored, a save at 990 or 1000 gets 1001, and one at 2000 gets 2000.
    Statement upsert(db_,
                     "INSERT INTO saved_games (player_id, name, data, modified) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (player_id) DO UPDATE SET name = excluded.name, data = excluded.data, "
                     "modified = MAX(excluded.modified, saved_games.modified + 1)");
    if (!upsert || !upsert.bind(1, playerId).bind(2, name).bind(3, data).bind(4, now).done())
        return std::nullopt;
    // The stored time can differ from now, so it is read back, under the same lock, to return the
    // value this save received.
    Statement modified(db_, "SELECT modified FROM saved_games WHERE player_id = ?");
    if (!modified || !modified.bind(1, playerId).row()) return std::nullopt;
    return modified.integer(0);
}

}  // namespace tessark::server
