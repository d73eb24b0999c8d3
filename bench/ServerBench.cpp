// The game's server over loopback: its clock, feed and health endpoints (and the clock with the request
// log written to a file) under 1, 8 and 64 concurrent keep-alive clients, each run beside the floor: a bare
// HTTP server on the same library answering "hello" with the same workers, socket set-up and keep-alive.
// The client writes prepared requests on plain sockets from at most 6 epoll threads and reads each answer by
// its length, so that the client is not what is measured. Each run sends a fixed number of requests; reported
// are requests per second, the median and 99th-percentile latency of one request, and the ratio to the
// floor's rate.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "server/LogSink.h"
#include "server/Server.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRequestsPerRun = 64 * 200;  // divisible by 1, 8 and 64
constexpr int kWorkers = 64;
constexpr int kClientThreads = 6;

const char* const kFeed =
    R"({"tweets":["New heroes this week","Double diamonds on Sunday"],)"
    R"("popupimage":{"urlschemes":"tessark.blocks","androidurl":"market://details?id=com.tessark.blocks",)"
    R"("imageurl":"http://127.0.0.1/tessark/images/popup_3.png","version":3,"ignore_version":1.5},)"
    R"("lumoad":[{"imageurl1":"http://127.0.0.1/tessark/images/ad_a.png","urlschemes":"tessark.runner",)"
    R"("androidurl":"market://details?id=com.tessark.runner"}]})";

// The game's server on a free loopback port with a feed, silent.
class GameServer {
  public:
    // How the request log is written: not at all, through the program's buffered log file, or one
    // unbuffered write per line under a lock (as a log straight to standard error is written).
    enum class Log { None, Buffered, EachLine };
    explicit GameServer(Log logged = Log::None) {
        dir_ = fs::temp_directory_path() / "tessark-server-bench";
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "info.json") << kFeed;
        tessark::server::ServerConfig config;
        config.port = 0;
        config.dataDir = (dir_ / "data").string();
        config.feedFile = (dir_ / "info.json").string();
        config.threads = kWorkers;
        config.connections.perAddressWorking = kWorkers;  // every client is on loopback
        if (logged == Log::Buffered) {
            log_ = std::make_unique<tessark::server::LogSink>((dir_ / "requests.log").string(), 16 << 20, 3);
            config.log = [this](const std::string& line) { log_->write(line); };
        } else if (logged == Log::EachLine) {
            lines_ = std::fopen((dir_ / "requests.log").c_str(), "w");
            std::setvbuf(lines_, nullptr, _IONBF, 0);
            config.log = [this](const std::string& line) {
                std::lock_guard lock(linesMutex_);
                std::fprintf(lines_, "%s\n", line.c_str());
            };
        }
        std::string error;
        server_ = tessark::server::Server::start(config, error);
    }
    ~GameServer() {
        server_.reset();
        if (lines_) std::fclose(lines_);
        fs::remove_all(dir_);
    }
    int port() const { return server_ ? server_->port() : 0; }

  private:
    fs::path dir_;
    std::unique_ptr<tessark::server::LogSink> log_;
    std::FILE* lines_ = nullptr;
    std::mutex linesMutex_;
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

