// Clients that cannot starve the workers: idle and slow connections wait without one and are ended at the
// head's deadline, connections per address are bounded (an IPv6 client's by its /64, as every other limit
// counts it), and an honest request is answered meanwhile.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "network/LoopbackServer.h"
#include "server/ConnectionGate.h"

using namespace std::chrono_literals;

namespace {

// A connection from the loopback address `from` (127.0.0.1 unless told).
int connectTo(int port, const char* from = "127.0.0.1") {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Reads give up after two seconds, so a server that keeps a connection open makes a test fail
    // instead of hang. The caller owns the returned socket and has to close it.
    timeval timeout{2, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

// True when the server ended the connection (reading gives end of file or a reset).
bool ended(int socket) {
    char byte;
    // A read that runs into the socket's receive timeout fails with EAGAIN, which means the
    // connection is still open. A byte of data also counts as not ended.
    return recv(socket, &byte, 1, 0) <= 0 && errno != EAGAIN;
}

}  // namespace

TEST(ConnectionGateTest, IdleAndSlowClientsHoldNoWorkerAndAreEndedAtTheDeadline) {
    LoopbackServer server(1706724309.5, [](tessark::server::ServerConfig& config) {
        config.threads = 2;
        config.connections.headTimeout = 500ms;
        // Twenty held connections and the client's own come from one address, so the bound must be
        // above 21 or it would interfere with what is tested here.
        config.connections.perAddress = 30;
    });
    ASSERT_TRUE(server.running());
    std::vector<int> idle, slow;
    for (int i = 0; i < 10; ++i) idle.push_back(connectTo(server.port()));
    for (int i = 0; i < 10; ++i) slow.push_back(connectTo(server.port()));
    // The 26 bytes stop inside a header name, so the server has the start of a head but not its
    // end.
    for (int socket : slow) ASSERT_EQ(send(socket, "GET /ntpjson/ HTTP/1.1\r\nHo", 26, 0), 26);

    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(1);
    const auto start = std::chrono::steady_clock::now();
    auto answer = client.Get("/ntpjson/?1");
    ASSERT_TRUE(answer) << "two workers, twenty clients holding connections";
    EXPECT_EQ(answer->status, 200);
    // The limit is below the 500 ms head deadline: an answer that had to wait for held connections
    // to be dropped would come too late.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 400ms);

    // The sockets' two-second receive timeout is longer than the deadline, so these reads wait for
    // the server to close.
    for (int socket : idle) EXPECT_TRUE(ended(socket)) << "an idle connection ends at the deadline";
    for (int socket : slow) EXPECT_TRUE(ended(socket)) << "so does one whose head never completes";
    for (int socket : idle) close(socket);
    for (int socket : slow) close(socket);
}

TEST(ConnectionGateTest, ConnectionsPerAddressAreBounded) {
    LoopbackServer server(1706724309.5, [](tessark::server::ServerConfig& config) {
        config.connections.perAddress = 3;
        // The head deadline is longer than the two-second receive timeout, so the end seen on the
        // fourth connection cannot come from the deadline and must come from the bound.
        config.connections.headTimeout = 3s;
    });
    ASSERT_TRUE(server.running());
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) held.push_back(connectTo(server.port()));
    const int fourth = connectTo(server.port());
    EXPECT_TRUE(ended(fourth)) << "one more than the bound is closed at once";
    close(fourth);
    close(held.back());
    held.pop_back();
    // Gives the server time to notice the closed connection and release its place before the
    // client, coming from the same address, asks for it.
    std::this_thread::sleep_for(200ms);
    httplib::Client client("127.0.0.1", server.port());
    auto answer = client.Get("/ntpjson/?1");
    ASSERT_TRUE(answer) << "a freed place is taken again";
    EXPECT_EQ(answer->status, 200);
    for (int socket : held) close(socket);
}

// Loopback has one IPv6 address, so the grouping is asked of the gate's key for peers it would accept.
TEST(ConnectionGateTest, AnIpv6ClientsConnectionsCountByItsNetwork) {
    const auto peer = [](const char* text) {
        sockaddr_storage storage{};
        // A colon marks the text as IPv6. An IPv4 address written in mapped form therefore goes in
        // as an IPv6 peer, as a socket serving both families would report it.
        if (std::string(text).find(':') == std::string::npos) {
            auto& v4 = reinterpret_cast<sockaddr_in&>(storage);
            v4.sin_family = AF_INET;
            inet_pton(AF_INET, text, &v4.sin_addr);
        } else {
            auto& v6 = reinterpret_cast<sockaddr_in6&>(storage);
            v6.sin6_family = AF_INET6;
            inet_pton(AF_INET6, text, &v6.sin6_addr);
        }
        return storage;
    };
    using tessark::server::ConnectionGate;
    // The first two peers differ only in the last 64 bits and share a key, while the third differs
    // in the fourth group and gets its own. The mapped address is keyed as plain IPv4; under its
    // /64 all IPv4 clients would count as one.
    const struct {
        const char* peer;
        const char* key;
    } cases[] = {
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"}, {"2001:db8:1:2:ffff:ee:dd:cc", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"}, {"::1", "::/64"},
        {"::ffff:192.0.2.7", "192.0.2.7"},        {"192.0.2.7", "192.0.2.7"},
    };
    for (const auto& c : cases) {
        std::string address;
        EXPECT_EQ(ConnectionGate::keyOf(peer(c.peer), &address), c.key) << c.peer;
        EXPECT_EQ(address, c.peer) << "trusted proxies are matched by the exact address";
    }
}

