// What a shared server holds against hostile players, over each store: wrong passwords counted per client
// address and name in the database (shared by servers, kept across restarts), X-Forwarded-For believed
// only from a trusted proxy, names one account regardless of case, the configured leaderboards only, and
// bounds on accounts per address, sessions per player and expired rows.
#include <gtest/gtest.h>
#include <httplib.h>
#include <picojson.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "network/LoopbackServer.h"
#include "server/PlayerCredentials.h"
#include "server/TestDatabase.h"

using namespace tessark::server;
namespace fs = std::filesystem;

namespace {

class SharedServerLimitsTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        database = std::make_unique<TestDatabase>(GetParam());
        if (!database->unavailable().empty()) GTEST_SKIP() << database->unavailable();
        std::string pattern = (fs::temp_directory_path() / "tessark-limits-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        location = GetParam() == StoreKind::Postgres ? database->location()
                                                     : "sqlite:" + (dir / "shared.sqlite").string();
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir.empty()) fs::remove_all(dir, ignored);
    }

    // A server on the shared database, trusting loopback as its proxy unless told otherwise.
    std::unique_ptr<LoopbackServer> startServer(const std::function<void(ServerConfig&)>& adjust = {}) {
        auto server = std::make_unique<LoopbackServer>(1706724309.5, [&](ServerConfig& config) {
            config.database = location;
            config.services.passwordCost = PasswordCost::minimum();
            config.clock = [this] { return double(clock.load()); };
            config.services.trustedProxies = {"127.0.0.1"};
            if (adjust) adjust(config);
        });
        EXPECT_TRUE(server->running());
        return server;
    }
    static httplib::Result post(const LoopbackServer& server, const std::string& path,
                                const std::string& body, httplib::Headers headers = {}) {
        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(5);
        return client.Post(path, headers, body, "application/json");
    }
    // The status of a sign-in from `from` (as the proxy reports it), and the answer.
    std::pair<int, picojson::value> signIn(const LoopbackServer& server, const std::string& name,
                                           const std::string& password,
                                           const std::string& from = "10.0.0.1") {
        picojson::object body{{"name", picojson::value(name)}, {"password", picojson::value(password)}};
        auto result = post(server, "/v1/players/sign-in", picojson::value(body).serialize(),
                           {{"X-Forwarded-For", from}});
        picojson::value answer;
        if (result) picojson::parse(answer, result->body);
        return {result ? result->status : 0, answer};
    }
    static int status(const httplib::Result& result) { return result ? result->status : 0; }
    static httplib::Headers bearer(const picojson::value& signedIn) {
        return {{"Authorization", "Bearer " + signedIn.get("token").to_str()}};
    }
    static int me(const LoopbackServer& server, const picojson::value& signedIn) {
        httplib::Client client("127.0.0.1", server.port());
        return status(client.Get("/v1/players/me", bearer(signedIn)));
    }
    // One number from the database.
    int64_t count(const std::string& sql) {
        if (GetParam() == StoreKind::Postgres) {
            const auto rows = database->query(sql);
            return rows.size() == 1 ? std::stoll(rows[0]) : -1;
        }
        sqlite3* db = nullptr;
        int64_t value = -1;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_open((dir / "shared.sqlite").c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }

    std::unique_ptr<TestDatabase> database;
    fs::path dir;
    std::string location;
    std::atomic<int64_t> clock{1800000000};
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Stores, SharedServerLimitsTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeKindName);

