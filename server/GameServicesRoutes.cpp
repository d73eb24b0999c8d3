// The game-services routes: JSON in and out, every value checked before it reaches the store.
#include "server/GameServicesRoutes.h"

#include <httplib.h>
#include <picojson.h>
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "common/JsonText.h"
#include "common/ScoreCeiling.h"
#include "server/ClientAddress.h"
#include "server/JsonReplies.h"
#include "server/ScoreProof.h"

namespace tessark::server {

namespace {

// Serves player accounts, sessions, leaderboards and saved games over HTTP. Sign-in finds or
// creates the account and hands out a token; the store sees only the token's hash, and authorised
// turns a later request's token back into a player. Helpers that return nothing have already
// written the error reply, so handlers check them in turn and return at once. The sign-in
// throttle, the hash slots, the handed-out seeds and the time of the last sweep are shared by all
// requests.
constexpr std::size_t kMaxNameBytes = 32;
constexpr std::size_t kMinPasswordBytes = 6;
// Bounds the text that one request can have hashed.
constexpr std::size_t kMaxPasswordBytes = 1024;
constexpr std::size_t kMaxGameNameBytes = 64;
// How long a sign-in waits for a password-hash slot before it is told the server is busy.
constexpr std::chrono::milliseconds kHashPatience{5000};
constexpr int64_t kSweepSeconds = 60;
constexpr int64_t kSignUpWindowSeconds = 3600;
// Neither ':' nor '-' fits the pattern, so a daily board such as "daily:2024-05-01" cannot be
// named in these routes.
const char* const kLeaderboardPattern = "([a-z0-9_]{1,32})";

// The wait is in seconds, as the Retry-After header expects.
void failLater(httplib::Response& response, int status, int64_t retryAfter, const std::string& error) {
    response.set_header("Retry-After", std::to_string(retryAfter));
    fail(response, status, error);
}

// Letters, digits, '.', '_' and '-', 1 to 32 of them, at least one a letter or digit (no ".", "..").
bool isPlayerName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    bool letterOrDigit = false;
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
        // "a." passes and "._-" does not. The unsigned char of the loop matters: isalnum is
        // undefined for negative values.
        letterOrDigit = letterOrDigit || std::isalnum(c);
    }
    return letterOrDigit;
}

