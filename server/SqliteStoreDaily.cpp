// The daily board's part of the SQLite store: the secret in server_info and the table daily_records.
#include "common/SqliteStatement.h"
#include "server/SqliteStore.h"

namespace tessark::server {

// Keeps the daily board's secret and its records, leaving the table keys to decide who comes
// first. The secret is inserted only if none is stored and then read back, so later callers get
// the first one whatever they pass as fresh. Records work alike: addDailyRecord inserts and then
// asks which key refused the row, while setDailyGame fills in the game of rows that
// dailyRecordsWithoutGame lists. Each method holds the mutex throughout, so the change count it
// reads belongs to its own statement.
std::optional<std::string> SqliteStore::dailySecret(const std::string& fresh) {
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT OR IGNORE INTO server_info (key, value) VALUES ('daily_secret', ?)");
    if (!insert || !insert.bind(1, fresh).done()) return std::nullopt;
    Statement select(db_, "SELECT value FROM server_info WHERE key = 'daily_secret'");
    if (!select || !select.row()) return std::nullopt;
    return select.text(0);
}

std::optional<DailyEntry> SqliteStore::addDailyRecord(const std::string& day, int64_t playerId, int64_t score,
                                                      const std::string& game, const std::string& record,
                                                      int64_t now) {
    std::lock_guard lock(mutex_);
    // Either key, the player's or the game's, keeps the row out; which one is asked after.
    Statement insert(db_,
                     "INSERT INTO daily_records (day, player_id, score, game, record, updated) "
                     "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING");
    if (!insert || !insert.bind(1, day)
                        .bind(2, playerId)
                        .bind(3, score)
                        .bind(4, game)
                        .bind(5, record)
                        .bind(6, now)
                        .done())
        return std::nullopt;
    // DO NOTHING still finishes as done, so only the change count tells an inserted row (1) from a
    // refused one (0).
    if (sqlite3_changes(db_) > 0) return DailyEntry::Counted;
    Statement own(db_, "SELECT 1 FROM daily_records WHERE day = ? AND player_id = ?");
    if (!own) return std::nullopt;
    // If player 7 already has a row for the day, the answer is AlreadyCounted, even when the game
    // is taken too. If player 8 has none but sends player 7's game, it is GameTaken. The raw step
    // result is kept because an error must not pass for a missing row.
    const int found = own.bind(1, day).bind(2, playerId).step();
    if (found != SQLITE_ROW && found != SQLITE_DONE) return std::nullopt;
    return found == SQLITE_ROW ? DailyEntry::AlreadyCounted : DailyEntry::GameTaken;
}

std::vector<std::pair<int64_t, std::string>> SqliteStore::dailyRecordsWithoutGame(const std::string& day) {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<int64_t, std::string>> records;
    Statement select(db_, "SELECT player_id, record FROM daily_records WHERE day = ? AND game IS NULL");
    // A failed prepare gives the same empty list as a day whose rows all have their game.
    if (!select) return records;
    select.bind(1, day);
    while (select.row()) records.emplace_back(select.integer(0), select.text(1));
    return records;
}

bool SqliteStore::setDailyGame(const std::string& day, int64_t playerId, const std::string& game) {
    std::lock_guard lock(mutex_);
    Statement update(
        db_, "UPDATE OR IGNORE daily_records SET game = ? WHERE day = ? AND player_id = ? AND game IS NULL");
    // OR IGNORE skips the row when another player holds this game that day, and the statement
    // still ends as done. The change count turns that into false, as it does for a missing row or
    // one that already has a game.
    return update && update.bind(1, game).bind(2, day).bind(3, playerId).done() && sqlite3_changes(db_) > 0;
}

std::optional<DailyRecord> SqliteStore::bestDailyRecord(const std::string& day) {
    std::lock_guard lock(mutex_);
    Statement select(
        db_,
        "SELECT p.name, d.score, d.record FROM daily_records d JOIN players p ON p.id = d.player_id "
        "WHERE d.day = ? ORDER BY d.score DESC, d.updated, p.id LIMIT 1");
    // Nothing is returned both for a day without records and for a database error.
    if (!select || !select.bind(1, day).row()) return std::nullopt;
    return DailyRecord{select.text(0), select.integer(1), select.text(2)};
}

}  // namespace tessark::server
