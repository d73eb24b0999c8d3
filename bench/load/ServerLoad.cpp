// tessark-load: N simulated players against K tessark-server processes over one database, on loopback.
// Each player signs in, then for a number of rounds submits a score, asks its rank, saves a 16 KB game and
// loads it back, and asks the clock and the daily board's deal (two small answers, side by side). Prints
// requests per second and p50/p99 latency per endpoint, counts errors, and checks the ranks: each one
// answered under concurrent submits lies between the ranks the scores known before the request allow and the
// final count in the database; each final rank equals that count. Exits 1 on any error or disagreement.
#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "LoadTools.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kGameBytes = 16 * 1024;
const char* const kEndpoints[] = {"sign-in", "submit", "rank", "save", "load", "time", "daily"};
// The values index kEndpoints and the arrays in Results, so a new endpoint goes before
// EndpointCount, with its name at the same place in kEndpoints.
enum Endpoint { SignIn, Submit, Rank, Save, Load, Time, Daily, EndpointCount };

struct Options : ServerOptions {
    std::string label;
    int servers = 1;
    int players = 32;
    int rounds = 10;
    int seconds = 120;
};

Process startServer(const Options& options, const std::filesystem::path& log) {
    // Bare scores: the load of proven ones is a replay per submission on top (bench/ReplayBench.cpp).
    std::vector<std::string> flags = options.serverFlags;
    flags.push_back("--unproven-scores");
    return startServerProcess(options.serverBinary, options.db, flags, log, 10);
}

void stopServer(const Process& process) { stopServerProcess(process); }

// A rank answered under load, and the bounds it must keep.
struct RankAnswer {
    int player;
    int64_t own;    // the player's best when asked
    int64_t lower;  // 1 + players whose best above `own` was confirmed before the request
    int64_t rank;
};

// Shared by the player threads, which add to it under the mutex; main reads it without the lock,
// after joining them.
struct Results {
    std::mutex mutex;
    std::vector<double> latencies[EndpointCount];
    int errors[EndpointCount] = {};
    std::vector<RankAnswer> ranks;
    std::vector<std::string> errorSamples;

    void record(Endpoint endpoint, double ms, bool ok, const std::string& what) {
        {
            // The inner scope gives the lock back before fail takes it: std::mutex is not
            // recursive, so calling fail with it held would typically hang the thread.
            std::lock_guard lock(mutex);
            latencies[endpoint].push_back(ms);
        }
        if (!ok) fail(endpoint, what);
    }
    void fail(Endpoint endpoint, const std::string& what) {
        std::lock_guard lock(mutex);
        ++errors[endpoint];
        if (errorSamples.size() < 5) errorSamples.push_back(std::string(kEndpoints[endpoint]) + ": " + what);
    }
};

// Packs three bytes into 24 bits and writes them as four digits of 6 bits; bytes missing at the
// end count as 0 and show as '='. The single byte 0x4D gives the chunk 0x4D0000 and the digits 19
// and 16, hence "TQ==".
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t chunk = uint32_t(bytes[i]) << 16 |
                               uint32_t(i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8 |
                               uint32_t(i + 2 < bytes.size() ? bytes[i + 2] : 0);
        text += digits[chunk >> 18 & 63];
        text += digits[chunk >> 12 & 63];
        text += i + 1 < bytes.size() ? digits[chunk >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
    }
    return text;
}

// A JSON answer with its escaped slashes ("\/") plain.
std::string unescaped(std::string text) {
    for (size_t at = text.find("\\/"); at != std::string::npos; at = text.find("\\/", at)) text.erase(at, 1);
    return text;
}

// The number after "key": in a flat JSON answer; -1 when missing.
int64_t numberAfter(const std::string& body, const std::string& key) {
    const size_t at = body.find("\"" + key + "\":");
    // The 3 covers the two quotes and the colon around the key: for rank, 7 characters are
    // skipped. atoll stops at the first character after the number.
    return at == std::string::npos ? -1 : std::atoll(body.c_str() + at + key.size() + 3);
}

// One simulated player, driven by one thread from signIn through play; main uses it again after
// the join, for finalRank and best. The client, token and random numbers are its own, while bests_
// and results_ are shared with the other players and must outlive it.
class Player {
  public:
    Player(int index, const std::string& name, int port, std::vector<std::atomic<int64_t>>& bests,
           Results& results)
        : index_(index),
          name_(name),
          client_("127.0.0.1", port),
          bests_(bests),
          results_(results),
          random_(uint32_t(index) * 7919u + 1) {
        client_.set_keep_alive(true);
        client_.set_tcp_nodelay(true);
        client_.set_connection_timeout(10);
        // In seconds: a server that stalls for longer makes the request fail and count as an error
        // instead of holding the thread for good.
        client_.set_read_timeout(30);
        client_.set_write_timeout(30);
    }