bool isGameName(const std::string& name) {
    if (name.empty() || name.size() > kMaxGameNameBytes) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

std::string toBase64(const std::vector<uint8_t>& bytes) {
    // The encoded length counts the closing zero that libsodium writes, so it has to be removed
    // below. Three bytes give a length of 5 and a text of 4 characters.
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();
    return text;
}

std::optional<std::vector<uint8_t>> fromBase64(const std::string& text, std::size_t maxBytes) {
    // Four characters carry three bytes; the extra 3 cover a last group that is not full. A text
    // of 7 characters gets room for 6 bytes, and an empty one still gets a buffer.
    std::vector<uint8_t> bytes(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    // No characters are set to be ignored and no end pointer is given, so a space, a line break or
    // anything left over makes the whole text fail.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length > maxBytes)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

}  // namespace

// The parameter is moved away, so the throttle and the slots are built from settings_. Members are
// initialised in the order the class declares them, so settings_ has to be declared before both.
GameServicesRoutes::GameServicesRoutes(PlayerStore& store, GameServicesSettings settings,
                                       std::function<double()> clock)
    : store_(store),
      settings_(std::move(settings)),
      clock_(std::move(clock)),
      throttle_(settings_.freeFailures, settings_.maxDelaySeconds),
      hashSlots_(settings_.hashSlots, settings_.hashWaiting) {}

std::size_t GameServicesRoutes::maxBodyBytes() const {
    // Base64 makes three bytes into four characters, and 64 KiB are left for the JSON around them.
    // A limit of 3,000,000 bytes gives 4,000,000 + 65,536 = 4,065,536.
    return settings_.maxSavedGameBytes / 3 * 4 + 64 * 1024;
}

void GameServicesRoutes::install(httplib::Server& server) {
    using Handler = void (GameServicesRoutes::*)(const httplib::Request&, httplib::Response&);
    // The returned callback copies the handler pointer and holds this object as a pointer, so the
    // object must live as long as the server uses its routes.
    auto bind = [this](Handler handler) {
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            (this->*handler)(request, response);
        };
    };
    // The pattern's group becomes matches[1], from which the leaderboard handlers take the board's
    // id.
    const std::string board = std::string("/v1/leaderboards/") + kLeaderboardPattern;
    server.Post("/v1/players/sign-in", bind(&GameServicesRoutes::signIn));
    server.Post("/v1/players/sign-out", bind(&GameServicesRoutes::signOut));
    server.Post("/v1/players/sign-out-everywhere", bind(&GameServicesRoutes::signOutEverywhere));
    server.Get("/v1/players/me", bind(&GameServicesRoutes::me));
    server.Post(board + "/scores", bind(&GameServicesRoutes::submitScore));
    server.Get(board + "/top", bind(&GameServicesRoutes::topScores));
    server.Get(board + "/around-me", bind(&GameServicesRoutes::scoresAround));
    server.Get("/v1/saved-game", bind(&GameServicesRoutes::getSavedGame));
    server.Post("/v1/saved-game", bind(&GameServicesRoutes::putSavedGame));
    server.Get("/v1/seeds", bind(&GameServicesRoutes::newSeed));
}

int64_t GameServicesRoutes::now() const { return int64_t(std::floor(clock_())); }

// Returns the session's player, or nothing after writing the reply. Without a "Bearer " header
// followed by at least one character, the store is not asked.
std::optional<PlayerAccount> GameServicesRoutes::authorised(const httplib::Request& request,
                                                            httplib::Response& response) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    SessionLookup session;
    if (header.size() > prefix.size() && header.compare(0, prefix.size(), prefix) == 0)
        session = store_.playerOfSession(hashSessionToken(header.substr(prefix.size())), now());
    // A failing store is told apart from an unknown session, so that an outage does not read to
    // the client as being signed out.
    if (session.failed) {
        fail(response, 503, "the server could not check the session");
    } else if (!session.player) {
        fail(response, 401, "sign in first");
    }
    return session.player;
}

// The pattern admits any well-formed id; only those listed in the settings are served.
bool GameServicesRoutes::knownLeaderboard(const httplib::Request& request,
                                          httplib::Response& response) const {
    const std::string id = request.matches[1];
    if (std::find(settings_.leaderboards.begin(), settings_.leaderboards.end(), id) !=
        settings_.leaderboards.end())
        return true;
    fail(response, 404, "no such leaderboard");
    return false;
}

void GameServicesRoutes::sweep() {
    const int64_t at = now();
    int64_t last = lastSweep_.load();
    // Several requests may find the sweep due at once; the exchange succeeds only for the one that
    // still sees the old time, and the others go on without sweeping. After a sweep at 1000, the
    // next can run from 1060.
    if (at - last < kSweepSeconds || !lastSweep_.compare_exchange_strong(last, at)) return;
    store_.removeExpired(at, at - SignInThrottle::FORGET_SECONDS);
}