// One keep-alive connection, non-blocking: sends a prepared GET, reads the answer by its length, sends the
// next; reconnects when the server closes it at its keep-alive bound.
class Connection {
  public:
    Connection(int port, const std::string* request) : port_(port), request_(request) {}
    ~Connection() {
        if (socket_ >= 0) close(socket_);
    }
    int socket() const { return socket_; }
    // Opens the connection if needed and sends the request; false when that failed.
    bool start() {
        if (socket_ < 0 && !open()) return false;
        buffer_.clear();
        sent_ = std::chrono::steady_clock::now();
        return send(socket_, request_->data(), request_->size(), MSG_NOSIGNAL) == ssize_t(request_->size());
    }
    // Reads what arrived: 1 when the answer is complete (`ok` set), 0 when more is to come, -1 when the
    // connection ended before it.
    int readable(bool& ok, double& micros) {
        char chunk[4096];
        const ssize_t got = recv(socket_, chunk, sizeof chunk, MSG_DONTWAIT);  // epoll says again if more
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return -1;
        if (got > 0) buffer_.append(chunk, size_t(got));
        const size_t headEnd = buffer_.find("\r\n\r\n");
        if (headEnd == std::string::npos) return 0;
        const size_t length = buffer_.find("Content-Length: ");
        const size_t body = length < headEnd ? size_t(std::atol(buffer_.c_str() + length + 16)) : 0;
        if (buffer_.size() < headEnd + 4 + body) return 0;
        ok = std::atoi(buffer_.c_str() + 9) == 200;
        micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - sent_).count();
        if (buffer_.find("Connection: close") < headEnd) drop();
        return 1;
    }
    void drop() {
        if (socket_ >= 0) close(socket_);
        socket_ = -1;
    }

  private:
    bool open() {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
        drop();
        return false;
    }

    int port_;
    const std::string* request_;
    std::string buffer_;
    std::chrono::steady_clock::time_point sent_;
    int socket_ = -1;
};

struct Run {
    std::vector<double> latencies;
    long failures = 0;
    double seconds = 0;
};

// `clients` connections share one run's requests, driven by at most kClientThreads threads (one epoll set
// each), so that the client spends little of the machine the server needs.
void runOnce(int port, const std::string& target, int clients, Run& run) {
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const int threadCount = std::min(clients, kClientThreads);
    std::vector<Run> perThread(static_cast<size_t>(threadCount));
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            const int mine = clients / threadCount + (t < clients % threadCount ? 1 : 0);
            int left = kRequestsPerRun / clients * mine;  // answers still wanted
            int unsent = left;
            const int poller = epoll_create1(EPOLL_CLOEXEC);
            std::vector<std::unique_ptr<Connection>> connections;
            auto begin = [&](size_t index) {
                Connection& connection = *connections[index];
                while (unsent > 0) {
                    const int before = connection.socket();
                    if (connection.start()) {
                        if (connection.socket() != before) {
                            epoll_event event{EPOLLIN, {}};
                            event.data.u64 = index;
                            epoll_ctl(poller, EPOLL_CTL_ADD, connection.socket(), &event);
                        }
                        --unsent;
                        return;
                    }
                    connection.drop();
                    ++perThread[size_t(t)].failures;
                    --unsent;
                    --left;
                }
            };
            for (int c = 0; c < mine; ++c)
                connections.push_back(std::make_unique<Connection>(port, &request));
            for (size_t c = 0; c < connections.size(); ++c) begin(c);
            epoll_event events[64];
            while (left > 0) {
                const int count = epoll_wait(poller, events, 64, 5000);
                if (count <= 0) break;
                for (int e = 0; e < count; ++e) {
                    const size_t index = events[e].data.u64;
                    bool ok = false;
                    double micros = 0;
                    const int state = connections[index]->readable(ok, micros);
                    if (state == 0) continue;
                    if (state < 0) {
                        connections[index]->drop();  // the server's keep-alive bound: the request again
                        ++unsent;
                    } else {
                        --left;
                        if (ok)
                            perThread[size_t(t)].latencies.push_back(micros);
                        else
                            ++perThread[size_t(t)].failures;
                    }
                    begin(index);
                }
            }
            perThread[size_t(t)].failures += left;
            close(poller);
        });
    }
    for (std::thread& thread : threads) thread.join();
    run.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const Run& part : perThread) {
        run.latencies.insert(run.latencies.end(), part.latencies.begin(), part.latencies.end());
        run.failures += part.failures;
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
    GameServer server(GameServer::Log::Buffered);
    drive(state, server.port(), "/ntpjson/?1706724309");
}

// The same with one write per line, the way the log was written before it was buffered.
void BM_ServerTimeLoggedEachLine(benchmark::State& state) {
    GameServer server(GameServer::Log::EachLine);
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
BENCHMARK(BM_ServerTimeLoggedEachLine)->Apply(clientCounts);
BENCHMARK(BM_ServerFeed)->Apply(clientCounts);
BENCHMARK(BM_ServerHealth)->Apply(clientCounts);
