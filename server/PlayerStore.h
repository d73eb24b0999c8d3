// Storage of the game services: player accounts, session tokens (as hashes), leaderboard scores and one
// saved game per player. One small interface, so that a server can keep it in SQLite or elsewhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessark::server {

struct PlayerAccount {
    int64_t id = 0;
    std::string name;
    std::string passwordHash;  // empty on a server that signs in without passwords
};

struct LeaderboardEntry {
    int64_t rank = 0;  // 1 + the number of better scores; equal scores share a rank
    std::string name;
    int64_t score = 0;
};

struct StoredGame {
    std::string name;
    std::vector<uint8_t> data;
    int64_t modified = 0;  // epoch seconds
};

// The player's entry followed by neighbours taken in turn from just above (`better`, nearest first) and
// just below (`worse`, nearest first), up to `limit` entries: the answer of scoresAround.
std::vector<LeaderboardEntry> withNeighbours(std::vector<LeaderboardEntry> own,
                                             const std::vector<LeaderboardEntry>& better,
                                             const std::vector<LeaderboardEntry>& worse, int limit);

// What a session token names: its player, or none (unknown or expired); `failed` when the store could not
// tell, which is no reason to sign the player out.
struct SessionLookup {
    std::optional<PlayerAccount> player;
    bool failed = false;
};

// The wrong passwords given for one player name from one client address: how many, and when the last was.
struct SignInFailures {
    int64_t count = 0;
    int64_t lastFailed = 0;
};

// The key that makes names equal regardless of case: names are ASCII, so this is their ASCII lower case.
std::string foldedName(const std::string& name);

class PlayerStore {
  public:
    virtual ~PlayerStore() = default;

    // The account of exactly this name, else the one whose name differs only in case.
    virtual std::optional<PlayerAccount> findPlayer(const std::string& name) = 0;
    // The new player's id; nothing when the name is taken regardless of case (or the store failed).
    virtual std::optional<int64_t> createPlayer(const std::string& name, const std::string& passwordHash,
                                                int64_t now) = 0;

    // Adds a session and ends the player's oldest ones beyond `maxSessions`.
    virtual bool addSession(int64_t playerId, const std::string& tokenHash, int64_t expires,
                            int maxSessions) = 0;
    // The player of an unexpired session.
    virtual SessionLookup playerOfSession(const std::string& tokenHash, int64_t now) = 0;
    virtual void removeSession(const std::string& tokenHash) = 0;
    // Ends every session of the player ("sign out everywhere").
    virtual bool removeSessions(int64_t playerId) = 0;
    // Removes the sessions expired at `now` and the sign-in records older than `forgetBefore`.
    virtual void removeExpired(int64_t now, int64_t forgetBefore) = 0;

    // Wrong passwords of `folded` (a foldedName) from `address`, kept in the database so that every server
    // sharing it counts them and a restart keeps them; nothing when the store failed.
    virtual std::optional<SignInFailures> signInFailures(const std::string& address,
                                                         const std::string& folded) = 0;
    // Counts one more; a count whose last failure is older than `forgetBefore` starts again at one.
    virtual void recordSignInFailure(const std::string& address, const std::string& folded, int64_t now,
                                     int64_t forgetBefore) = 0;
    virtual void clearSignInFailures(const std::string& address, const std::string& folded) = 0;
    // Counts one new account made from `address` and returns how many it made since `since`, this one
    // included; nothing when the store failed.
    virtual std::optional<int64_t> countSignUp(const std::string& address, int64_t now, int64_t since) = 0;

    // Keeps the player's best score on the leaderboard; returns that best.
    virtual std::optional<int64_t> submitScore(const std::string& leaderboard, int64_t playerId,
                                               int64_t score, int64_t now) = 0;
    virtual std::vector<LeaderboardEntry> topScores(const std::string& leaderboard, int limit) = 0;
    // The player's entry first, then up to `limit` - 1 neighbours in rank order; empty without a score.
    virtual std::vector<LeaderboardEntry> scoresAround(const std::string& leaderboard, int64_t playerId,
                                                       int limit) = 0;

    virtual std::optional<StoredGame> savedGame(int64_t playerId) = 0;
    // Replaces the player's saved game; its time becomes `now`, or one second after the replaced one's,
    // so that every save has a newer time. Returns that time.
    virtual std::optional<int64_t> putSavedGame(int64_t playerId, const std::string& name,
                                                const std::vector<uint8_t>& data, int64_t now) = 0;
};

}  // namespace tessark::server
