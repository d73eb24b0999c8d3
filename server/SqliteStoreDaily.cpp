// The daily board's part of the SQLite store: the secret in server_info and the table daily_records.
#include "common/SqliteStatement.h"
#include "server/SqliteStore.h"

namespace tessark::server {

std::optional<std::string> SqliteStore::dailySecret(const std::string& fresh) {
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT OR IGNORE INTO server_info (key, value) VALUES ('daily_secret', ?)");
    if (!insert || !insert.bind(1, fresh).done()) return std::nullopt;
    Statement select(db_, "SELECT value FROM server_info WHERE key = 'daily_secret'");
    if (!select || !select.row()) return std::nullopt;
    return select.text(0);
}

std::optional<bool> SqliteStore::addDailyRecord(const std::string& day, int64_t playerId, int64_t score,
                                                const std::string& record, int64_t now) {
    std::lock_guard lock(mutex_);
    Statement insert(
        db_,
        "INSERT INTO daily_records (day, player_id, score, record, updated) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (day, player_id) DO NOTHING");
    if (!insert || !insert.bind(1, day).bind(2, playerId).bind(3, score).bind(4, record).bind(5, now).done())
        return std::nullopt;
    return sqlite3_changes(db_) > 0;
}

std::optional<DailyRecord> SqliteStore::bestDailyRecord(const std::string& day) {
    std::lock_guard lock(mutex_);
    Statement select(
        db_,
        "SELECT p.name, d.score, d.record FROM daily_records d JOIN players p ON p.id = d.player_id "
        "WHERE d.day = ? ORDER BY d.score DESC, d.updated, p.id LIMIT 1");
    if (!select || !select.bind(1, day).row()) return std::nullopt;
    return DailyRecord{select.text(0), select.integer(1), select.text(2)};
}

}  // namespace tessark::server
