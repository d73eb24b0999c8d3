// The game's real server on 127.0.0.1 with a free port, a fixed clock, a captured request log and an info
// feed the test writes (none at first), for tests that speak HTTP; and a bounded wait that steps the engine
// clock until answers are in.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Server.h"

class LoopbackServer {
  public:
    // Starts at once; the data folder is a fresh temporary one, removed by the destructor. `adjust` may
    // change the configuration before the start.
    explicit LoopbackServer(double serverTime = 1706724309.5,
                            const std::function<void(tessark::server::ServerConfig&)>& adjust = {});
    ~LoopbackServer();

    bool running() const { return server_ != nullptr; }
    std::string url() const { return baseUrl_; }
    int port() const { return server_ ? server_->port() : 0; }
    // The folder of the server's database.
    std::filesystem::path dataDir() const { return dir_ / "data"; }
    void stop() { server_.reset(); }
    std::vector<std::string> log() const;
    // The info feed it serves (read again by the server whenever it changes) and a feed picture.
    void setFeed(const std::string& json);
    void addFeedImage(const std::string& name, const std::string& bytes);

  private:
    std::filesystem::path dir_;
    std::unique_ptr<tessark::server::Server> server_;
    std::string baseUrl_;
    mutable std::mutex mutex_;
    std::vector<std::string> log_;
};

// Runs `frame` (by default one director frame of 1/30 s) with a little real time between frames until
// `done` holds or 5 s of real time have passed; true when it held.
bool stepUntil(const std::function<bool()>& done, const std::function<void()>& frame = {});