TEST_P(SharedServerLimitsTest, WrongPasswordsCountPerAddressAndNameAcrossServersAndRestarts) {
    auto first = startServer();
    ASSERT_EQ(signIn(*first, "ada", "correct horse").first, 201);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(signIn(*first, "ada", "guess" + std::to_string(i) + "xx").first, 401);
    EXPECT_EQ(signIn(*first, "ada", "correct horse").first, 429) << "the guessing address waits";
    EXPECT_EQ(signIn(*first, "ADA", "correct horse").first, 429) << "in any case of the name";
    EXPECT_EQ(signIn(*first, "ada", "correct horse", "10.0.0.2").first, 200)
        << "the player from another address is not held back";

    auto second = startServer();
    EXPECT_EQ(signIn(*second, "ada", "correct horse").first, 429) << "a second server counts the same";
    second.reset();
    first.reset();
    auto restarted = startServer();
    EXPECT_EQ(signIn(*restarted, "ada", "correct horse").first, 429) << "a restart keeps the count";
    clock += 2;
    EXPECT_EQ(signIn(*restarted, "ada", "correct horse").first, 200);
    EXPECT_EQ(signIn(*restarted, "ada", "guess9xx").first, 401) << "a right password starts the count anew";
}

TEST_P(SharedServerLimitsTest, ForwardedAddressesAreBelievedOnlyFromATrustedProxy) {
    auto direct = startServer([](ServerConfig& config) { config.services.trustedProxies.clear(); });
    ASSERT_EQ(signIn(*direct, "ada", "correct horse").first, 201);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(
            signIn(*direct, "ada", "guess" + std::to_string(i) + "xx", "10.0.1." + std::to_string(i)).first,
            401);
    EXPECT_EQ(signIn(*direct, "ada", "correct horse", "10.0.2.1").first, 429)
        << "a forged X-Forwarded-For does not make a new address";
}

TEST_P(SharedServerLimitsTest, NamesAreOneAccountRegardlessOfCaseAndNeedALetterOrDigit) {
    auto server = startServer();
    ASSERT_EQ(signIn(*server, "Alice", "correct horse").first, 201);
    const auto [status, answer] = signIn(*server, "ALICE", "correct horse");
    EXPECT_EQ(status, 200) << "the same account";
    EXPECT_EQ(answer.get("name").to_str(), "Alice") << "shown as it was made";
    EXPECT_EQ(signIn(*server, "alice", "another horse").first, 401) << "not a second account";
    for (const char* name : {".", "..", "---", "_.-"})
        EXPECT_EQ(signIn(*server, name, "correct horse").first, 400) << name;
    EXPECT_EQ(signIn(*server, "a.b", "correct horse").first, 201);
}

TEST_P(SharedServerLimitsTest, SessionsAccountsAndLeaderboardsAreBounded) {
    auto server = startServer([](ServerConfig& config) {
        config.services.maxSessionsPerPlayer = 2;
        config.services.maxSignUpsPerHour = 3;
    });
    const picojson::value first = signIn(*server, "ada", "correct horse").second;
    const picojson::value second = signIn(*server, "ada", "correct horse").second;
    const picojson::value third = signIn(*server, "ada", "correct horse").second;
    EXPECT_EQ(me(*server, first), 401) << "the oldest session ended";
    EXPECT_EQ(me(*server, second), 200);
    EXPECT_EQ(status(post(*server, "/v1/players/sign-out-everywhere", "", bearer(third))), 204);
    EXPECT_EQ(me(*server, second), 401) << "signed out everywhere";
    EXPECT_EQ(me(*server, third), 401);

    EXPECT_EQ(signIn(*server, "bob", "correct horse").first, 201);
    EXPECT_EQ(signIn(*server, "cy", "correct horse").first, 201);
    EXPECT_EQ(signIn(*server, "dee", "correct horse").first, 429) << "three accounts an hour per address";
    EXPECT_EQ(signIn(*server, "dee", "correct horse", "10.0.0.9").first, 201);
    EXPECT_EQ(signIn(*server, "ada", "correct horse").first, 200) << "signing in to an account is no new one";

    const picojson::value ada = signIn(*server, "ada", "correct horse").second;
    EXPECT_EQ(status(post(*server, "/v1/leaderboards/highscore/scores", R"({"score":5})", bearer(ada))), 200);
    EXPECT_EQ(status(post(*server, "/v1/leaderboards/made_up/scores", R"({"score":5})", bearer(ada))), 404);
    httplib::Client client("127.0.0.1", server->port());
    EXPECT_EQ(status(client.Get("/v1/leaderboards/made_up/top", bearer(ada))), 404);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT leaderboard) FROM scores"), 1);

    clock += 366LL * 24 * 3600;
    EXPECT_EQ(signIn(*server, "ada", "correct horse").first, 200);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sessions"), 1) << "expired sessions are removed";
    EXPECT_EQ(count("SELECT COUNT(*) FROM sign_ups"), 0) << "and old counts";
}

