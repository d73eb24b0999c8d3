// The game's server over loopback: its clock, feed and health endpoints (and the clock with the request
// log written to a file) under 1, 8 and 64 concurrent keep-alive clients, each run beside the floor: a bare
// HTTP server on the same library answering "hello" with the same workers, socket set-up and keep-alive.
// The client is a plain socket writing a prepared request and reading the answer by its length, so that the
// client is not what is measured. Each run sends a fixed number of requests; reported are requests per
// second, the median and 99th-percentile latency of one request, and the ratio to the floor's rate.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "server/LogSink.h"
#include "server/Server.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRequestsPerRun = 1280;  // divisible by 1, 8 and 64
constexpr int kWorkers = 64;

const char* const kFeed =
    R"({"tweets":["New heroes this week","Double diamonds on Sunday"],)"
    R"("popupimage":{"urlschemes":"tessark.blocks","androidurl":"market://details?id=com.tessark.blocks",)"
    R"("imageurl":"http://127.0.0.1/tessark/images/popup_3.png","version":3,"ignore_version":1.5},)"
    R"("lumoad":[{"imageurl1":"http://127.0.0.1/tessark/images/ad_a.png","urlschemes":"tessark.runner",)"
    R"("androidurl":"market://details?id=com.tessark.runner"}]})";

// The game's server on a free loopback port with a feed, silent.
class GameServer {
  public:
    explicit GameServer(bool logged = false) {
        dir_ = fs::temp_directory_path() / "tessark-server-bench";
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "info.json") << kFeed;
        tessark::server::ServerConfig config;
        config.port = 0;
        config.dataDir = (dir_ / "data").string();
        config.feedFile = (dir_ / "info.json").string();
        config.threads = kWorkers;
        if (logged) {
            log_ = std::make_unique<tessark::server::LogSink>((dir_ / "requests.log").string(), 16 << 20, 3);
            config.log = [this](const std::string& line) { log_->write(line); };
        }
        std::string error;
        server_ = tessark::server::Server::start(config, error);
    }
    ~GameServer() {
        server_.reset();
        fs::remove_all(dir_);
    }
    int port() const { return server_ ? server_->port() : 0; }

  private:
    fs::path dir_;
    std::unique_ptr<tessark::server::LogSink> log_;
    std::unique_ptr<tessark::server::Server> server_;
};

// The floor: the same library, one handler, no routing table, no log, no store.
class HelloServer {
  public:
    HelloServer() {
        http_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
        http_.set_tcp_nodelay(true);
        http_.set_keep_alive_max_count(100);  // as the game's server: the library's default is 5
        http_.set_keep_alive_timeout(1);
        // The same socket set-up as the game's server: its own options and a full listen backlog.
        http_.set_socket_options([this](int socket) {
            int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            socket_ = socket;
        });
        http_.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello", "text/plain");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        if (socket_ >= 0) ::listen(socket_, SOMAXCONN);
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HelloServer() {
        http_.stop();
        thread_.join();
    }
    int port() const { return port_; }

  private:
    httplib::Server http_;
    std::thread thread_;
    int socket_ = -1;
    int port_ = 0;
};

// One keep-alive connection sending prepared GET requests; reconnects when the server closes it.
class PlainClient {
  public:
    PlainClient(int port, const std::string& target)
        : port_(port), request_("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") {}
    ~PlainClient() {
        if (socket_ >= 0) close(socket_);
    }
    // True on a 200 answer.
    bool get() {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (socket_ < 0 && !connectNow()) return false;
            if (send(socket_, request_.data(), request_.size(), MSG_NOSIGNAL) == ssize_t(request_.size())) {
                int status = 0;
                if (readAnswer(status)) return status == 200;
            }
            close(socket_);  // closed by the server at its keep-alive bound: once more on a new one
            socket_ = -1;
        }
        return false;
    }