    void play(int rounds, Clock::time_point deadline) {
        if (token_.empty()) return;
        // The deadline is looked at between rounds, so a round under way is finished and the run
        // can end somewhat after it.
        for (int round = 0; round < rounds && Clock::now() < deadline; ++round) {
            submit(int64_t(random_() % 1000));
            rank();
            saveAndLoad();
            timed(Time, [&] { return client_.Get("/ntpjson/?0"); });
            timed(Daily, [&] { return client_.Get("/v1/daily"); });
        }
    }
    // The rank the server answers now, -1 on failure.
    int64_t finalRank() {
        auto result = client_.Get("/v1/leaderboards/highscore/around-me?limit=1", headers());
        return result && result->status == 200 ? numberAfter(result->body, "rank") : -1;
    }
    int64_t best() const { return best_; }
    const std::string& name() const { return name_; }

  private:
    httplib::Headers headers() const { return {{"Authorization", "Bearer " + token_}}; }

    // The answer's body when it came with the wanted status; nothing (and an error counted) otherwise.
    template <typename Call>
    std::optional<std::string> timed(Endpoint endpoint, Call call, int wanted = 200) {
        double ms = 0;
        httplib::Result result = timedCall(call, ms);
        const bool ok = result && result->status == wanted;
        results_.record(
            endpoint, ms, ok,
            result ? std::to_string(result->status) + " " + result->body.substr(0, 80)
                   : httplib::to_string(result.error()) + " after " + std::to_string(int(ms)) + " ms");
        if (!ok) return std::nullopt;
        return result->body;
    }

  public:
    bool signIn() {
        const std::string body = "{\"name\":\"" + name_ + "\",\"password\":\"load-test-password\"}";
        auto result = timed(
            SignIn, [&] { return client_.Post("/v1/players/sign-in", body, "application/json"); }, 201);
        const size_t at = result ? result->find("\"token\":\"") : std::string::npos;
        // A 201 answer without a token ends here as well; token_ then stays empty, which makes
        // play return at once.
        if (at == std::string::npos) return false;
        token_ = result->substr(at + 9, 64);
        return true;
    }

  private:
    void submit(int64_t score) {
        auto result = timed(Submit, [&] {
            return client_.Post("/v1/leaderboards/highscore/scores", headers(),
                                "{\"score\":" + std::to_string(score) + "}", "application/json");
        });
        if (!result) return;
        // An answer without "best" gives -1 and leaves best_ as it was; a lower figure cannot pull
        // it down either.
        best_ = std::max(best_, numberAfter(*result, "best"));
        // Stored after the server's answer, so a score that another player counts in rank() is one
        // already confirmed. This player's thread is the one writer of this slot.
        bests_[size_t(index_)].store(best_);
    }

    // Takes the lower bound before sending: bests do not fall, so whoever is above best_ now is
    // still above it when the server answers. With best_ 500 and others at 900, 700 and 300, lower
    // is 3. Counted afterwards, it could include scores the answer was too early to reflect.
    void rank() {
        if (best_ < 0) return;
        int64_t lower = 1;
        for (size_t other = 0; other < bests_.size(); ++other)
            if (int(other) != index_ && bests_[other].load() > best_) ++lower;
        auto result = timed(
            Rank, [&] { return client_.Get("/v1/leaderboards/highscore/around-me?limit=1", headers()); });
        if (!result) return;
        std::lock_guard lock(results_.mutex);
        results_.ranks.push_back({index_, best_, lower, numberAfter(*result, "rank")});
    }

    void saveAndLoad() {
        std::vector<uint8_t> game(kGameBytes);
        for (uint8_t& byte : game) byte = uint8_t(random_());
        const std::string data = base64(game);
        const std::string body = "{\"name\":\"save_data\",\"data\":\"" + data + "\"}";
        // After a failed save the load is skipped, since it could bring back an earlier game and
        // count a second error for one cause.
        if (!timed(Save, [&] { return client_.Post("/v1/saved-game", headers(), body, "application/json"); }))
            return;
        auto loaded = timed(Load, [&] { return client_.Get("/v1/saved-game", headers()); });
        // Base64 uses '/', which a JSON writer may escape, so the answer is unescaped before the
        // comparison. A mismatch adds an error but no further latency.
        if (loaded && unescaped(*loaded).find("\"data\":\"" + data + "\"") == std::string::npos)
            results_.fail(Load, "the loaded game differs from the saved one");
    }

