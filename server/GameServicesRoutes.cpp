// The game-services routes: JSON in and out, every value checked before it reaches the store.
#include "server/GameServicesRoutes.h"

#include <httplib.h>
#include <picojson.h>
#include <sodium.h>

#include <chrono>
#include <cmath>

#include "server/JsonReplies.h"
#include "server/ScoreProof.h"

namespace tessark::server {

namespace {

constexpr std::size_t kMaxNameBytes = 32;
constexpr std::size_t kMinPasswordBytes = 6;
constexpr std::size_t kMaxPasswordBytes = 1024;
constexpr std::size_t kMaxGameNameBytes = 64;
constexpr int kDefaultLimit = 10;
constexpr int kMaxLimit = 100;
const char* const kLeaderboardPattern = "([a-z0-9_]{1,32})";

// Letters, digits, '.', '_' and '-', 1 to 32 of them.
bool isPlayerName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

bool isGameName(const std::string& name) {
    if (name.empty() || name.size() > kMaxGameNameBytes) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

std::string toBase64(const std::vector<uint8_t>& bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();
    return text;
}

std::optional<std::vector<uint8_t>> fromBase64(const std::string& text, std::size_t maxBytes) {
    std::vector<uint8_t> bytes(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length > maxBytes)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

}  // namespace

GameServicesRoutes::GameServicesRoutes(PlayerStore& store, GameServicesSettings settings)
    : store_(store),
      settings_(std::move(settings)),
      throttle_(settings_.freeFailures, settings_.maxDelaySeconds) {}

std::size_t GameServicesRoutes::maxBodyBytes() const {
    return settings_.maxSavedGameBytes / 3 * 4 + 64 * 1024;
}

void GameServicesRoutes::install(httplib::Server& server) {
    using Handler = void (GameServicesRoutes::*)(const httplib::Request&, httplib::Response&);
    auto bind = [this](Handler handler) {
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            (this->*handler)(request, response);
        };
    };
    const std::string board = std::string("/v1/leaderboards/") + kLeaderboardPattern;
    server.Post("/v1/players/sign-in", bind(&GameServicesRoutes::signIn));
    server.Post("/v1/players/sign-out", bind(&GameServicesRoutes::signOut));
    server.Get("/v1/players/me", bind(&GameServicesRoutes::me));
    server.Post(board + "/scores", bind(&GameServicesRoutes::submitScore));
    server.Get(board + "/top", bind(&GameServicesRoutes::topScores));
    server.Get(board + "/around-me", bind(&GameServicesRoutes::scoresAround));
    server.Get("/v1/saved-game", bind(&GameServicesRoutes::getSavedGame));
    server.Post("/v1/saved-game", bind(&GameServicesRoutes::putSavedGame));
    server.Get("/v1/seeds", bind(&GameServicesRoutes::newSeed));
}

int64_t GameServicesRoutes::now() const {
    if (settings_.now) return settings_.now();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<PlayerAccount> GameServicesRoutes::authorised(const httplib::Request& request,
                                                            httplib::Response& response) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    SessionLookup session;
    if (header.size() > prefix.size() && header.compare(0, prefix.size(), prefix) == 0)
        session = store_.playerOfSession(hashSessionToken(header.substr(prefix.size())), now());
    if (session.failed) {
        fail(response, 503, "the server could not check the session");
    } else if (!session.player) {
        fail(response, 401, "sign in first");
    }
    return session.player;
}

void GameServicesRoutes::signIn(const httplib::Request& request, httplib::Response& response) {
    const std::optional<picojson::object> body = jsonBody(request, response);
    if (!body) return;
    const std::string name = textMember(*body, "name");
    const std::string password = textMember(*body, "password");
    if (!isPlayerName(name))
        return fail(response, 400, "a player name is 1 to 32 letters, digits, '.', '_' or '-'");
    if (settings_.requirePassword &&
        (password.size() < kMinPasswordBytes || password.size() > kMaxPasswordBytes))
        return fail(response, 400, "a password is 6 to 1024 characters");
    if (const int64_t wait = throttle_.waitSeconds(name, now()); wait > 0) {
        response.set_header("Retry-After", std::to_string(wait));
        return fail(response, 429, "too many wrong passwords; try again later");
    }

    std::optional<PlayerAccount> player = store_.findPlayer(name);
    bool created = false;
    if (!player) {
        std::string hash;
        if (settings_.requirePassword) {
            const std::optional<std::string> hashed = hashPassword(password, settings_.passwordCost);
            if (!hashed) return fail(response, 503, "the server is busy");
            hash = *hashed;
        }
        if (const std::optional<int64_t> id = store_.createPlayer(name, hash, now())) {
            player = PlayerAccount{*id, name, hash};
            created = true;
        } else {
            player = store_.findPlayer(name);  // taken by a sign-in a moment ago
            if (!player) return fail(response, 503, "the server could not store the player");
        }
    }
    if (!created && settings_.requirePassword && !verifyPassword(player->passwordHash, password)) {
        throttle_.recordFailure(name, now());
        return fail(response, 401, "wrong password");
    }
    throttle_.clear(name);
    const std::string token = newSessionToken();
    if (!store_.addSession(player->id, hashSessionToken(token), now() + settings_.sessionSeconds))
        return fail(response, 503, "the server could not store the session");
    answer(response, created ? 201 : 200,
           picojson::value(picojson::object{{"token", picojson::value(token)},
                                            {"name", picojson::value(player->name)},
                                            {"created", picojson::value(created)}}));
}

void GameServicesRoutes::signOut(const httplib::Request& request, httplib::Response& response) {
    if (!authorised(request, response)) return;
    store_.removeSession(hashSessionToken(request.get_header_value("Authorization").substr(7)));
    response.status = 204;
}

void GameServicesRoutes::me(const httplib::Request& request, httplib::Response& response) {
    if (const std::optional<PlayerAccount> player = authorised(request, response))
        answer(response, 200, picojson::value(picojson::object{{"name", picojson::value(player->name)}}));
}

void GameServicesRoutes::submitScore(const httplib::Request& request, httplib::Response& response) {
    const std::optional<PlayerAccount> player = authorised(request, response);
    if (!player) return;
    const std::optional<picojson::object> body = jsonBody(request, response);
    if (!body) return;
    const auto score = body->find("score");
    const auto record = body->find("record");
    std::optional<int64_t> claimed;
    if (score != body->end()) {
        // Whole numbers that a double holds exactly.
        if (!score->second.is<double>() || score->second.get<double>() < 0 ||
            score->second.get<double>() > 9007199254740992.0 ||
            std::trunc(score->second.get<double>()) != score->second.get<double>())
            return fail(response, 400, "a score is a whole number from 0");
        claimed = int64_t(score->second.get<double>());
    }
    // A record, when there is one (and always on a server that proves scores), decides the score.
    if (settings_.proveScores || record != body->end()) {
        if (record == body->end() || !record->second.is<std::string>())
            return fail(response, 400, "a score is proven by the record of its game (\"record\")");
        const ScoreProof proof = proveScore(record->second.get<std::string>(), claimed);
        if (!proof.proven) return fail(response, 422, proof.refusal);
        if (settings_.handOutSeeds && !seeds_.useUp(player->id, proof.seed, now()))
            return fail(response, 422, "the game's seed was not handed out by this server, or is used up");
        claimed = proof.score;
    }
    if (!claimed) return fail(response, 400, "a score is a whole number from 0");
    const std::optional<int64_t> best = store_.submitScore(request.matches[1], player->id, *claimed, now());
    if (!best) return fail(response, 503, "the server could not store the score");
    answer(response, 200, picojson::value(picojson::object{{"best", picojson::value(double(*best))}}));
}

void GameServicesRoutes::newSeed(const httplib::Request& request, httplib::Response& response) {
    const std::optional<PlayerAccount> player = authorised(request, response);
    if (!player) return;
    if (!settings_.handOutSeeds) return fail(response, 404, "this server does not hand out seeds");
    answer(response, 200,
           picojson::value(
               picojson::object{{"seed", picojson::value(double(seeds_.handOut(player->id, now())))}}));
}

void GameServicesRoutes::topScores(const httplib::Request& request, httplib::Response& response) {
    if (!authorised(request, response)) return;
    const int limit = limitOf(request, kDefaultLimit);
    if (limit < 1 || limit > kMaxLimit) return fail(response, 400, "limit is 1 to 100");
    answer(response, 200, entriesJson(store_.topScores(request.matches[1], limit)));
}

void GameServicesRoutes::scoresAround(const httplib::Request& request, httplib::Response& response) {
    const std::optional<PlayerAccount> player = authorised(request, response);
    if (!player) return;
    const int limit = limitOf(request, kDefaultLimit);
    if (limit < 1 || limit > kMaxLimit) return fail(response, 400, "limit is 1 to 100");
    answer(response, 200, entriesJson(store_.scoresAround(request.matches[1], player->id, limit)));
}

void GameServicesRoutes::getSavedGame(const httplib::Request& request, httplib::Response& response) {
    const std::optional<PlayerAccount> player = authorised(request, response);
    if (!player) return;
    const std::optional<StoredGame> game = store_.savedGame(player->id);
    if (!game) return fail(response, 404, "no saved game");
    answer(response, 200,
           picojson::value(picojson::object{{"name", picojson::value(game->name)},
                                            {"modified", picojson::value(double(game->modified))},
                                            {"data", picojson::value(toBase64(game->data))}}));
}

void GameServicesRoutes::putSavedGame(const httplib::Request& request, httplib::Response& response) {
    const std::optional<PlayerAccount> player = authorised(request, response);
    if (!player) return;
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