// Finds the account or creates it. `created` is set only when this call made the account, because
// signIn skips the password check on the strength of it.
std::optional<PlayerAccount> GameServicesRoutes::accountFor(const std::string& name,
                                                            const std::string& password,
                                                            const std::string& address, bool& created,
                                                            httplib::Response& response) {
    if (std::optional<PlayerAccount> player = store_.findPlayer(name)) return player;
    // Known names have returned above, so only attempts to open a new account are counted, over
    // the last hour for this address.
    const std::optional<int64_t> signUps = store_.countSignUp(address, now(), now() - kSignUpWindowSeconds);
    if (!signUps) {
        fail(response, 503, "the server could not store the player");
        return std::nullopt;
    }
    // With a limit of 10, a count of 10 still passes and 11 is refused.
    if (*signUps > settings_.maxSignUpsPerHour) {
        failLater(response, 429, kSignUpWindowSeconds,
                  "too many new accounts from this address; try again later");
        return std::nullopt;
    }
    // Stays empty on a server that asks for no password.
    std::string hash;
    if (settings_.requirePassword) {
        // The slot is held for this block alone and is given back before the account is written.
        // Waiting for it ends after kHashPatience.
        const HashSlots::Slot slot(hashSlots_, kHashPatience);
        const std::optional<std::string> hashed =
            slot ? hashPassword(password, settings_.passwordCost) : std::nullopt;
        // Covers both no free slot and a hash that could not be made.
        if (!hashed) {
            failLater(response, 503, 1, "the server is busy");
            return std::nullopt;
        }
        hash = *hashed;
    }
    // Nothing here may mean the name was taken since the lookup above, so the name is looked up
    // once more before the store is blamed. An account found that way is not marked as created,
    // and signIn checks the password against its stored hash.
    if (const std::optional<int64_t> id = store_.createPlayer(name, hash, now())) {
        created = true;
        return PlayerAccount{*id, name, hash};
    }
    std::optional<PlayerAccount> player = store_.findPlayer(name);  // taken by a sign-in a moment ago
    if (!player) fail(response, 503, "the server could not store the player");
    return player;
}

// The throttle is asked before any hashing, so a request that must wait takes no hash slot. The
// token is made last, once the password has been accepted.
void GameServicesRoutes::signIn(const httplib::Request& request, httplib::Response& response) {
    const std::optional<picojson::object> body = jsonBody(request, response);
    if (!body) return;
    const std::string name = textMember(*body, "name");
    const std::string password = textMember(*body, "password");
    if (!isPlayerName(name))
        return fail(response, 400,
                    "a player name is 1 to 32 letters, digits, '.', '_' or '-', with a letter or digit");
    // The sizes are bytes, so a letter outside ASCII counts more than once in UTF-8.
    if (settings_.requirePassword &&
        (password.size() < kMinPasswordBytes || password.size() > kMaxPasswordBytes))
        return fail(response, 400, "a password is 6 to 1024 characters");
    // Wrong passwords count per address and name: guessing stays slow from every address, while the
    // player signing in from another is not held back.
    const std::string address = addressKey(clientAddress(request, settings_.trustedProxies));
    // Spellings of a name that fold to the same text share one count of failures.
    const std::string folded = foldedName(name);
    const std::optional<SignInFailures> failures = store_.signInFailures(address, folded);
    if (!failures) return fail(response, 503, "the server could not check the sign-in");
    // The wait is worked out from the failures already stored; zero lets the sign-in go on.
    if (const int64_t wait = throttle_.waitSeconds(*failures, now()); wait > 0)
        return failLater(response, 429, wait, "too many wrong passwords; try again later");
    sweep();

    bool created = false;
    const std::optional<PlayerAccount> player = accountFor(name, password, address, created, response);
    if (!player) return;
    // A new account's hash was just made from this very password, so there is nothing to compare.
    if (!created && settings_.requirePassword) {
        const HashSlots::Slot slot(hashSlots_, kHashPatience);
        if (!slot) return failLater(response, 503, 1, "the server is busy");
        if (!verifyPassword(player->passwordHash, password)) {
            // The last argument is the time before which earlier failures are forgotten, the same
            // span sweep uses.
            store_.recordSignInFailure(address, folded, now(), now() - SignInThrottle::FORGET_SECONDS);
            return fail(response, 401, "wrong password");
        }
    }
    // Skips a write to the store when there is nothing to clear.
    if (failures->count > 0) store_.clearSignInFailures(address, folded);
    // The token itself leaves only in this reply; the store gets its hash, so a lost token cannot
    // be read back and the player has to sign in again.
    const std::string token = newSessionToken();
    if (!store_.addSession(player->id, hashSessionToken(token), now() + settings_.sessionSeconds,
                           settings_.maxSessionsPerPlayer))
        return fail(response, 503, "the server could not store the session");
    // 201 tells the client that the account is new, 200 that it existed.
    answer(response, created ? 201 : 200,
           picojson::value(picojson::object{{"token", picojson::value(token)},
                                            {"name", picojson::value(player->name)},
                                            {"created", picojson::value(created)}}));
}

