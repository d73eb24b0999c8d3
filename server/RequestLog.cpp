// Request log lines.
#include "server/RequestLog.h"

#include <httplib.h>

#include <algorithm>
#include <ctime>

#include "common/Utf8.h"

namespace tessark::server {

namespace {

// Builds one log line per answered request, its fields parted by single spaces. The time comes
// from a per-thread cache, while method and target go through appendPrintable, which bounds and
// masks them.
constexpr size_t kMaxLoggedTarget = 200;

void appendPrintable(std::string& out, const std::string& text) {
    const size_t shown = std::min(text.size(), kMaxLoggedTarget);
    for (size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += tessark::isAsciiControl(c) ? '?' : char(c);
    }
    // A target of 250 bytes is logged as its first 200 and these three dots, so the field takes at
    // most 203.
    if (text.size() > kMaxLoggedTarget) out += "...";
}

// The time of the line, formatted once a second per thread.
const std::string& utcText(std::time_t now) {
    thread_local std::time_t formatted = -1;
    // Each thread has its own text, so no lock is needed; the returned reference shows a new time
    // once this thread formats another second.
    thread_local std::string text;
    if (now != formatted) {
        std::tm parts{};
        gmtime_r(&now, &parts);
        char buffer[32];
        std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
        text = buffer;
        formatted = now;
    }
    return text;
}

}  // namespace

std::string requestLogLine(const httplib::Request& request, const httplib::Response& response,
                           std::time_t now) {
    std::string line;
    line.reserve(64 + std::min(request.target.size(), kMaxLoggedTarget));
    line.append(utcText(now)).append(" ").append(request.remote_addr).append(" ");
    appendPrintable(line, request.method);
    line += ' ';
    appendPrintable(line, request.target);
    line.append(" ")
        .append(std::to_string(response.status))
        .append(" ")
        .append(std::to_string(response.body.size()));
    return line;
}

}  // namespace tessark::server
