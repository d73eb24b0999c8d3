// A server of the test's own on 127.0.0.1 that answers every request of the game as a hostile server
// would: a sign-in with a 100,000-character token and name, leaderboards of thousands of rows with names of
// control and bidirectional characters, a 16 MB scores body and saved game, and a sub-MiB feed of 5,000 ads
// whose pictures are each just under 4 MiB. It counts the picture requests and how many ran at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

class HostileServer {
  public:
    // `topRows` rows answer the leaderboard's top list, each name `nameBytes` long.
    explicit HostileServer(std::size_t topRows = 20000, std::size_t nameBytes = 200);
    ~HostileServer();
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    bool running() const { return port_ > 0; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The name every leaderboard row carries.
    static std::string hostileName(std::size_t bytes);
    static constexpr std::size_t FEED_ADS = 5000;
    static constexpr std::size_t PICTURE_BYTES = (4u << 20) - 1;

    int pictureRequests() const { return pictureRequests_; }
    int mostPicturesAtOnce() const { return mostAtOnce_; }

  private:
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> pictureRequests_{0};
    std::atomic<int> atOnce_{0};
    std::atomic<int> mostAtOnce_{0};
};