void GameServicesRoutes::signOut(const httplib::Request& request, httplib::Response& response) {
    if (!authorised(request, response)) return;
    // authorised has accepted the header, so it starts with the 7 characters of "Bearer " and has
    // a token after them; that makes the fixed offset valid.
    store_.removeSession(hashSessionToken(request.get_header_value("Authorization").substr(7)));
    response.status = 204;
}

void GameServicesRoutes::signOutEverywhere(const httplib::Request& request, httplib::Response& response) {
    const std::optional<PlayerAccount> player = authorised(request, response);
    if (!player) return;
    if (!store_.removeSessions(player->id))
        return fail(response, 503, "the server could not end the sessions");
    response.status = 204;
}

void GameServicesRoutes::me(const httplib::Request& request, httplib::Response& response) {
    if (const std::optional<PlayerAccount> player = authorised(request, response))
        answer(response, 200, picojson::value(picojson::object{{"name", picojson::value(player->name)}}));
}

// Settles one score from up to two sources: the number in the body and the record of the game. The
// number alone counts only where the server does not demand proof; once a record is present, the
// proof's score is what gets stored.
void GameServicesRoutes::submitScore(const httplib::Request& request, httplib::Response& response) {
    if (!knownLeaderboard(request, response)) return;
    const std::optional<PlayerAccount> player = authorised(request, response);
    if (!player) return;
    const std::optional<picojson::object> body = jsonBody(request, response);
    if (!body) return;
    const auto score = body->find("score");
    const auto record = body->find("record");
    // Kept optional so that a missing score differs from a score of 0.
    std::optional<int64_t> claimed;
    if (score != body->end()) {
        // Whole numbers up to the one ceiling, which a double holds exactly.
        if (!score->second.is<double>() || score->second.get<double>() < 0 ||
            std::trunc(score->second.get<double>()) != score->second.get<double>())
            return fail(response, 400, "a score is a whole number from 0");
        // Checked before the conversion below, because turning a double that is out of range into
        // an integer is undefined.
        if (score->second.get<double>() > double(MAX_SCORE))
            return fail(response, 400, "a score is at most " + std::to_string(MAX_SCORE));
        claimed = int64_t(score->second.get<double>());
    }
    // A record, when there is one (and always on a server that proves scores), decides the score.
    if (settings_.proveScores || record != body->end()) {
        // On a server that does not demand proof, a record that is not text is still refused
        // rather than passed over.
        if (record == body->end() || !record->second.is<std::string>())
            return fail(response, 400, "a score is proven by the record of its game (\"record\")");
        // The claimed score goes along when there is one; without it, the record alone has to give
        // the score.
        const ScoreProof proof = proveScore(record->second.get<std::string>(), claimed);
        if (!proof.proven) return fail(response, 422, proof.refusal);
        // Comes after the proof, so a refused record does not spend the player's seed. The seed
        // must have been handed out to this same player.
        if (settings_.handOutSeeds && !seeds_.useUp(player->id, proof.seed, now()))
            return fail(response, 422, "the game's seed was not handed out by this server, or is used up");
        claimed = proof.score;
    }
    // Only a body with neither a score nor a record gets here without a number.
    if (!claimed) return fail(response, 400, "a score is a whole number from 0");
    const std::optional<int64_t> best = store_.submitScore(request.matches[1], player->id, *claimed, now());
    if (!best) return fail(response, 503, "the server could not store the score");
    answer(response, 200, picojson::value(picojson::object{{"best", picojson::value(double(*best))}}));
}

