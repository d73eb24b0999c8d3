// The server's own accept loop in front of cpp-httplib's request handling, for what the library lacks:
// a connection reaches a worker only once its request head (and a small body) has fully arrived, so that
// idle and slow clients wait in one epoll set instead of holding workers; a deadline for reading every
// request, enforced by ending the connection's reading side; bounds on connections per client address
// (counted by its key, as every other limit counts it: an IPv6 client by its /64) and in all.
#pragma once

#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace tessark::server {

struct ConnectionLimits {
    int workers = 64;
    // Connections one address holds at once (the addresses in `unlimited`, trusted proxies, any number).
    int perAddress = 64;
    // Workers one address may hold at once: its other requests wait their turn, so that one client with
    // slow bodies cannot hold every worker.
    int perAddressWorking = 8;
    int total = 20000;
    // From the connection's start to a complete request head; and for each request, from the end of the
    // previous answer (keep-alive) or the head's arrival to the end of its body.
    std::chrono::milliseconds headTimeout{5000};
    std::chrono::milliseconds requestTimeout{10000};
    std::vector<std::string> unlimited;
};

class ConnectionGate {
  public:
    // `listenSocket` is `http`'s bound, listening socket; serving starts at once.
    ConnectionGate(httplib::Server& http, int listenSocket, ConnectionLimits limits);
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // The key a peer's connections count under (addressKey, ClientAddress.h), and its address as text.
    static std::string keyOf(const sockaddr_storage& peer, std::string* address = nullptr);

    // Called on a worker after each answer: the connection's next request gets a fresh deadline.
    void answered();
    // Stops accepting, ends waiting connections and the reading side of active ones, joins the threads.
    void stop();

  private:
    struct Waiting {
        std::string key;
        bool unlimited;
        std::chrono::steady_clock::time_point deadline;
    };
    struct Ready {
        int socket;
        std::string key;
        bool unlimited;
    };
    void acceptLoop();
    void acceptAll();
    // True when the socket's waiting bytes hold a complete request head (and its body when small).
    static bool requestArrived(int socket, bool& closed);
    void closeWaiting(int socket);
    void handOver(int socket);
    void work();
    void release(const std::string& key);
    void enforceDeadlines();

    httplib::Server& http_;
    const int listen_;
    const ConnectionLimits limits_;
    int epoll_ = -1;
    int wake_ = -1;
    bool stopping_ = false;
    std::thread acceptor_;
    std::vector<std::thread> workers_;

    std::mutex mutex_;  // everything below
    std::condition_variable ready_;
    std::deque<Ready> queue_;
    std::map<int, Waiting> waiting_;
    std::map<int, std::chrono::steady_clock::time_point> active_;
    std::map<std::string, int> perAddress_;  // by key, as the two below
    std::map<std::string, int> working_;
    int open_ = 0;
};

}  // namespace tessark::server
