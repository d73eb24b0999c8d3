// The game's server started inside the game when no other is named: 127.0.0.1, a free port, its database
// in the data folder and its request log in "server.log" there (started afresh every run); its game services
// sign in by name alone.
#pragma once

#include <memory>
#include <string>

#include "server/Server.h"

namespace tessark {

// Null with `error` set when it cannot start (the game then plays on without a server).
std::unique_ptr<server::Server> startEmbeddedServer(const std::string& dataDir, std::string& error);

}  // namespace tessark
