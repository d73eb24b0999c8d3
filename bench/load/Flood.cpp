// A hostile flood on loopback, bounded, beside the honest requests it must not slow down: idle connections
// (never sending), slow ones (a request head a byte every 2 s), both reopened as the server ends them and
// spread over source addresses 127.0.1.x, and sign-ins at once (the password hash at its shipped cost);
// meanwhile one honest keep-alive client times the clock, the top list and a save. Also the rank: a
// leaderboard of N scores written straight into a database of the older schema (which a newer server
// migrates), then the player-centred answer timed. Reports medians, 99th percentiles, failures and the
// server's peak memory. Runs any tessark-server binary (today's main's too).
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "LoadTools.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Options : ServerOptions {
    int slow = 1000;
    int idle = 1000;
    int signIns = 64;
    int requests = 300;  // per honest route and phase
    int rankScores = 0;  // > 0: the rank measurement instead of the flood
};

// The server's peak resident memory so far, in MiB.
double peakMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

httplib::Client client(int port) {
    httplib::Client c("127.0.0.1", port);
    c.set_connection_timeout(10);
    c.set_read_timeout(10);
    c.set_write_timeout(10);
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);  // a body written after its head is not held back for an acknowledgement
    return c;
}

std::string tokenOf(const httplib::Result& result) {
    const size_t at = result ? result->body.find("\"token\":\"") : std::string::npos;
    return at == std::string::npos ? "" : result->body.substr(at + 9, 64);
}

std::string signIn(int port, const std::string& name, const std::string& password) {
    return tokenOf(client(port).Post("/v1/players/sign-in",
                                     "{\"name\":\"" + name + "\",\"password\":\"" + password + "\"}",
                                     "application/json"));
}