void GameServicesRoutes::newSeed(const httplib::Request& request, httplib::Response& response) {
    const std::optional<PlayerAccount> player = authorised(request, response);
    if (!player) return;
    if (!settings_.handOutSeeds) return fail(response, 404, "this server does not hand out seeds");
    // The seed is noted under the player's id, and submitScore later uses it up under the same id.
    // It travels as a double, exact up to 2^53.
    answer(response, 200,
           picojson::value(
               picojson::object{{"seed", picojson::value(double(seeds_.handOut(player->id, now())))}}));
}

void GameServicesRoutes::topScores(const httplib::Request& request, httplib::Response& response) {
    if (!knownLeaderboard(request, response)) return;
    // The list does not depend on the player, but a valid session is still required.
    if (!authorised(request, response)) return;
    const std::optional<int> limit = rowLimit(request, response);
    if (!limit) return;
    answer(response, 200, entriesJson(store_.topScores(request.matches[1], *limit)));
}

void GameServicesRoutes::scoresAround(const httplib::Request& request, httplib::Response& response) {
    if (!knownLeaderboard(request, response)) return;
    const std::optional<PlayerAccount> player = authorised(request, response);
    if (!player) return;
    const std::optional<int> limit = rowLimit(request, response);
    if (!limit) return;
    // The player's id, taken from the session and not from the request, decides whose neighbours
    // are shown.
    answer(response, 200, entriesJson(store_.scoresAround(request.matches[1], player->id, *limit)));
}

void GameServicesRoutes::getSavedGame(const httplib::Request& request, httplib::Response& response) {
    const std::optional<PlayerAccount> player = authorised(request, response);
    if (!player) return;
    const std::optional<StoredGame> game = store_.savedGame(player->id);
    if (!game) return fail(response, 404, "no saved game");
    // JSON carries text, so the bytes go out as Base64; putSavedGame takes them in the same form.
    answer(response, 200,
           picojson::value(picojson::object{{"name", picojson::value(game->name)},
                                            {"modified", picojson::value(double(game->modified))},
                                            {"data", picojson::value(toBase64(game->data))}}));
}

void GameServicesRoutes::putSavedGame(const httplib::Request& request, httplib::Response& response) {
    const std::optional<PlayerAccount> player = authorised(request, response);
    if (!player) return;
    // Measured on the raw body, before any JSON is parsed.
    if (request.body.size() > maxBodyBytes()) return fail(response, 413, "the saved game is too large");
    const std::optional<picojson::object> body = jsonBody(request, response);
    if (!body) return;
    const std::string name = textMember(*body, "name");
    if (!isGameName(name))
        return fail(response, 400, "a saved game's name is 1 to 64 letters, digits, '_' or '-'");
    const std::string data = textMember(*body, "data");
    if (data.size() > maxBodyBytes()) return fail(response, 413, "the saved game is too large");
    const std::optional<std::vector<uint8_t>> bytes = fromBase64(data, settings_.maxSavedGameBytes);
    if (!bytes) {
        // fromBase64 gives nothing both for text it cannot read and for too many bytes; the length
        // tells them apart. With a limit of 3000 bytes, 4004 characters come to 3003 and answer
        // 413, while 4000 come to 3000, so the text itself must be at fault.
        if (data.size() / 4 * 3 > settings_.maxSavedGameBytes)
            return fail(response, 413, "the saved game is too large");
        return fail(response, 400, "data is not Base64");
    }
    const std::optional<int64_t> modified = store_.putSavedGame(player->id, name, *bytes, now());
    if (!modified) return fail(response, 503, "the server could not store the saved game");
    answer(response, 200,
           picojson::value(picojson::object{{"modified", picojson::value(double(*modified))}}));
}

}  // namespace tessark::server
