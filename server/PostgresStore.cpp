// PostgreSQL store: the migrations and the schema version, kept in the table schema_version.
#include "server/PostgresStore.h"

#include <vector>

namespace tessark::server {

namespace {

// Any fixed number: the key of the advisory lock that one migrating server holds.
constexpr int64_t kMigrationLock = 7330220;

// Migration N (1-based) brings the schema from version N - 1 to N, as the SQLite store's do. Append only.
const std::vector<const char*>& migrations() {
    static const std::vector<const char*> list = {
        "CREATE TABLE server_info (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "INSERT INTO server_info (key, value) VALUES "
        "('created', to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"'));",
        // The game services: accounts, sessions (token hashes), leaderboard scores, one saved game each.
        "CREATE TABLE players (id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, name TEXT NOT NULL UNIQUE,"
        " password_hash TEXT NOT NULL, created BIGINT NOT NULL);"
        "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY,"
        " player_id BIGINT NOT NULL REFERENCES players(id), expires BIGINT NOT NULL);"
        "CREATE TABLE scores (leaderboard TEXT NOT NULL, player_id BIGINT NOT NULL REFERENCES players(id),"
        " score BIGINT NOT NULL, updated BIGINT NOT NULL, PRIMARY KEY (leaderboard, player_id));"
        "CREATE INDEX scores_by_rank ON scores (leaderboard, score DESC, updated);"
        "CREATE TABLE saved_games (player_id BIGINT PRIMARY KEY REFERENCES players(id),"
        " name TEXT NOT NULL, data BYTEA NOT NULL, modified BIGINT NOT NULL);",
        // As the SQLite store's: names unique regardless of case (the oldest of a clash holds the folded
        // name), sign-in failures per address and name, accounts made per address, sessions by player.
        "ALTER TABLE players ADD COLUMN name_folded TEXT;"
        "UPDATE players SET name_folded = lower(name)"
        " WHERE id IN (SELECT MIN(id) FROM players GROUP BY lower(name));"
        "CREATE UNIQUE INDEX players_by_folded_name ON players (name_folded);"
        "CREATE TABLE sign_in_failures (address TEXT NOT NULL, name TEXT NOT NULL, count BIGINT NOT NULL,"
        " last_failed BIGINT NOT NULL, PRIMARY KEY (address, name));"
        "CREATE INDEX sign_in_failures_by_age ON sign_in_failures (last_failed);"
        "CREATE TABLE sign_ups (address TEXT NOT NULL, at BIGINT NOT NULL);"
        "CREATE INDEX sign_ups_by_address ON sign_ups (address, at);"
        "CREATE INDEX sign_ups_by_age ON sign_ups (at);"
        "CREATE INDEX sessions_by_player ON sessions (player_id, expires);"
        "CREATE INDEX sessions_by_expiry ON sessions (expires);",
        // Ranks in logarithmic time, as the SQLite store's: score_tree counts the scores under each node of a
        // binary tree over the score's bits.
        "CREATE TABLE rank_levels (level INTEGER PRIMARY KEY);"
        "INSERT INTO rank_levels SELECT generate_series(0, 53);"
        "CREATE TABLE score_tree (leaderboard TEXT NOT NULL, level INTEGER NOT NULL, node BIGINT NOT NULL,"
        " count BIGINT NOT NULL, PRIMARY KEY (leaderboard, level, node));"
        "INSERT INTO score_tree SELECT s.leaderboard, r.level, s.score >> r.level, COUNT(*)"
        " FROM scores s, rank_levels r GROUP BY 1, 2, 3;",
        // The daily board: each player's best record of each day (the ranking is in scores).
        "CREATE TABLE daily_records (day TEXT NOT NULL, player_id BIGINT NOT NULL REFERENCES players(id),"
        " score BIGINT NOT NULL, record TEXT NOT NULL, updated BIGINT NOT NULL, PRIMARY KEY (day, "
        "player_id));"
        "CREATE INDEX daily_records_by_rank ON daily_records (day, score DESC, updated);",
        // One player alone owns a game of a day: the digest of its inputs, unique per day. Rows kept before
        // have none (NULL, which the key lets repeat); the server gives the open day's theirs at its start.
        "ALTER TABLE daily_records ADD COLUMN game TEXT;"
        "CREATE UNIQUE INDEX daily_records_by_game ON daily_records (day, game);",
    };
    return list;
}

}  // namespace

int PostgresStore::currentSchemaVersion() { return static_cast<int>(migrations().size()); }

std::unique_ptr<PostgresStore> PostgresStore::open(const std::string& conninfo, int maxConnections,
                                                   std::string& error) {
    std::unique_ptr<PostgresConnections> pool = PostgresConnections::open(conninfo, maxConnections, error);
    if (!pool) return nullptr;
    std::unique_ptr<PostgresStore> store(new PostgresStore(std::move(pool)));
    if (!store->migrate(error)) return nullptr;
    return store;
}

bool PostgresStore::migrate(std::string& error) {
    PostgresConnections::Lease lease(*pool_);
    const std::string lock = "SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ");";
    if (!lease.script(
            "BEGIN;" + lock + "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);", error))
        return false;
    const PgRows found = lease.run("SELECT COALESCE(MAX(version), 0)::bigint FROM schema_version");
    const int version = found.size() == 1 ? int(found.integer(0, 0)) : -1;
    std::string ignored;
    if (version < 0 || version > currentSchemaVersion()) {
        lease.script("ROLLBACK;", ignored);
        error = version < 0 ? "cannot read the schema version"
                            : "schema version " + std::to_string(version) + " is newer than this server's " +
                                  std::to_string(currentSchemaVersion()) + "; run a newer server";
        return false;
    }
    for (int next = version + 1; next <= currentSchemaVersion(); ++next) {
        const std::string step = std::string(migrations()[size_t(next - 1)]) +
                                 "DELETE FROM schema_version; INSERT INTO schema_version VALUES (" +
                                 std::to_string(next) + ");";
        if (!lease.script(step, error)) {
            lease.script("ROLLBACK;", ignored);
            error = "migration to schema " + std::to_string(next) + " failed: " + error;
            return false;
        }
    }
    return lease.script("COMMIT;", error);
}

bool PostgresStore::acceptsWrites() {
    PostgresConnections::Lease lease(*pool_);
    return lease
        .run(
            "INSERT INTO server_info (key, value) VALUES ('health', now()::text) "
            "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
        .ok();
}

int PostgresStore::schemaVersion() {
    PostgresConnections::Lease lease(*pool_);
    const PgRows found = lease.run("SELECT COALESCE(MAX(version), 0)::bigint FROM schema_version");
    return found.size() == 1 ? int(found.integer(0, 0)) : -1;
}

}  // namespace tessark::server