// A blocking connection to the server from the loopback address 127.0.`net`.(1 + n % 250); -1 when refused.
int connectFrom(int port, unsigned net, int n) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl((127u << 24) | (net << 8) | uint32_t(1 + n % 250));
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(uint16_t(port));
    remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(socket, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

// The status of a sign-in sent from 127.0.2.(1 + n % 250), as one player of many would: 0 when none came.
int signInFrom(int port, int n, const std::string& name, const std::string& password) {
    const int socket = connectFrom(port, 2, n);
    if (socket < 0) return 0;
    timeval timeout{30, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    const std::string body = "{\"name\":\"" + name + "\",\"password\":\"" + password + "\"}";
    const std::string request =
        "POST /v1/players/sign-in HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
        "Content-Type: application/json\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    int status = 0;
    char answer[512];
    if (send(socket, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
        const ssize_t got = recv(socket, answer, sizeof answer - 1, 0);
        if (got > 12) status = std::atoi(answer + 9);  // "HTTP/1.1 200"
    }
    close(socket);
    return status;
}

// Idle and slow connections held until `stop`, each reopened when the server ends it.
class Flood {
  public:
    Flood(int port, int idle, int slow) : port_(port) {
        for (int i = 0; i < idle + slow; ++i) sockets_.push_back({connectFrom(port, 1, i), i >= idle, 0});
        thread_ = std::thread([this] { run(); });
    }
    ~Flood() {
        stop_ = true;
        thread_.join();
        for (const Held& held : sockets_)
            if (held.socket >= 0) close(held.socket);
    }
    int reopened() const { return reopened_; }

  private:
    struct Held {
        int socket;
        bool slow;
        size_t sent;
    };
    void run() {
        static const std::string head = "GET /ntpjson/?1 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        auto nextByte = Clock::now();
        while (!stop_) {
            std::vector<pollfd> polls;
            for (const Held& held : sockets_) polls.push_back({held.socket, POLLIN | POLLRDHUP, 0});
            poll(polls.data(), polls.size(), 100);
            const bool sendNow = Clock::now() >= nextByte;
            if (sendNow) nextByte = Clock::now() + std::chrono::seconds(2);
            for (size_t i = 0; i < sockets_.size(); ++i) {
                Held& held = sockets_[i];
                char byte;
                const bool ended =
                    held.socket < 0 || (polls[i].revents & (POLLHUP | POLLRDHUP | POLLERR)) ||
                    ((polls[i].revents & POLLIN) && recv(held.socket, &byte, 1, MSG_DONTWAIT) <= 0);
                if (ended) {
                    if (held.socket >= 0) close(held.socket);
                    held = {connectFrom(port_, 1, int(i)), held.slow, 0};
                    ++reopened_;
                } else if (held.slow && sendNow) {
                    const char next = held.sent < head.size() ? head[held.sent] : 'x';
                    if (send(held.socket, &next, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) ++held.sent;
                }
            }
        }
    }
    int port_;
    std::vector<Held> sockets_;
    std::atomic<bool> stop_{false};
    std::atomic<int> reopened_{0};
    std::thread thread_;
};

struct Timings {
    std::vector<double> ms;
    int failed = 0;

    // One request: its time when it answered 200, a failure otherwise.
    template <typename Call>
    void time(Call&& call) {
        double took = 0;
        const httplib::Result result = timedCall(call, took);
        if (result && result->status == 200)
            ms.push_back(took);
        else
            ++failed;
    }
};

// Requests of each honest route on one keep-alive connection, in turn, 10 ms apart: at least `count` of
// each and for at least 20 s (so that the flood's deadlines pass meanwhile), for at most 60 s.
void honest(int port, const std::string& token, int count, Timings (&routes)[3]) {
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(60), enough = start + std::chrono::seconds(20);
    httplib::Client c = client(port);
    const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
    const std::string save = R"({"name":"save_data","data":")" + std::string(16384 / 3 * 4, 'A') + "\"}";
    for (int i = 0; (i < count || Clock::now() < enough) && Clock::now() < deadline; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        routes[0].time([&] { return c.Get("/ntpjson/?1"); });
        routes[1].time([&] { return c.Get("/v1/leaderboards/highscore/top?limit=10", auth); });
        routes[2].time([&] { return c.Post("/v1/saved-game", auth, save, "application/json"); });
    }
}

void report(const char* phase, Timings (&routes)[3]) {
    const char* names[] = {"time", "top", "save"};
    for (int route = 0; route < 3; ++route)
        std::printf("| %-34s | %-4s | %8.2f | %8.2f | %6d |\n", phase, names[route],
                    percentile(routes[route].ms, 0.5), percentile(routes[route].ms, 0.99),
                    routes[route].failed);
}

int flood(const Options& options, const Process& server) {
    const int port = server.port;
    const std::string token = signIn(port, "honest", "correct horse");
    if (token.empty()) {
        std::fprintf(stderr, "tessark-flood: the honest player could not sign in\n");
        return 1;
    }
    client(port).Post("/v1/leaderboards/highscore/scores", {{"Authorization", "Bearer " + token}},
                      R"({"score":1000})", "application/json");
    for (int i = 0; i < options.signIns; ++i)
        signInFrom(port, i, "signer" + std::to_string(i), "correct horse");

    std::printf("| phase | route | p50 ms | p99 ms | failed |\n|---|---|---|---|---|\n");
    Timings quiet[3];
    honest(port, token, options.requests, quiet);
    report("quiet", quiet);

    std::atomic<bool> signing{true};
    std::atomic<int> signedIn{0}, refused{0};
    std::vector<std::thread> signers;
    {
        Flood flood(port, options.idle, options.slow);
        std::this_thread::sleep_for(std::chrono::seconds(3));  // all held, the slow ones part-way
        for (int i = 0; i < options.signIns; ++i)
            signers.emplace_back([&, i] {
                while (signing)
                    (signInFrom(port, i, "signer" + std::to_string(i), "correct horse") == 200 ? signedIn
                                                                                               : refused)++;
            });
        Timings flooded[3];
        honest(port, token, options.requests, flooded);
        signing = false;
        for (std::thread& signer : signers) signer.join();
        char phase[96];
        std::snprintf(phase, sizeof phase, "%d slow + %d idle + %d sign-ins", options.slow, options.idle,
                      options.signIns);
        report(phase, flooded);
        std::printf(
            "\nflood connections reopened after the server ended them: %d; sign-ins %d done, %d refused\n",
            flood.reopened(), signedIn.load(), refused.load());
    }
    std::printf("server peak RSS: %.1f MiB\n", peakMiB(server.pid));
    return 0;
}

// A database of the older schema (2) holding `count` players with scores 0..count-1 in random order, one of
// them "ranked" (password "correct horse") in the middle.
bool seedScores(const Options& options, int count, std::string& error) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, "correct horse", 13, crypto_pwhash_OPSLIMIT_MIN,
                          crypto_pwhash_MEMLIMIT_MIN) != 0) {
        error = "cannot hash the password";
        return false;
    }
    const std::string n = std::to_string(count);
    // After the tables and the players: "ranked" in the middle, and every player's score.
    const std::string scores = "UPDATE players SET name = 'ranked' WHERE id = " + std::to_string(count / 2) +
                               ";"
                               "INSERT INTO scores SELECT 'highscore', id, (id * 7919) % " +
                               n + ", 0 FROM players;";
    const std::string sql =
        isSqlite(options.db)
            ? "PRAGMA journal_mode=WAL; BEGIN;"
              "CREATE TABLE server_info (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
              "CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, password_hash TEXT "
              "NOT "
              "NULL,"
              " created INTEGER NOT NULL);"
              "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, player_id INTEGER NOT NULL REFERENCES "
              "players(id),"
              " expires INTEGER NOT NULL);"
              "CREATE TABLE scores (leaderboard TEXT NOT NULL, player_id INTEGER NOT NULL REFERENCES "
              "players(id),"
              " score INTEGER NOT NULL, updated INTEGER NOT NULL, PRIMARY KEY (leaderboard, player_id));"
              "CREATE INDEX scores_by_rank ON scores (leaderboard, score DESC, updated);"
              "CREATE TABLE saved_games (player_id INTEGER PRIMARY KEY REFERENCES players(id), name TEXT NOT "
              "NULL,"
              " data BLOB NOT NULL, modified INTEGER NOT NULL);"
              "WITH RECURSIVE i(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM i WHERE n < " +
                  n + ") INSERT INTO players SELECT n, 'p' || n, '" + hash + "', 0 FROM i;" + scores +
                  "COMMIT; PRAGMA user_version=2;"
            : "BEGIN;"
              "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (2);"
              "CREATE TABLE server_info (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
              "CREATE TABLE players (id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, name TEXT NOT NULL "
              "UNIQUE,"
              " password_hash TEXT NOT NULL, created BIGINT NOT NULL);"
              "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, player_id BIGINT NOT NULL REFERENCES "
              "players(id),"
              " expires BIGINT NOT NULL);"
              "CREATE TABLE scores (leaderboard TEXT NOT NULL, player_id BIGINT NOT NULL REFERENCES "
              "players(id),"
              " score BIGINT NOT NULL, updated BIGINT NOT NULL, PRIMARY KEY (leaderboard, player_id));"
              "CREATE INDEX scores_by_rank ON scores (leaderboard, score DESC, updated);"
              "CREATE TABLE saved_games (player_id BIGINT PRIMARY KEY REFERENCES players(id), name TEXT NOT "
              "NULL,"
              " data BYTEA NOT NULL, modified BIGINT NOT NULL);"
              "INSERT INTO players (name, password_hash, created) SELECT 'p' || n, '" +
                  std::string(hash) + "', 0 FROM generate_series(1, " + n + ") n;" + scores +
                  "COMMIT; ANALYZE;";
    return runSql(
        options.db, sql, true, [](const std::vector<std::string>&) {}, error);
}

