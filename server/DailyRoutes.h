// The daily board over HTTP: the day's deal, proven submissions, the day's leaderboard, the best replay of a
// finished day and a page to share.
//
//   GET  /v1/daily                   -> {"day","seed","team":[{"unit","level"}],"secondsLeft","previous"}
//   POST /v1/daily/scores            {"day","record"} -> {"score","rank"}: the score the server's replay
//                                    reached; one counted try a player a day (409 for a later one, 410
//                                    for a day that is over), and a game counts for the first player who
//                                    sends it (409 with "taken": true for another's)
//   GET  /v1/daily/<day>/top?limit=N        -> [{"rank","name","score"}, ...]
//   GET  /v1/daily/<day>/around-me?limit=N  -> the player's entry first, then neighbours
//   GET  /v1/daily/<day>/best               -> {"name","score","record"}  (once the day is over)
//   GET  /daily                             the day's and yesterday's boards as a page (HTML)
//
// <day> is "YYYY-MM-DD", "today" or "yesterday", in the server's UTC date. Submitting and around-me need
// "Authorization: Bearer <token>" of the game services; errors answer {"error": text}.
#pragma once

#include <functional>
#include <string>

#include "server/DailyDeal.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace tessark::server {

class GameServicesRoutes;
class Store;

class DailyRoutes {
  public:
    // `secret` is the store's daily secret; `clock` the server's time in epoch seconds.
    DailyRoutes(Store& store, GameServicesRoutes& services, std::string secret, std::function<double()> clock,
                DailyProver prove);

    // Adds the routes; this object must outlive the server.
    void install(httplib::Server& server);
    // Gives the open day's records that were kept without their game (before games were kept) the game
    // their proof names, so that nobody else can send one of them today. Of such records that are one game,
    // the first claims it and the others stay as they were counted, without it. Run once at the start.
    void claimOpenDaysGames();

  private:
    void deal(const httplib::Request& request, httplib::Response& response);
    void submit(const httplib::Request& request, httplib::Response& response);
    void top(const httplib::Request& request, httplib::Response& response);
    void aroundMe(const httplib::Request& request, httplib::Response& response);
    void best(const httplib::Request& request, httplib::Response& response);
    void page(const httplib::Request& request, httplib::Response& response);

    int64_t now() const;
    // The date the request's <day> names, or empty (and 404) for a day that has not begun or no day.
    std::string dayOf(const httplib::Request& request, httplib::Response& response) const;

    Store& store_;
    GameServicesRoutes& services_;
    std::string secret_;
    std::function<double()> clock_;
    DailyProver prove_;
};

}  // namespace tessark::server