TEST(NameFoldingMigrationTest,
     ClashingNamesKeepTheirAccountsTheOldestHoldsTheFoldedNameAndScoresKeepTheirRanks) {
    LoopbackServer probe;  // only for a fresh folder and a password hash of the library's minimum cost
    const fs::path file = probe.dataDir() / "old.sqlite";
    probe.stop();
    const std::optional<std::string> hash = hashPassword("correct horse", PasswordCost::minimum());
    const std::optional<std::string> other = hashPassword("other horse", PasswordCost::minimum());
    ASSERT_TRUE(hash && other);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // A database of the schema before names were folded, holding two names that differ only in case.
    const std::string schema =
        "CREATE TABLE server_info (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT "
        "NULL,"
        " created INTEGER NOT NULL);"
        "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, player_id INTEGER NOT NULL, expires INTEGER NOT "
        "NULL);"
        "CREATE TABLE scores (leaderboard TEXT NOT NULL, player_id INTEGER NOT NULL, score INTEGER NOT NULL,"
        " updated INTEGER NOT NULL, PRIMARY KEY (leaderboard, player_id));"
        "CREATE TABLE saved_games (player_id INTEGER PRIMARY KEY, name TEXT NOT NULL, data BLOB NOT NULL,"
        " modified INTEGER NOT NULL);"
        "INSERT INTO players VALUES (1, 'alice', '" +
        *hash + "', 1), (2, 'Alice', '" + *other +
        "', 2);"
        "INSERT INTO scores VALUES ('highscore', 1, 50, 1), ('highscore', 2, 70, 1); PRAGMA user_version=2;";
    ASSERT_EQ(sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    LoopbackServer server(1706724309.5, [&](ServerConfig& config) {
        config.database = "sqlite:" + file.string();
        config.services.passwordCost = PasswordCost::minimum();
    });
    ASSERT_TRUE(server.running());
    auto signIn = [&](const std::string& name, const std::string& password) {
        httplib::Client client("127.0.0.1", server.port());
        auto result =
            client.Post("/v1/players/sign-in",
                        "{\"name\":\"" + name + "\",\"password\":\"" + password + "\"}", "application/json");
        const size_t at = result ? result->body.find("\"name\"") : std::string::npos;
        return result ? std::to_string(result->status) + " " +
                            (at == std::string::npos ? "" : result->body.substr(at))
                      : "";
    };
    EXPECT_EQ(signIn("alice", "correct horse").substr(0, 3), "200");
    EXPECT_EQ(signIn("Alice", "other horse").substr(0, 3), "200")
        << "the younger account keeps its exact name";
    EXPECT_EQ(signIn("ALICE", "correct horse").substr(0, 19), "200 \"name\":\"alice\",")
        << "the oldest holds the folded name";
    EXPECT_EQ(signIn("aLiCe", "other horse").substr(0, 3), "401");

    // The ranks of the scores already stored.
    httplib::Client client("127.0.0.1", server.port());
    auto signedIn = client.Post("/v1/players/sign-in", R"({"name":"alice","password":"correct horse"})",
                                "application/json");
    ASSERT_TRUE(signedIn);
    picojson::value answer;
    picojson::parse(answer, signedIn->body);
    auto around = client.Get("/v1/leaderboards/highscore/around-me?limit=2",
                             {{"Authorization", "Bearer " + answer.get("token").to_str()}});
    ASSERT_TRUE(around);
    EXPECT_EQ(around->body, R"([{"name":"alice","rank":2,"score":50},{"name":"Alice","rank":1,"score":70}])");
}
