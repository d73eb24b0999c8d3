// The flags of the tessark-server program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/ServerConfig.h"

namespace tessark::server {

struct ServerOptions {
    ServerConfig config;
    // The log file (rotated at logMaxBytes, logKeep old ones kept); empty writes to standard error.
    std::string logFile;
    std::size_t logMaxBytes = 16 << 20;
    int logKeep = 3;
    bool help = false;
};

// Parses the arguments after the program name; nothing, with `error` set, on a bad or unknown flag.
std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args, std::string& error);
std::string serverUsage();
// "HOST:PORT" or "[IPv6]:PORT" into host and port; false when malformed.
bool parseListenAddress(const std::string& text, std::string& host, int& port);

}  // namespace tessark::server
