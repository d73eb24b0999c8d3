// The game's server on loopback serving a test feed, with the game's server address pointed at it for the
// test's length, and the fixture picture served as "ad_a.png".
#pragma once

#include <string>

#include "network/LoopbackServer.h"

class FeedServer {
  public:
    FeedServer();
    ~FeedServer();

    LoopbackServer& server() { return server_; }
    // The address of the feed picture `name` on this server.
    std::string imageUrl(const std::string& name) const;
    // Serves `json` as the feed, asks the manager for it and waits (bounded) until the feed and the
    // downloads it started have answered.
    bool deliver(const std::string& json);
    // Waits (bounded) until every request sent has answered.
    static bool settle();
    // A fixture picture of tests/fixtures/images, by default a small white PNG.
    static std::string picture(const std::string& name = "white.png");

  private:
    LoopbackServer server_;
    std::string previousAddress_;
};
