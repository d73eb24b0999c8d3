// The game's server: the clock, the info feed, the game services and the health probe over HTTP, on its own
// worker threads, with its database. One object is one listening server; destroying it stops it.
#pragma once

#include <memory>
#include <string>

#include "server/ServerConfig.h"

namespace httplib {
class Server;
}

namespace tessark::server {

class ConnectionGate;
class DailyRoutes;
class FeedSource;
class GameServicesRoutes;
class Store;

class Server {
  public:
    // Opens the store, binds and starts serving; null with `error` set when any of that fails.
    static std::unique_ptr<Server> start(ServerConfig config, std::string& error);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    int port() const { return port_; }
    // "http://<host>:<port>", the address clients are given ("http://<host>" on a Unix socket).
    std::string baseUrl() const;
    // Stops accepting, lets running requests finish and joins the workers. Safe to call twice.
    void stop();

  private:
    Server() = default;
    void configureLimits();
    bool bindUnixSocket(std::string& error);
    bool isForeignHost(const std::string& hostHeader) const;
    void log(const std::string& line) const;

    ServerConfig config_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<FeedSource> feed_;
    std::unique_ptr<GameServicesRoutes> services_;
    std::unique_ptr<DailyRoutes> daily_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<ConnectionGate> gate_;
    int listenSocket_ = -1;
    int port_ = 0;
    bool unixSocketBound_ = false;
};

}  // namespace tessark::server
