// The one line the server writes for every request it answered.
#pragma once

#include <ctime>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace tessark::server {

// "<UTC time> <peer> <method> <target> <status> <body bytes>" at `now` (epoch seconds, the server's clock),
// the target cut to a bounded length and every control character shown as '?', so a request cannot forge
// log lines.
std::string requestLogLine(const httplib::Request& request, const httplib::Response& response,
                           std::time_t now);

}  // namespace tessark::server
