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

std::optional<bool> PostgresStore::addDailyRecord(const std::string& day, int64_t playerId, int64_t score,
                                                  const std::string& record, int64_t now) {
    PostgresConnections::Lease lease(*pool_);
    const PgRows rows = lease.run(
        "INSERT INTO daily_records (day, player_id, score, record, updated) VALUES ($1, $2, $3, $4, $5) "
        "ON CONFLICT (day, player_id) DO NOTHING RETURNING player_id",
        {day, playerId, score, record, now});
    if (!rows.ok()) return std::nullopt;
    return rows.size() == 1;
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
