// Request log lines.
#include "server/RequestLog.h"

#include <httplib.h>

#include <ctime>

namespace tessark::server {

namespace {

constexpr size_t kMaxLoggedTarget = 200;

std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text.substr(0, kMaxLoggedTarget)) out += (c < 0x20 || c == 0x7f) ? '?' : char(c);
    if (text.size() > kMaxLoggedTarget) out += "...";
    return out;
}

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace

std::string requestLogLine(const httplib::Request& request, const httplib::Response& response) {
    return utcNow() + " " + request.remote_addr + " " + printable(request.method) + " " +
           printable(request.target) + " " + std::to_string(response.status) + " " +
           std::to_string(response.body.size());
}

}  // namespace tessark::server
