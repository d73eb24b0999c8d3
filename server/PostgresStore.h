// The store in a PostgreSQL database shared by several server processes, through libpq. Its schema is
// brought up to date by numbered migrations (the same versions as the SQLite store's) under an advisory
// lock, so that servers starting together migrate once. Every value reaches SQL bound, never spliced.
#pragma once

#include <memory>
#include <string>

#include "server/PostgresConnections.h"
#include "server/Store.h"

namespace tessark::server {

class PostgresStore : public Store {
  public:
    // The schema this build writes; a database of a newer schema is refused, never rewritten.
    static int currentSchemaVersion();

    // Connects to `conninfo` (a libpq URI or key=value string), migrates and keeps up to `maxConnections`
    // open; null with `error` set on failure (the error never holds the connection string).
    static std::unique_ptr<PostgresStore> open(const std::string& conninfo, int maxConnections,
                                               std::string& error);

    int schemaVersion() override;
    bool acceptsWrites() override;

    // The game services' tables (PostgresStorePlayers.cpp).
    std::optional<PlayerAccount> findPlayer(const std::string& name) override;
    std::optional<int64_t> createPlayer(const std::string& name, const std::string& passwordHash,
                                        int64_t now) override;
    bool addSession(int64_t playerId, const std::string& tokenHash, int64_t expires,
                    int maxSessions) override;
    SessionLookup playerOfSession(const std::string& tokenHash, int64_t now) override;
    void removeSession(const std::string& tokenHash) override;
    bool removeSessions(int64_t playerId) override;
    void removeExpired(int64_t now, int64_t forgetBefore) override;
    // Sign-in failures and accounts per address (PostgresStoreLimits.cpp).
    std::optional<SignInFailures> signInFailures(const std::string& address,
                                                 const std::string& folded) override;
    void recordSignInFailure(const std::string& address, const std::string& folded, int64_t now,
                             int64_t forgetBefore) override;
    void clearSignInFailures(const std::string& address, const std::string& folded) override;
    std::optional<int64_t> countSignUp(const std::string& address, int64_t now, int64_t since) override;
    std::optional<int64_t> submitScore(const std::string& leaderboard, int64_t playerId, int64_t score,
                                       int64_t now) override;
    std::vector<LeaderboardEntry> topScores(const std::string& leaderboard, int limit) override;
    std::vector<LeaderboardEntry> scoresAround(const std::string& leaderboard, int64_t playerId,
                                               int limit) override;
    std::optional<StoredGame> savedGame(int64_t playerId) override;
    std::optional<int64_t> putSavedGame(int64_t playerId, const std::string& name,
                                        const std::vector<uint8_t>& data, int64_t now) override;

    // The daily board's table and secret (PostgresStoreDaily.cpp).
    std::optional<std::string> dailySecret(const std::string& fresh) override;
    std::optional<DailyEntry> addDailyRecord(const std::string& day, int64_t playerId, int64_t score,
                                             const std::string& game, const std::string& record,
                                             int64_t now) override;
    std::vector<std::pair<int64_t, std::string>> dailyRecordsWithoutGame(const std::string& day) override;
    bool setDailyGame(const std::string& day, int64_t playerId, const std::string& game) override;
    std::optional<DailyRecord> bestDailyRecord(const std::string& day) override;

  private:
    explicit PostgresStore(std::unique_ptr<PostgresConnections> pool) : pool_(std::move(pool)) {}
    bool migrate(std::string& error);

    std::unique_ptr<PostgresConnections> pool_;
};

}  // namespace tessark::server
