// The game's digest over the record's own writer, so that every way of reading one game gives one text.
#include "server/GameDigest.h"

#include <sodium.h>

namespace tessark::server {

std::string gameDigest(const rules::GameRecord& record) {
    rules::GameRecord inputs = record;
    inputs.finalScore.reset();  // what the game ended with follows from the inputs
    inputs.finalMoves = 0;
    const std::string text = inputs.write();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

}  // namespace tessark::server
