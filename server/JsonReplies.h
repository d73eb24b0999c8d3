// What every JSON route of the server shares: its answers and errors, the request body as an object, the
// "limit" parameter and a leaderboard's rows.
#pragma once

#include <picojson.h>

#include <optional>
#include <string>
#include <vector>

#include "server/PlayerStore.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace tessark::server {

void answer(httplib::Response& response, int status, const picojson::value& body);
// {"error": text} with the status.
void fail(httplib::Response& response, int status, const std::string& error);
// The request's JSON object, or nothing (and 400) for anything else.
std::optional<picojson::object> jsonBody(const httplib::Request& request, httplib::Response& response);
// A text member of the object; empty when missing or not a text.
std::string textMember(const picojson::object& object, const char* key);
// The "limit" parameter of a leaderboard's rows: 10 when missing, 1 to 100; nothing (and 400) for anything
// else.
std::optional<int> rowLimit(const httplib::Request& request, httplib::Response& response);
// [{"rank","name","score"}, ...]
picojson::value entriesJson(const std::vector<LeaderboardEntry>& entries);

}  // namespace tessark::server
