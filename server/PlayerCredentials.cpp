// Password hashing, session tokens and the sign-in slow-down, on libsodium.
#include "server/PlayerCredentials.h"

#include <sodium.h>

#include <algorithm>

namespace tessark::server {

// Turns passwords and session tokens into hashes that can be stored, and works out how long a
// sign-in must wait. Passwords get a slow, salted hash; tokens, being 32 random bytes, get a fast
// one without salt, so the same token gives the same hash each time.
PasswordCost PasswordCost::interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::minimum() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

// sodium_init returns 1 when the library is already running, so a repeated call also succeeds.
bool initCredentials() { return sodium_init() >= 0; }

std::optional<std::string> hashPassword(const std::string& password, const PasswordCost& cost) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), cost.opsLimit, cost.memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(hash);
}

bool verifyPassword(const std::string& hash, const std::string& password) {
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    // The hash string carries its own salt and cost, so older hashes still verify after the cost
    // setting changes.
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

namespace {
std::string toHex(const unsigned char* bytes, std::size_t size) {
    // One byte more for the terminating zero that sodium_bin2hex writes, dropped again below.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}
}  // namespace

std::string newSessionToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return toHex(bytes, sizeof bytes);
}

std::string hashSessionToken(const std::string& token) {
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return toHex(digest, sizeof digest);
}

int64_t SignInThrottle::waitSeconds(const SignInFailures& failures, int64_t now) const {
    const int64_t over = failures.count - freeFailures_;
    if (over <= 0) return 0;
    // The cut at 30 keeps the shift in range. With 5 free failures the 6th costs 1 s, the 8th 4 s;
    // with a cap of 900, the 16th costs 900 instead of 1024.
    const int64_t delay = over > 30 ? maxDelay_ : std::min<int64_t>(maxDelay_, int64_t(1) << (over - 1));
    return std::max<int64_t>(0, failures.lastFailed + delay - now);
}

}  // namespace tessark::server
