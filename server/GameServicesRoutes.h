// The game services over HTTP: player accounts and sessions, leaderboards and one saved game per player.
//
//   POST /v1/players/sign-in        {"name","password"} -> {"token","name","created"}   (201 when created)
//   POST /v1/players/sign-out       ends the session of the token
//   GET  /v1/players/me             -> {"name"}
//   POST /v1/leaderboards/<id>/scores      {"score"} -> {"best"}  (keeps the player's best)
//   GET  /v1/leaderboards/<id>/top?limit=N          -> [{"rank","name","score"}, ...]
//   GET  /v1/leaderboards/<id>/around-me?limit=N    -> the player's entry first, then neighbours
//   GET  /v1/saved-game             -> {"name","modified","data" (Base64)}       (404 when none)
//   POST /v1/saved-game             {"name","data" (Base64)} -> {"modified"}     (413 when too large)
//
// Every request but the sign-in needs "Authorization: Bearer <token>"; errors answer {"error": text}.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "server/PlayerCredentials.h"
#include "server/PlayerStore.h"
#include "server/SeedBook.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace tessark::server {

struct GameServicesSettings {
    // False on a server for one local player: a name alone signs in.
    bool requirePassword = true;
    PasswordCost passwordCost = PasswordCost::interactive();
    std::size_t maxSavedGameBytes = 512 * 1024;
    int64_t sessionSeconds = 365LL * 24 * 3600;
    int freeFailures = 5;
    int64_t maxDelaySeconds = 15 * 60;
    // Now in epoch seconds; the system clock when empty.
    std::function<int64_t()> now;
    // A score is ranked only with the record of its game, replayed to the score it reaches
    // (server/ScoreProof.h). Off, a bare score is taken; a record sent is proven all the same.
    bool proveScores = false;
    // Proven scores come only from games dealt from a seed this server handed the player
    // (GET /v1/seeds, server/SeedBook.h), each seed good for one score.
    bool handOutSeeds = false;
};

class GameServicesRoutes {
  public:
    GameServicesRoutes(PlayerStore& store, GameServicesSettings settings);

    // Adds the routes; this object must outlive the server.
    void install(httplib::Server& server);
    // The largest request body the routes take (a saved game in Base64 with its JSON around it).
    std::size_t maxBodyBytes() const;
    // The player of the request's token; answers 401 and gives nothing without a valid one. Other routes
    // that need a signed-in player ask here.
    std::optional<PlayerAccount> authorised(const httplib::Request& request, httplib::Response& response);

  private:
    void signIn(const httplib::Request& request, httplib::Response& response);
    void signOut(const httplib::Request& request, httplib::Response& response);
    void me(const httplib::Request& request, httplib::Response& response);
    void submitScore(const httplib::Request& request, httplib::Response& response);
    void topScores(const httplib::Request& request, httplib::Response& response);
    void scoresAround(const httplib::Request& request, httplib::Response& response);
    void getSavedGame(const httplib::Request& request, httplib::Response& response);
    void putSavedGame(const httplib::Request& request, httplib::Response& response);
    void newSeed(const httplib::Request& request, httplib::Response& response);

    int64_t now() const;

    PlayerStore& store_;
    GameServicesSettings settings_;
    SignInThrottle throttle_;
    SeedBook seeds_;
};

}  // namespace tessark::server
