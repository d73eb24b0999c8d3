// The limits part of the SQLite store: sign-in failures, accounts made per address, ending sessions.
#include <utility>

#include "common/SqliteStatement.h"
#include "server/SqliteStore.h"

namespace tessark::server {

// Ends sessions and keeps the counts that sign-in and sign-up limits rest on, without comparing
// them to a limit here. Failures are one counted row per address and folded name:
// recordSignInFailure raises it, signInFailures reads it and clearSignInFailures drops it.
// Sign-ups are one row each, counted over a span of time. removeExpired prunes all three tables by
// age. removeSessions is also true when the player had no session, as only a database error makes
// it false.
bool SqliteStore::removeSessions(int64_t playerId) {
    std::lock_guard lock(mutex_);
    Statement remove(db_, "DELETE FROM sessions WHERE player_id = ?");
    return remove && remove.bind(1, playerId).done();
}

void SqliteStore::removeExpired(int64_t now, int64_t forgetBefore) {
    std::lock_guard lock(mutex_);
    // A session expiring exactly at now is removed, matching playerOfSession, which wants expires
    // > now. Failures and sign-ups dated exactly forgetBefore are kept. The deletes are
    // independent, so one failing does not stop the rest.
    const std::pair<const char*, int64_t> removals[] = {
        {"DELETE FROM sessions WHERE expires <= ?", now},
        {"DELETE FROM sign_in_failures WHERE last_failed < ?", forgetBefore},
        {"DELETE FROM sign_ups WHERE at < ?", forgetBefore}};
    for (const auto& [sql, before] : removals) {
        Statement remove(db_, sql);
        if (remove) remove.bind(1, before).done();
    }
}

std::optional<SignInFailures> SqliteStore::signInFailures(const std::string& address,
                                                          const std::string& folded) {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT count, last_failed FROM sign_in_failures WHERE address = ? AND name = ?");
    if (!select) return std::nullopt;
    const int step = select.bind(1, address).bind(2, folded).step();
    // No row is a real answer, no failures on record, and must stay distinct from the empty
    // optional that reports a database error.
    if (step == SQLITE_DONE) return SignInFailures{};
    if (step != SQLITE_ROW) return std::nullopt;
    return SignInFailures{select.integer(0), select.integer(1)};
}

void SqliteStore::recordSignInFailure(const std::string& address, const std::string& folded, int64_t now,
                                      int64_t forgetBefore) {
    std::lock_guard lock(mutex_);
    // Inside DO UPDATE a bare last_failed is the stored value, even though the same clause sets
    // it. With forgetBefore 150, a row of count 4 last failed at 100 restarts at 1, while one last
    // failed at 150 goes to 5.
    Statement upsert(
        db_,
        "INSERT INTO sign_in_failures (address, name, count, last_failed) VALUES (?1, ?2, 1, ?3) "
        "ON CONFLICT (address, name) DO UPDATE SET last_failed = ?3, "
        "count = CASE WHEN last_failed < ?4 THEN 1 ELSE count + 1 END");
    if (upsert) upsert.bind(1, address).bind(2, folded).bind(3, now).bind(4, forgetBefore).done();
}

void SqliteStore::clearSignInFailures(const std::string& address, const std::string& folded) {
    std::lock_guard lock(mutex_);
    Statement remove(db_, "DELETE FROM sign_in_failures WHERE address = ? AND name = ?");
    if (remove) remove.bind(1, address).bind(2, folded).done();
}

std::optional<int64_t> SqliteStore::countSignUp(const std::string& address, int64_t now, int64_t since) {
    std::lock_guard lock(mutex_);
    // The row goes in before the count, so the result includes this sign-up: the first from an
    // address gives 1 when since is not after now. It stays until removeExpired drops it, whatever
    // the caller makes of the count.
    Statement insert(db_, "INSERT INTO sign_ups (address, at) VALUES (?, ?)");
    if (!insert || !insert.bind(1, address).bind(2, now).done()) return std::nullopt;
    Statement count(db_, "SELECT COUNT(*) FROM sign_ups WHERE address = ? AND at >= ?");
    if (!count || !count.bind(1, address).bind(2, since).row()) return std::nullopt;
    return count.integer(0);
}

}  // namespace tessark::server
