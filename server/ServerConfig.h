// What one run of the game's server needs: where it listens, where its database and feed live, where its
// request log goes, and its clock.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "server/ConnectionGate.h"
#include "server/DailyDeal.h"
#include "server/GameServicesRoutes.h"

namespace tessark::server {

struct ServerConfig {
    // Loopback unless the operator names another address; port 0 takes a free port.
    std::string host = "127.0.0.1";
    int port = 8480;
    // When set, the server listens on this Unix socket instead (its file readable and writable by its owner
    // alone, removed on stop); `host` is then only the name clients put in their URLs.
    std::string unixSocket;
    // Refuse (421) a request whose Host header names anything but `host` (with or without the port): a web
    // page that reaches the server under a name of its own (DNS rebinding) gets nothing.
    bool checkHost = false;
    // Folder of the SQLite database when `database` is empty; created when missing.
    std::string dataDir;
    // "sqlite:PATH" or "postgresql://..." (StoreLocation.h); empty keeps the SQLite file in dataDir.
    std::string database;
    // The info feed (JSON); empty or missing answers an empty object. Its pictures are served from the
    // folder "images" beside it.
    std::string feedFile;
    // Receives one line per request and the server's own notices; empty writes nothing.
    std::function<void(const std::string&)> log;
    // Server time in epoch seconds with fraction, the server's one clock (the time route, the game services,
    // the daily board, the request log); empty reads the system clock.
    std::function<double()> clock;
    // Worker threads; a connection holds one from the arrival of its request until its keep-alive ends
    // (at most a second idle). Connections wait for their request without one.
    int threads = 64;
    // Connections per address and in all, and the deadlines for reading requests (the workers are set
    // from `threads`, the unlimited addresses from the trusted proxies).
    ConnectionLimits connections;
    // Bounds on what a client may send.
    std::size_t maxBodyBytes = 1 << 20;
    std::size_t maxTargetBytes = 2048;
    // Accounts, leaderboards and saved games; a saved game's body may pass maxBodyBytes up to its own limit.
    GameServicesSettings services;
    // Proves the daily board's submissions; the replay of the record by the rules (DailyReplay.h) when empty.
    DailyProver proveDaily;
};

}  // namespace tessark::server
