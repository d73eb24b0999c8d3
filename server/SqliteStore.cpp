// SQLite store: WAL journal, a busy wait instead of immediate lock errors, migrations in transactions.
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <vector>

#include "common/SqliteStatement.h"

namespace tessark::server {

namespace {

// Migration N (1-based) brings the schema from version N - 1 to N. Append only; never edit a shipped one.
const std::vector<const char*>& migrations() {
    static const std::vector<const char*> list = {
        "CREATE TABLE server_info (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "INSERT INTO server_info (key, value) VALUES ('created', strftime('%Y-%m-%dT%H:%M:%SZ', 'now'));",
        // The game services: accounts, sessions (token hashes), leaderboard scores, one saved game each.
        "CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE,"
        " password_hash TEXT NOT NULL, created INTEGER NOT NULL);"
        "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY,"
        " player_id INTEGER NOT NULL REFERENCES players(id), expires INTEGER NOT NULL);"
        "CREATE TABLE scores (leaderboard TEXT NOT NULL, player_id INTEGER NOT NULL REFERENCES players(id),"
        " score INTEGER NOT NULL, updated INTEGER NOT NULL, PRIMARY KEY (leaderboard, player_id));"
        "CREATE INDEX scores_by_rank ON scores (leaderboard, score DESC, updated);"
        "CREATE TABLE saved_games (player_id INTEGER PRIMARY KEY REFERENCES players(id),"
        " name TEXT NOT NULL, data BLOB NOT NULL, modified INTEGER NOT NULL);",
        // Names unique regardless of case. Of names that already differ only in case, the oldest account
        // holds the folded name; the others keep their exact names (nothing is renamed or lost).
        // Sign-in failures per client address and name, accounts made per address, sessions by player.
        "ALTER TABLE players ADD COLUMN name_folded TEXT;"
        "UPDATE players SET name_folded = lower(name)"
        " WHERE id IN (SELECT MIN(id) FROM players GROUP BY lower(name));"
        "CREATE UNIQUE INDEX players_by_folded_name ON players (name_folded);"
        "CREATE TABLE sign_in_failures (address TEXT NOT NULL, name TEXT NOT NULL, count INTEGER NOT NULL,"
        " last_failed INTEGER NOT NULL, PRIMARY KEY (address, name));"
        "CREATE INDEX sign_in_failures_by_age ON sign_in_failures (last_failed);"
        "CREATE TABLE sign_ups (address TEXT NOT NULL, at INTEGER NOT NULL);"
        "CREATE INDEX sign_ups_by_address ON sign_ups (address, at);"
        "CREATE INDEX sign_ups_by_age ON sign_ups (at);"
        "CREATE INDEX sessions_by_player ON sessions (player_id, expires);"
        "CREATE INDEX sessions_by_expiry ON sessions (expires);",
        // Ranks in logarithmic time: score_tree counts the scores under each node of a binary tree over the
        // score's bits (node = score >> level), so the scores above one are the sum of at most 54 nodes.
        "CREATE TABLE rank_levels (level INTEGER PRIMARY KEY);"
        "WITH RECURSIVE l(level) AS (SELECT 0 UNION ALL SELECT level + 1 FROM l WHERE level < 53)"
        " INSERT INTO rank_levels SELECT level FROM l;"
        "CREATE TABLE score_tree (leaderboard TEXT NOT NULL, level INTEGER NOT NULL, node INTEGER NOT NULL,"
        " count INTEGER NOT NULL, PRIMARY KEY (leaderboard, level, node));"
        "INSERT INTO score_tree SELECT s.leaderboard, r.level, s.score >> r.level, COUNT(*)"
        " FROM scores s, rank_levels r GROUP BY 1, 2, 3;",
        // The daily board: each player's best record of each day (the ranking is in scores).
        "CREATE TABLE daily_records (day TEXT NOT NULL, player_id INTEGER NOT NULL REFERENCES players(id),"
        " score INTEGER NOT NULL, record TEXT NOT NULL, updated INTEGER NOT NULL, PRIMARY KEY (day, "
        "player_id));"
        "CREATE INDEX daily_records_by_rank ON daily_records (day, score DESC, updated);",
        // One player alone owns a game of a day: the digest of its inputs, unique per day. Rows kept before
        // have none (NULL, which the key lets repeat); the server gives the open day's theirs at its start.
        "ALTER TABLE daily_records ADD COLUMN game TEXT;"
        "CREATE UNIQUE INDEX daily_records_by_game ON daily_records (day, game);",
    };
    return list;
}

int userVersion(sqlite3* db) {
    Statement version(db, "PRAGMA user_version;");
    return version.row() ? static_cast<int>(version.integer(0)) : -1;
}

}  // namespace

int SqliteStore::currentSchemaVersion() { return static_cast<int>(migrations().size()); }

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(db));
    sqlite3_busy_timeout(db, 5000);
    if (!exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;", error) ||
        !store->migrate(error)) {
        error = path + ": " + error;
        return nullptr;
    }
    return store;
}

SqliteStore::~SqliteStore() { sqlite3_close(db_); }

bool SqliteStore::migrate(std::string& error) {
    const int found = userVersion(db_);
    if (found < 0) {
        error = std::string("not a database: ") + sqlite3_errmsg(db_);
        return false;
    }
    if (found > currentSchemaVersion()) {
        error = "schema version " + std::to_string(found) + " is newer than this server's " +
                std::to_string(currentSchemaVersion()) + "; run a newer server";
        return false;
    }
    for (int version = found + 1; version <= currentSchemaVersion(); ++version) {
        const std::string step = std::string("BEGIN IMMEDIATE;") + migrations()[size_t(version - 1)] +
                                 "PRAGMA user_version=" + std::to_string(version) + ";COMMIT;";
        if (!exec(db_, step.c_str(), error)) {
            std::string ignored;
            exec(db_, "ROLLBACK;", ignored);
            error = "migration to schema " + std::to_string(version) + " failed: " + error;
            return false;
        }
    }
    return true;
}

bool SqliteStore::acceptsWrites() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string error;
    return exec(
        db_,
        "INSERT INTO server_info (key, value) VALUES ('health', strftime('%Y-%m-%dT%H:%M:%SZ', 'now')) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
        error);
}

int SqliteStore::schemaVersion() {
    std::lock_guard<std::mutex> lock(mutex_);
    return userVersion(db_);
}

}  // namespace tessark::server
