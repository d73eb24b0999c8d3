// The daily board's proof: replaying a whole try's record against the day's deal (per try and per 100
// moves), and a proven submission over loopback beside a plain score submission on the same server.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "daily/DailyTry.h"
#include "server/DailyReplay.h"
#include "server/Server.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kSubmissions = 200;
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
        config.services.maxSignUpsPerHour = 1000000;  // every player of the bench signs up from loopback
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

// One submission per new player (a player's try counts once a day) to `path`, of the bodies in turn, the
// sign-in outside the timing.
void submitEach(benchmark::State& state, const ScoreServer& server, const std::string& path,
                const std::vector<std::string>& bodies) {
    httplib::Client client("127.0.0.1", server.port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // a small request goes out at once, not after a delayed acknowledgement
    int player = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string token = server.signIn(++player);
        state.ResumeTiming();
        const std::string& body = bodies[size_t(player) % bodies.size()];
        auto answer = client.Post(path, {{"Authorization", "Bearer " + token}}, body, "application/json");
        if (!answer || answer->status != 200) state.SkipWithError("a submission was not taken");
    }
}

void BM_SubmitProvenDailyTry(benchmark::State& state) {
    ScoreServer server;
    httplib::Client client("127.0.0.1", server.port());
    const auto answer = client.Get("/v1/daily");
    if (!answer) return state.SkipWithError("no deal");
    // Whole tries of this server's deal (its secret is its own), a game of its own for each player: a game
    // counts for the first player who sends it.
    const tessark::server::DailyDeal deal = dealOf(answer->body);
    std::set<std::string> games;
    std::vector<std::string> bodies;
    double moves = 0;
    for (size_t style = 0; bodies.size() < kSubmissions && style < 20 * kSubmissions; ++style) {
        const rules::GameRecord record = playDailyTry(deal, style);
        if (!games.insert(record.write()).second) continue;
        moves += double(record.inputs.size());
        bodies.push_back(picojson::value(picojson::object{{"day", picojson::value(deal.day)},
                                                          {"record", picojson::value(record.write())}})
                             .serialize());
    }
    if (bodies.size() < kSubmissions) return state.SkipWithError("too few different games");
    state.counters["mean_moves"] = moves / double(bodies.size());
    submitEach(state, server, "/v1/daily/scores", bodies);
}
BENCHMARK(BM_SubmitProvenDailyTry)->Unit(benchmark::kMicrosecond)->Iterations(kSubmissions);

void BM_SubmitPlainScore(benchmark::State& state) {
    ScoreServer server;
    submitEach(state, server, "/v1/leaderboards/highscore/scores", {R"({"score":52605})"});
}
BENCHMARK(BM_SubmitPlainScore)->Unit(benchmark::kMicrosecond)->Iterations(kSubmissions);

}  // namespace
