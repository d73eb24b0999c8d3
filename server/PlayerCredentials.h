// Secrets of the game services: passwords kept as argon2id hashes, session tokens handed out once and kept
// only as BLAKE2b hashes, and the slow-down of repeated wrong passwords.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace tessark::server {

// The work argon2id spends on one password.
struct PasswordCost {
    unsigned long long opsLimit;
    std::size_t memLimit;
    // The library's interactive cost: the shipped default.
    static PasswordCost interactive();
    // The library's minimum: for tests only.
    static PasswordCost minimum();
};

// False when libsodium cannot start (the server then refuses to run).
bool initCredentials();
// The argon2id hash string of the password (salted), or nothing when hashing failed (memory).
std::optional<std::string> hashPassword(const std::string& password, const PasswordCost& cost);
bool verifyPassword(const std::string& hash, const std::string& password);
// 32 random bytes as 64 hex digits.
std::string newSessionToken();
// The BLAKE2b-256 hash of a token as hex; the store keeps only this.
std::string hashSessionToken(const std::string& token);

// Counts wrong passwords per player name. After `freeFailures` of them, each further sign-in of the name
// waits: 1 s after the first, doubling after each, up to `maxDelaySeconds`. A right password clears it.
class SignInThrottle {
  public:
    SignInThrottle(int freeFailures, int64_t maxDelaySeconds)
        : freeFailures_(freeFailures), maxDelay_(maxDelaySeconds) {}

    // Seconds the name must still wait at `now`; 0 when it may try.
    int64_t waitSeconds(const std::string& name, int64_t now);
    void recordFailure(const std::string& name, int64_t now);
    void clear(const std::string& name);

  private:
    struct Failures {
        int count = 0;
        int64_t blockedUntil = 0;
    };
    int freeFailures_;
    int64_t maxDelay_;
    std::mutex mutex_;
    std::map<std::string, Failures> failures_;
};

}  // namespace tessark::server
