// Secrets of the game services: passwords kept as argon2id hashes, session tokens handed out once and kept
// only as BLAKE2b hashes, and the policy that slows repeated wrong passwords down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "server/PlayerStore.h"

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

// The slow-down of wrong passwords (counted per client address and name by the store): after
// `freeFailures` of them, the next try waits 1 s after the last failure, doubling with each further one up
// to `maxDelaySeconds`. A right password clears the count; a count idle for a day is forgotten.
class SignInThrottle {
  public:
    SignInThrottle(int freeFailures, int64_t maxDelaySeconds)
        : freeFailures_(freeFailures), maxDelay_(maxDelaySeconds) {}

    // Seconds still to wait at `now`; 0 when a try may be made.
    int64_t waitSeconds(const SignInFailures& failures, int64_t now) const;
    static constexpr int64_t FORGET_SECONDS = 24 * 3600;

  private:
    int freeFailures_;
    int64_t maxDelay_;
};

}  // namespace tessark::server
