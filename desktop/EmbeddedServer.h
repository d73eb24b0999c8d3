// The game's server started inside the game when no other is named: it listens on a Unix socket in the data
// folder that only the player's account may open (so no other account, and no web page, can reach it) and
// answers only under its own name; its database is in the data folder and its request log in "server.log"
// there (started afresh every run). Its game services sign in by name alone: whoever reaches it is the
// player.
#pragma once

#include <memory>
#include <string>

#include "server/Server.h"

namespace tessark {

class EmbeddedServer {
  public:
    // The name in the server's URLs: reserved, so that no request meant for it can reach anything else.
    static constexpr const char* HOST_NAME = "tessark.invalid";

    // Null with `error` set when it cannot start (the game then plays on without a server).
    static std::unique_ptr<EmbeddedServer> start(const std::string& dataDir, std::string& error);
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // "http://tessark.invalid": requests to it go through socketPath().
    std::string baseUrl() const { return server_->baseUrl(); }
    // The socket file, as this process reaches it.
    const std::string& socketPath() const { return socketPath_; }

  private:
    EmbeddedServer() = default;

    // Holds the data folder open when its path is too long for a socket address; the socket is then
    // reached through this process's descriptor of the folder.
    int folderFd_ = -1;
    std::string socketPath_;
    std::unique_ptr<server::Server> server_;
};

}  // namespace tessark