  private:
    bool connectNow() {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
        close(socket_);
        socket_ = -1;
        return false;
    }
    // Reads one answer (head, then Content-Length bytes); a "Connection: close" answer closes the socket.
    bool readAnswer(int& status) {
        buffer_.clear();
        size_t headEnd = std::string::npos;
        while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!receive()) return false;
        status = std::atoi(buffer_.c_str() + 9);
        const size_t length = buffer_.find("Content-Length: ");
        const size_t body = length < headEnd ? size_t(std::atol(buffer_.c_str() + length + 16)) : 0;
        while (buffer_.size() < headEnd + 4 + body)
            if (!receive()) return false;
        if (buffer_.find("Connection: close") < headEnd) {
            close(socket_);
            socket_ = -1;
        }
        return true;
    }
    bool receive() {
        char chunk[4096];
        const ssize_t got = recv(socket_, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        buffer_.append(chunk, size_t(got));
        return true;
    }

    int port_;
    std::string request_;
    std::string buffer_;
    int socket_ = -1;
};

struct Run {
    std::vector<double> latencies;
    long failures = 0;
    double seconds = 0;
};

// `clients` threads share one run's requests, each over its own keep-alive connection.
void runOnce(int port, const std::string& target, int clients, Run& run) {
    std::vector<std::vector<double>> perClient(static_cast<size_t>(clients));
    std::vector<long> failed(size_t(clients), 0);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            PlainClient client(port, target);
            for (int i = 0; i < kRequestsPerRun / clients; ++i) {
                const auto sent = std::chrono::steady_clock::now();
                if (!client.get()) ++failed[size_t(c)];
                perClient[size_t(c)].push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - sent)
                        .count());
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    run.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (int c = 0; c < clients; ++c) {
        run.latencies.insert(run.latencies.end(), perClient[size_t(c)].begin(), perClient[size_t(c)].end());
        run.failures += failed[size_t(c)];
    }
}

// Each iteration runs the floor, then the server, the same number of requests; the iteration's time is
// the server's.
void drive(benchmark::State& state, int port, const std::string& target) {
    const int clients = static_cast<int>(state.range(0));
    HelloServer floor;
    Run server, hello;
    for (auto _ : state) {
        runOnce(floor.port(), "/hello", clients, hello);
        const double before = server.seconds;
        runOnce(port, target, clients, server);
        state.SetIterationTime(server.seconds - before);
    }
    std::sort(server.latencies.begin(), server.latencies.end());
    auto percentile = [&](double p) {
        return server.latencies.empty() ? 0
                                        : server.latencies[size_t(p * double(server.latencies.size() - 1))];
    };
    const double rate = double(server.latencies.size()) / server.seconds;
    const double floorRate = double(hello.latencies.size()) / hello.seconds;
    state.counters["req/s"] = rate;
    state.counters["floor_req/s"] = floorRate;
    state.counters["x_floor"] = rate / floorRate;
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["failed"] = double(server.failures + hello.failures);
}

void BM_ServerTime(benchmark::State& state) {
    GameServer server;
    drive(state, server.port(), "/ntpjson/?1706724309");
}

// The clock with every request's line written to a rotating log file, as the server program does.
void BM_ServerTimeLogged(benchmark::State& state) {
    GameServer server(true);
    drive(state, server.port(), "/ntpjson/?1706724309");
}

void BM_ServerFeed(benchmark::State& state) {
    GameServer server;
    drive(state, server.port(), "/tessark/info.php?12");
}

void BM_ServerHealth(benchmark::State& state) {
    GameServer server;
    drive(state, server.port(), "/healthz");
}

}  // namespace

// 1, 8 and 64 clients, three runs each, timed by the wall clock of the runs.
void clientCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1)->Arg(8)->Arg(64)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ServerTime)->Apply(clientCounts);
BENCHMARK(BM_ServerTimeLogged)->Apply(clientCounts);
BENCHMARK(BM_ServerFeed)->Apply(clientCounts);
BENCHMARK(BM_ServerHealth)->Apply(clientCounts);