int rank(const Options& options, const Process& server) {
    const std::string token = signIn(server.port, "ranked", "correct horse");
    if (token.empty()) {
        std::fprintf(stderr, "tessark-flood: the ranked player could not sign in\n");
        return 1;
    }
    httplib::Client c = client(server.port);
    const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
    Timings around;
    for (int i = 0; i < std::max(20, options.requests / 10); ++i)
        around.time([&] { return c.Get("/v1/leaderboards/highscore/around-me?limit=10", auth); });
    std::printf("| %s | %d | %.2f | %.2f | %d |\n", isSqlite(options.db) ? "SQLite" : "PostgreSQL",
                options.rankScores, percentile(around.ms, 0.5), percentile(around.ms, 0.99), around.failed);
    return 0;
}

constexpr const char* kUsage =
    "usage: tessark-flood --server-binary PATH --db sqlite:PATH|postgresql://... [--server-flag F]...\n"
    "                     [--slow 0-5000 (1000)] [--idle 0-5000 (1000)] [--sign-ins 0-256 (64)]\n"
    "                     [--requests 1-10000 (300)]\n"
    "                     [--rank-scores 0-2000000 (the rank instead of the flood; an empty database)]\n"
    "Starts the server and times the clock, the top list and a save, quiet and under the flood (slow and\n"
    "idle connections, sign-ins at once), with the server's peak memory; or the player-centred rank.\n";

}  // namespace

int main(int argc, char** argv) {
    Options options;
    tessark::CommandLine line;
    line.option("--slow", tessark::wholeNumberInto(options.slow, 0, 5000, "--slow"))
        .option("--idle", tessark::wholeNumberInto(options.idle, 0, 5000, "--idle"))
        .option("--sign-ins", tessark::wholeNumberInto(options.signIns, 0, 256, "--sign-ins"))
        .option("--requests", tessark::wholeNumberInto(options.requests, 1, 10000, "--requests"))
        .option("--rank-scores", tessark::wholeNumberInto(options.rankScores, 0, 2000000, "--rank-scores"));
    if (const auto status = readLoadFlags(line, options, argc, argv, kUsage)) return *status;
    if (sodium_init() < 0) {
        std::fprintf(stderr, "tessark-flood: libsodium cannot start\n");
        return 1;
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    if (options.rankScores > 0 && !seedScores(options, options.rankScores, error)) {
        std::fprintf(stderr, "tessark-flood: cannot seed the database: %s\n", error.c_str());
        return 1;
    }
    const fs::path log = fs::temp_directory_path() / ("tessark-flood-" + std::to_string(getpid()) + ".log");
    const Process server =
        startServerProcess(options.serverBinary, options.db, options.serverFlags, log, 300);
    if (!server.port) {
        std::fprintf(stderr, "tessark-flood: the server did not start; see %s\n", log.c_str());
        stopServerProcess(server);
        return 1;
    }
    const int failed = options.rankScores > 0 ? rank(options, server) : flood(options, server);
    stopServerProcess(server);
    fs::remove(log);
    return failed;
}