    int index_;
    std::string name_;
    httplib::Client client_;
    std::vector<std::atomic<int64_t>>& bests_;
    Results& results_;
    std::mt19937 random_;
    std::string token_;
    int64_t best_ = -1;
};

// Every (name, score) of the highscore leaderboard, read from the database itself.
bool databaseScores(const std::string& db, std::map<std::string, int64_t>& scores, std::string& error) {
    // Opened read-only. The column order must match row[0] and row[1]; players left from earlier
    // runs are included, so countedRank counts them too.
    return runSql(
        db,
        "SELECT p.name, s.score FROM scores s JOIN players p ON p.id = s.player_id WHERE s.leaderboard = "
        "'highscore'",
        false, [&](const std::vector<std::string>& row) { scores[row[0]] = std::atoll(row[1].c_str()); },
        error);
}

constexpr const char* kUsage =
    "usage: tessark-load --server-binary PATH --db sqlite:PATH|postgresql://... [--label TEXT]\n"
    "                    [--servers 1-8 (1)] [--players 1-500 (32)] [--rounds 1-1000 (10)]\n"
    "                    [--seconds 1-900 (120)] [--server-flag FLAG]...\n"
    "Starts the servers over one database and plays the simulated players against them; prints requests\n"
    "per second and p50/p99 per endpoint and exits 1 on any error or a rank that disagrees.\n";

}  // namespace

