// The store in one plain SQLite file (write-ahead log), its schema brought up to date by numbered
// migrations recorded in the database's user version. Every value reaches SQL bound, never spliced.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/Store.h"

struct sqlite3;

namespace tessark::server {

class SqliteStore : public Store {
  public:
    static constexpr const char* FILE_NAME = "tessark-server.sqlite";
    // The schema this build writes; a database of a newer schema is refused, never rewritten.
    static int currentSchemaVersion();

    // Opens (creating when missing) `path` and migrates it; null with `error` set on failure.
    static std::unique_ptr<SqliteStore> open(const std::string& path, std::string& error);
    ~SqliteStore() override;

    int schemaVersion() override;
    bool acceptsWrites() override;

    // The game services' tables (SqliteStorePlayers.cpp).
    std::optional<PlayerAccount> findPlayer(const std::string& name) override;
    std::optional<int64_t> createPlayer(const std::string& name, const std::string& passwordHash,
                                        int64_t now) override;
    bool addSession(int64_t playerId, const std::string& tokenHash, int64_t expires,
                    int maxSessions) override;
    SessionLookup playerOfSession(const std::string& tokenHash, int64_t now) override;
    void removeSession(const std::string& tokenHash) override;
    bool removeSessions(int64_t playerId) override;
    void removeExpired(int64_t now, int64_t forgetBefore) override;
    // Sign-in failures and accounts per address (SqliteStoreLimits.cpp).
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

    // The daily board's table and secret (SqliteStoreDaily.cpp).
    std::optional<std::string> dailySecret(const std::string& fresh) override;
    std::optional<DailyEntry> addDailyRecord(const std::string& day, int64_t playerId, int64_t score,
                                             const std::string& game, const std::string& record,
                                             int64_t now) override;
    std::vector<std::pair<int64_t, std::string>> dailyRecordsWithoutGame(const std::string& day) override;
    bool setDailyGame(const std::string& day, int64_t playerId, const std::string& game) override;
    std::optional<DailyRecord> bestDailyRecord(const std::string& day) override;

  private:
    explicit SqliteStore(sqlite3* db) : db_(db) {}
    bool migrate(std::string& error);

    std::mutex mutex_;  // one connection, used by one worker at a time
    sqlite3* db_;
};

}  // namespace tessark::server
