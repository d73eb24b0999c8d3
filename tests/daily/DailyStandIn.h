// What the daily board's tests share: a stand-in for the replay that proves records "seed:score" of the
// day's seed, each text its own game (the board's plumbing is tested, not the rules), and a player who
// signs in and submits one.
#pragma once

#include <httplib.h>

#include <string>

#include "server/DailyDeal.h"

inline tessark::server::DailyProof seedAndScore(const std::string& record,
                                                const tessark::server::DailyDeal& deal) {
    const size_t colon = record.find(':');
    if (colon == std::string::npos || record.substr(0, colon) != std::to_string(deal.seed))
        return {std::nullopt, "not the day's board", ""};
    return {std::stoll(record.substr(colon + 1)), "", record};
}

// The seed the server at `port` deals today, "" without an answer.
inline std::string daySeed(int port) {
    httplib::Client client("127.0.0.1", port);
    auto deal = client.Get("/v1/daily");
    const size_t at = deal ? deal->body.find("\"seed\":") : std::string::npos;
    return at == std::string::npos ? ""
                                   : deal->body.substr(at + 7, deal->body.find_first_of(",}", at) - at - 7);
}

// Signs `name` in on the server at `port` (creating the account) and submits `record` for `day`; the
// submission's status, 0 without an answer.
inline int signInAndSubmit(int port, const std::string& name, const std::string& day,
                           const std::string& record) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(5);
    auto signIn = client.Post("/v1/players/sign-in",
                              R"({"name":")" + name + R"(","password":"correct horse"})", "application/json");
    const size_t at = signIn ? signIn->body.find("\"token\":\"") : std::string::npos;
    if (at == std::string::npos) return 0;
    std::string escaped;  // the record as a JSON text: its lines joined by \n
    for (char c : record) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    auto submit =
        client.Post("/v1/daily/scores", {{"Authorization", "Bearer " + signIn->body.substr(at + 9, 64)}},
                    R"({"day":")" + day + R"(","record":")" + escaped + R"("})", "application/json");
    return submit ? submit->status : 0;
}