int main(int argc, char** argv) {
    Options options;
    tessark::CommandLine line;
    line.option("--label", textInto(options.label))
        .option("--servers", tessark::wholeNumberInto(options.servers, 1, 8, "--servers"))
        .option("--players", tessark::wholeNumberInto(options.players, 1, 500, "--players"))
        .option("--rounds", tessark::wholeNumberInto(options.rounds, 1, 1000, "--rounds"))
        .option("--seconds", tessark::wholeNumberInto(options.seconds, 1, 900, "--seconds"));
    if (const auto status = readLoadFlags(line, options, argc, argv, kUsage)) return *status;
    // Writing to a connection the server has closed raises SIGPIPE, which by default ends the
    // program; when ignored, the write fails and the request counts as an error.
    std::signal(SIGPIPE, SIG_IGN);
    const std::filesystem::path logs =
        std::filesystem::temp_directory_path() / ("tessark-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(logs);
    std::vector<Process> servers;
    for (int i = 0; i < options.servers; ++i) {
        servers.push_back(startServer(options, logs / ("server-" + std::to_string(i) + ".log")));
        // The list already holds this process, so if it still runs without having announced a
        // port, it is stopped along with the earlier ones.
        if (!servers.back().port) {
            std::fprintf(stderr, "tessark-load: server %d did not start; see %s\n", i, logs.c_str());
            for (const Process& process : servers) stopServer(process);
            return 1;
        }
    }

    Results results;
    // Sized once: atomics cannot be moved, and the players keep a reference to this vector.
    std::vector<std::atomic<int64_t>> bests(size_t(options.players));
    for (auto& best : bests) best = -1;
    const std::string run = std::to_string(getpid());
    std::vector<std::unique_ptr<Player>> players;
    // Players are dealt to the servers in turn: with 2 servers, players 0, 2 and 4 go to the first
    // and 1, 3 and 5 to the second. The list is complete before a thread starts, since the threads
    // refer to its elements.
    for (int i = 0; i < options.players; ++i)
        players.push_back(std::make_unique<Player>(i, "load" + run + "_" + std::to_string(i),
                                                   servers[size_t(i) % servers.size()].port, bests, results));
    // All sign in at once, then all play at once: the two rates apart (a sign-in is a slow hash by design).
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(options.seconds);
    Clock::time_point playing;
    // The last thread to arrive runs this function before the waiting ones are let go, so playing
    // is set once, ahead of the first round. Threads whose sign-in failed must arrive too, or the
    // others would wait for ever.
    std::barrier signedIn(options.players, [&]() noexcept { playing = Clock::now(); });
    std::vector<std::thread> threads;
    for (auto& player : players)
        threads.emplace_back([&] {
            player->signIn();
            signedIn.arrive_and_wait();
            player->play(options.rounds, deadline);
        });
    for (std::thread& thread : threads) thread.join();
    const double signInSeconds = std::chrono::duration<double>(playing - start).count();
    const double playSeconds = std::chrono::duration<double>(Clock::now() - playing).count();

    // The ranks against the final count in the database.
    std::map<std::string, int64_t> stored;
    std::string error;
    int disagreements = 0;
    // With the threads joined no submit of this run is under way, so the count is final; the
    // servers still run, because finalRank asks them below. A database that cannot be read counts
    // as a disagreement and so makes the exit status 1.
    if (!databaseScores(options.db, stored, error)) {
        std::fprintf(stderr, "tessark-load: cannot read the database: %s\n", error.c_str());
        ++disagreements;
    }
    // Tied scores share a rank: with 900, 700, 700 and 500 stored, 700 gives 2 and 500 gives 4.
    auto countedRank = [&](int64_t score) {
        return 1 + int64_t(std::count_if(stored.begin(), stored.end(),
                                         [&](auto& row) { return row.second > score; }));
    };
    for (const RankAnswer& answer : results.ranks) {
        // The upper bound rests on best scores not falling during the run: whoever was above own
        // at the time is still above it at the end. If in the example of rank() one more player
        // later reaches 600, ranks 3 and 4 both pass.
        if (answer.rank < answer.lower || answer.rank > countedRank(answer.own)) {
            // The count goes on past five, but five lines at most are printed, here and in the
            // final check together.
            if (++disagreements <= 5)
                std::fprintf(stderr, "rank %lld of %s (score %lld) outside [%lld, %lld]\n",
                             (long long)answer.rank, players[size_t(answer.player)]->name().c_str(),
                             (long long)answer.own, (long long)answer.lower,
                             (long long)countedRank(answer.own));
        }
    }
    int finalChecked = 0;
    for (auto& player : players) {
        if (player->best() < 0) continue;
        ++finalChecked;
        const auto row = stored.find(player->name());
        const int64_t answered = player->finalRank();
        // Three sources must agree: the row exists, it holds the best score the submit answers
        // gave, and the server's rank equals the count. No range is allowed here, as the submits
        // are over.
        if (row == stored.end() || row->second != player->best() || answered != countedRank(player->best())) {
            if (++disagreements <= 5)
                std::fprintf(stderr, "%s: final rank %lld, database count %lld\n", player->name().c_str(),
                             (long long)answered, (long long)countedRank(player->best()));
        }
    }
    for (const Process& process : servers) stopServer(process);

    size_t requests = 0;
    int errors = 0;
    for (int e = 0; e < EndpointCount; ++e) {
        if (e != SignIn) requests += results.latencies[e].size();
        errors += results.errors[e];
    }
    std::printf(
        "%s: %d server process(es), %d players, %d errors; %zu sign-ins in %.1f s = %.0f/s; then %zu "
        "game requests in %.1f s = %.0f requests/s\n",
        options.label.c_str(), options.servers, options.players, errors, results.latencies[SignIn].size(),
        signInSeconds, double(results.latencies[SignIn].size()) / signInSeconds, requests, playSeconds,
        double(requests) / playSeconds);
    std::printf("| %-8s | %8s | %8s | %8s | %6s |\n", "endpoint", "requests", "p50 ms", "p99 ms", "errors");
    // With the default 32 players and 10 rounds a game endpoint has up to 320 latencies: p50 is
    // then the sorted value at index 160 and p99 the one at 316 (0.99 * 320 = 316.8, cut off).
    for (int e = 0; e < EndpointCount; ++e)
        std::printf("| %-8s | %8zu | %8.2f | %8.2f | %6d |\n", kEndpoints[e], results.latencies[e].size(),
                    percentile(results.latencies[e], 0.5), percentile(results.latencies[e], 0.99),
                    results.errors[e]);
    std::printf(
        "ranks: %zu answered under concurrent submits, %d final ranks; %d disagree with the database count\n",
        results.ranks.size(), finalChecked, disagreements);
    for (const std::string& sample : results.errorSamples)
        std::fprintf(stderr, "error: %s\n", sample.c_str());
    std::error_code ignored;
    // The server logs stay in place after a failed run; an error while removing them is ignored
    // and leaves the exit status alone.
    if (errors == 0 && disagreements == 0) std::filesystem::remove_all(logs, ignored);
    return errors == 0 && disagreements == 0 ? 0 : 1;
}