TEST(ConnectionGateTest, ARequestWhoseBodyTricklesIsEndedAtItsDeadline) {
    LoopbackServer server(1706724309.5, [](tessark::server::ServerConfig& config) {
        // With a single worker, the request at the end can be answered only if the trickling one
        // has given it up.
        config.threads = 1;
        config.connections.requestTimeout = 500ms;
    });
    ASSERT_TRUE(server.running());
    // A body too large to wait for before a worker takes it, which then comes a little at a time.
    const int socket = connectTo(server.port());
    const std::string head =
        "POST /v1/saved-game HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: "
        "200000\r\n\r\n";
    ASSERT_EQ(send(socket, head.data(), head.size(), 0), ssize_t(head.size()));
    const auto start = std::chrono::steady_clock::now();
    bool cut = false;
    // One byte every 50 ms comes to about 60 of the announced 200000 in three seconds, so the body
    // cannot complete. The time limit ends the loop if the server never cuts the connection.
    while (!cut && std::chrono::steady_clock::now() - start < 3s) {
        // Writing to a connection the other side has closed would raise SIGPIPE and end the test
        // process; with this flag the send just fails.
        cut = send(socket, "x", 1, MSG_NOSIGNAL) != 1;
        std::this_thread::sleep_for(50ms);
        char byte;
        // The server's close may show first on the reading side, where recv returns 0. It must not
        // block, or the trickle would stop.
        cut = cut || recv(socket, &byte, 1, MSG_DONTWAIT) == 0;
    }
    EXPECT_TRUE(cut) << "the reading side ends at the deadline";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    close(socket);

    httplib::Client client("127.0.0.1", server.port());
    auto answer = client.Get("/ntpjson/?1");
    ASSERT_TRUE(answer) << "the one worker is free again";
    EXPECT_EQ(answer->status, 200);
}

TEST(ConnectionGateTest, OneAddressHoldsABoundedShareOfTheWorkers) {
    LoopbackServer server(1706724309.5, [](tessark::server::ServerConfig& config) {
        config.threads = 2;
        // One working request per address with two workers: the second slow request has to wait,
        // which leaves a worker for the other address.
        config.connections.perAddressWorking = 1;
        // Longer than the one second allowed for the answer below, so that answer cannot be owed
        // to a slow request reaching its deadline.
        config.connections.requestTimeout = 3s;
    });
    ASSERT_TRUE(server.running());
    // Two requests from one address whose bodies (too large to wait for first) never finish.
    const std::string head =
        "POST /v1/saved-game HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: "
        "200000\r\n\r\n";
    std::vector<int> slow;
    for (int i = 0; i < 2; ++i) {
        slow.push_back(connectTo(server.port(), "127.0.0.5"));
        ASSERT_EQ(send(slow.back(), head.data(), head.size(), 0), ssize_t(head.size()));
    }
    // Lets the slow requests reach the workers first; otherwise the honest one could be served
    // before there is any contention.
    std::this_thread::sleep_for(200ms);
    const int honest = connectTo(server.port(), "127.0.0.6");
    const std::string get = "GET /ntpjson/?1 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(send(honest, get.data(), get.size(), 0), ssize_t(get.size()));
    const auto start = std::chrono::steady_clock::now();
    // The buffer is zeroed and one byte is held back from recv. Twelve characters cover "HTTP/1.1
    // 200", which is all that is compared.
    char answer[64] = {};
    ASSERT_GT(recv(honest, answer, sizeof answer - 1, 0), 12);
    EXPECT_EQ(std::string(answer, 12), "HTTP/1.1 200");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s)
        << "the second worker was not taken by the same address";
    close(honest);
    for (int socket : slow) close(socket);
}
