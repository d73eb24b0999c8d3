// The daily board's proof: replaying a whole try's record against the day's deal (per try and per 100
// moves), and a proven submission over loopback beside a plain score submission on the same server.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <functional>

#include "daily/DailyTry.h"
#include "server/DailyReplay.h"
#include "server/Server.h"

namespace fs = std::filesystem;

namespace {

const tessark::server::DailyDeal kDeal{"2027-01-05", 3735928559u, {{4, 30}, {0, 12}, {6, 55}}};

void BM_ProveDailyRecord(benchmark::State& state) {
    const rules::GameRecord record = playDailyTry(kDeal);
    const std::string text = record.write();
    for (auto _ : state) benchmark::DoNotOptimize(tessark::server::proveDailyRecord(text, kDeal));
    state.counters["moves"] = double(record.inputs.size());
    state.counters["us_per_100_moves"] = benchmark::Counter(
        double(state.iterations()) * double(record.inputs.size()) / 100.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_ProveDailyRecord)->Unit(benchmark::kMicrosecond);

// The game's server on a free loopback port over SQLite, silent, passwords at the library's minimum cost.
class ScoreServer {
  public:
    ScoreServer() {
        dir_ = fs::temp_directory_path() / "tessark-daily-bench";
        fs::remove_all(dir_);
        tessark::server::ServerConfig config;
        config.port = 0;
        config.dataDir = dir_.string();
        config.services.passwordCost = tessark::server::PasswordCost::minimum();
        std::string error;
        server_ = tessark::server::Server::start(config, error);
    }
    ~ScoreServer() {
        server_.reset();
        fs::remove_all(dir_);
    }
    int port() const { return server_ ? server_->port() : 0; }
    // A new player's session token.
    std::string signIn(int n) const {
        httplib::Client client("127.0.0.1", port());
        auto answer = client.Post("/v1/players/sign-in",
                                  R"({"name":"p)" + std::to_string(n) + R"(","password":"bench password"})",
                                  "application/json");
        const size_t at = answer ? answer->body.find("\"token\":\"") : std::string::npos;
        return at == std::string::npos ? "" : answer->body.substr(at + 9, 64);
    }

  private:
    fs::path dir_;
    std::unique_ptr<tessark::server::Server> server_;
};

// One submission per new player (a player's try counts once a day) of `body` to `path`, the sign-in outside
// the timing.
void submitEach(benchmark::State& state, const ScoreServer& server, const std::string& path,
                const std::string& body) {
    httplib::Client client("127.0.0.1", server.port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // a small request goes out at once, not after a delayed acknowledgement
    int player = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string token = server.signIn(++player);
        state.ResumeTiming();
        auto answer = client.Post(path, {{"Authorization", "Bearer " + token}}, body, "application/json");
        if (!answer || answer->status != 200) state.SkipWithError("a submission was not taken");
    }
}

void BM_SubmitProvenDailyTry(benchmark::State& state) {
    ScoreServer server;
    httplib::Client client("127.0.0.1", server.port());
    const auto answer = client.Get("/v1/daily");
    if (!answer) return state.SkipWithError("no deal");
    // A whole try of this server's deal (its secret is its own), sent by every player.
    const tessark::server::DailyDeal deal = dealOf(answer->body);
    const std::string record = playDailyTry(deal).write();
    const picojson::value body(
        picojson::object{{"day", picojson::value(deal.day)}, {"record", picojson::value(record)}});
    submitEach(state, server, "/v1/daily/scores", body.serialize());
}
BENCHMARK(BM_SubmitProvenDailyTry)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_SubmitPlainScore(benchmark::State& state) {
    ScoreServer server;
    submitEach(state, server, "/v1/leaderboards/highscore/scores", R"({"score":52605})");
}
BENCHMARK(BM_SubmitPlainScore)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
