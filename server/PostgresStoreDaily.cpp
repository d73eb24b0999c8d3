// The daily board's part of the PostgreSQL store: the secret in server_info (the first server to start
// writes it, every other reads it) and the table daily_records.
#include "server/PostgresStore.h"

namespace tessark::server {

std::optional<std::string> PostgresStore::dailySecret(const std::string& fresh) {
    PostgresConnections::Lease lease(*pool_);
    if (!lease
             .run("INSERT INTO server_info (key, value) VALUES ('daily_secret', $1) ON CONFLICT (key) DO "
                  "NOTHING",
                  {fresh})
             .ok())
        return std::nullopt;
    const PgRows rows = lease.run("SELECT value FROM server_info WHERE key = 'daily_secret'");
    if (rows.size() != 1) return std::nullopt;
    return rows.text(0, 0);
}

std::optional<DailyEntry> PostgresStore::addDailyRecord(const std::string& day, int64_t playerId,
                                                        int64_t score, const std::string& game,
                                                        const std::string& record, int64_t now) {
    PostgresConnections::Lease lease(*pool_);
    // Either key, the player's or the game's, keeps the row out: a submission at the same time waits for
    // the other to commit and then does nothing. Which key it was is asked after; rows are never deleted.
    const PgRows rows = lease.run(
        "INSERT INTO daily_records (day, player_id, score, game, record, updated) "
        "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT DO NOTHING RETURNING player_id",
        {day, playerId, score, game, record, now});
    if (!rows.ok()) return std::nullopt;
    if (rows.size() == 1) return DailyEntry::Counted;
    const PgRows own =
        lease.run("SELECT 1 FROM daily_records WHERE day = $1 AND player_id = $2", {day, playerId});
    if (!own.ok()) return std::nullopt;
    return own.size() == 1 ? DailyEntry::AlreadyCounted : DailyEntry::GameTaken;
}

std::vector<std::pair<int64_t, std::string>> PostgresStore::dailyRecordsWithoutGame(const std::string& day) {
    PostgresConnections::Lease lease(*pool_);
    const PgRows rows =
        lease.run("SELECT player_id, record FROM daily_records WHERE day = $1 AND game IS NULL", {day});
    std::vector<std::pair<int64_t, std::string>> records;
    for (int row = 0; row < rows.size(); ++row) records.emplace_back(rows.integer(row, 0), rows.text(row, 1));
    return records;
}

bool PostgresStore::setDailyGame(const std::string& day, int64_t playerId, const std::string& game) {
    PostgresConnections::Lease lease(*pool_);
    // A game another record of the day holds already is left out (no error, no change).
    const PgRows rows = lease.run(
        "UPDATE daily_records SET game = $1 WHERE day = $2 AND player_id = $3 AND game IS NULL AND NOT "
        "EXISTS "
        "(SELECT 1 FROM daily_records WHERE day = $2 AND game = $1) RETURNING player_id",
        {game, day, playerId});
    return rows.ok() && rows.size() == 1;
}

std::optional<DailyRecord> PostgresStore::bestDailyRecord(const std::string& day) {
    PostgresConnections::Lease lease(*pool_);
    const PgRows rows = lease.run(
        "SELECT p.name, d.score, d.record FROM daily_records d JOIN players p ON p.id = d.player_id "
        "WHERE d.day = $1 ORDER BY d.score DESC, d.updated, p.id LIMIT 1",
        {day});
    if (rows.size() != 1) return std::nullopt;
    return DailyRecord{rows.text(0, 0), rows.integer(0, 1), rows.text(0, 2)};
}

}  // namespace tessark::server
