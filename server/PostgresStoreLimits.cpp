// The limits part of the PostgreSQL store: sign-in failures, accounts made per address, ending sessions.
// Each count is one statement, so that servers sharing the database count together.
#include "server/PostgresStore.h"

namespace tessark::server {

using Lease = PostgresConnections::Lease;

// True also when the player had no session; false means only that the statement failed.
bool PostgresStore::removeSessions(int64_t playerId) {
    Lease lease(*pool_);
    return lease.run("DELETE FROM sessions WHERE player_id = $1", {playerId}).ok();
}

// A session ending exactly at now is removed, matching playerOfSession, which wants expires later
// than now. Sign-ups go by forgetBefore too, so a value later than the since given to countSignUp
// would lower its counts.
void PostgresStore::removeExpired(int64_t now, int64_t forgetBefore) {
    Lease lease(*pool_);
    lease.run("DELETE FROM sessions WHERE expires <= $1", {now});
    lease.run("DELETE FROM sign_in_failures WHERE last_failed < $1", {forgetBefore});
    lease.run("DELETE FROM sign_ups WHERE at < $1", {forgetBefore});
}

std::optional<SignInFailures> PostgresStore::signInFailures(const std::string& address,
                                                            const std::string& folded) {
    Lease lease(*pool_);
    const PgRows rows =
        lease.run("SELECT count, last_failed FROM sign_in_failures WHERE address = $1 AND name = $2",
                  {address, folded});
    if (!rows.ok()) return std::nullopt;
    // No row means no wrong password on record: a count of zero, unlike the empty answer for a
    // failed store.
    if (rows.size() != 1) return SignInFailures{};
    return SignInFailures{rows.integer(0, 0), rows.integer(0, 1)};
}

void PostgresStore::recordSignInFailure(const std::string& address, const std::string& folded, int64_t now,
                                        int64_t forgetBefore) {
    Lease lease(*pool_);
    // f is the row as stored before the update, so the CASE still sees the old last_failed. With
    // forgetBefore 1000, a count of 4 last raised at 900 becomes 1, and one last raised at 1000
    // becomes 5.
    lease.run(
        "INSERT INTO sign_in_failures AS f (address, name, count, last_failed) VALUES ($1, $2, 1, $3) "
        "ON CONFLICT (address, name) DO UPDATE SET last_failed = $3, "
        "count = CASE WHEN f.last_failed < $4 THEN 1 ELSE f.count + 1 END",
        {address, folded, now, forgetBefore});
}

void PostgresStore::clearSignInFailures(const std::string& address, const std::string& folded) {
    Lease lease(*pool_);
    lease.run("DELETE FROM sign_in_failures WHERE address = $1 AND name = $2", {address, folded});
}

std::optional<int64_t> PostgresStore::countSignUp(const std::string& address, int64_t now, int64_t since) {
    Lease lease(*pool_);
    // Both parts of the statement see the table as it was before it began, so the SELECT misses
    // the row being added and the + 1 stands for it: two earlier sign-ups since then give 3.
    const PgRows rows = lease.run(
        "WITH added AS (INSERT INTO sign_ups (address, at) VALUES ($1, $2)) "
        "SELECT COUNT(*) + 1 FROM sign_ups WHERE address = $1 AND at >= $3",
        {address, now, since});
    if (rows.size() != 1) return std::nullopt;
    return rows.integer(0, 0);
}

}  // namespace tessark::server
