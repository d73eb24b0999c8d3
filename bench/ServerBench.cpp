// The game's server over loopback: its clock and feed endpoints under 1, 8 and 64 concurrent keep-alive
// clients, against the floor: a bare HTTP server on the same library answering "hello" with the same
// number of workers and the same socket set-up. Each run sends a fixed number of requests; reported are
// requests per second and the median and 99th-percentile latency of one request.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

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
    GameServer() {
        dir_ = fs::temp_directory_path() / "tessark-server-bench";
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "info.json") << kFeed;
        tessark::server::ServerConfig config;
        config.port = 0;
        config.dataDir = (dir_ / "data").string();
        config.feedFile = (dir_ / "info.json").string();
        config.threads = kWorkers;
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
    std::unique_ptr<tessark::server::Server> server_;
};

// The floor: the same library, one handler, no routing table, no log, no store.
class HelloServer {
  public:
    HelloServer() {
        http_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
        http_.set_tcp_nodelay(true);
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

// `clients` threads share the run's requests, each over its own keep-alive connection.
void drive(benchmark::State& state, int port, const std::string& target) {
    const int clients = static_cast<int>(state.range(0));
    std::vector<double> latencies;
    long failures = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> perClient(clients);
        std::vector<long> failed(clients, 0);
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                for (int i = 0; i < kRequestsPerRun / clients; ++i) {
                    const auto sent = std::chrono::steady_clock::now();
                    auto answer = client.Get(target.c_str());
                    if (!answer || answer->status != 200) ++failed[c];
                    perClient[c].push_back(
                        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - sent)
                            .count());
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        for (int c = 0; c < clients; ++c) {
            latencies.insert(latencies.end(), perClient[c].begin(), perClient[c].end());
            failures += failed[c];
        }
    }
    std::sort(latencies.begin(), latencies.end());
    auto percentile = [&](double p) {
        return latencies.empty() ? 0 : latencies[size_t(p * (latencies.size() - 1))];
    };
    state.counters["req/s"] = benchmark::Counter(double(latencies.size()), benchmark::Counter::kIsRate);
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["failed"] = double(failures);
}

void BM_ServerTime(benchmark::State& state) {
    GameServer server;
    drive(state, server.port(), "/ntpjson/?1706724309");
}

void BM_ServerFeed(benchmark::State& state) {
    GameServer server;
    drive(state, server.port(), "/tessark/info.php?12");
}

void BM_FloorHello(benchmark::State& state) {
    HelloServer server;
    drive(state, server.port(), "/hello");
}

}  // namespace

// 1, 8 and 64 clients, three runs each, timed by the wall clock of the runs.
void clientCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1)->Arg(8)->Arg(64)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ServerTime)->Apply(clientCounts);
BENCHMARK(BM_ServerFeed)->Apply(clientCounts);
BENCHMARK(BM_FloorHello)->Apply(clientCounts);
