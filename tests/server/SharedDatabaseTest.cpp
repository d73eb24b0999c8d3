// Several servers over one PostgreSQL database: what one answers the others see, servers starting together
// migrate once, a newer schema is refused, a dropped connection is replaced and a database gone fails the
// health probe; the database password stays out of every error; the --db flag.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "network/LoopbackServer.h"
#include "server/PostgresStore.h"
#include "server/ServerOptions.h"
#include "server/StoreLocation.h"
#include "server/TestDatabase.h"

using namespace tessark::server;

namespace {

class SharedDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!database.unavailable().empty()) GTEST_SKIP() << database.unavailable();
    }
    std::unique_ptr<LoopbackServer> startServer() {
        return std::make_unique<LoopbackServer>(1706724309.5, [this](ServerConfig& config) {
            config.database = database.location();
            config.services.passwordCost = PasswordCost::minimum();
        });
    }
    static httplib::Result post(const LoopbackServer& server, const std::string& path,
                                const std::string& body, const std::string& token = "") {
        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(5);
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return client.Post(path, headers, body, "application/json");
    }
    static httplib::Result get(const LoopbackServer& server, const std::string& path,
                               const std::string& token) {
        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(5);
        return client.Get(path, {{"Authorization", "Bearer " + token}});
    }
    static std::string tokenOf(const httplib::Result& signIn) {
        const size_t at = signIn ? signIn->body.find("\"token\":\"") : std::string::npos;
        return at == std::string::npos ? "" : signIn->body.substr(at + 9, 64);
    }

    TestDatabase database{StoreKind::Postgres};
};

}  // namespace

TEST_F(SharedDatabaseTest, WhatOneServerStoresTheOtherAnswers) {
    auto first = startServer();
    auto second = startServer();
    ASSERT_TRUE(first->running() && second->running());
    const std::string ada =
        tokenOf(post(*first, "/v1/players/sign-in", R"({"name":"ada","password":"correct horse"})"));
    ASSERT_EQ(ada.size(), 64u);
    EXPECT_EQ(post(*second, "/v1/players/sign-in", R"({"name":"ada","password":"wrong horse"})")->status, 401)
        << "the account is the same on both";
    const std::string bob =
        tokenOf(post(*second, "/v1/players/sign-in", R"({"name":"bob","password":"correct horse"})"));
    EXPECT_EQ(get(*second, "/v1/players/me", ada)->status, 200) << "a session of one server opens the other";

    EXPECT_EQ(post(*first, "/v1/leaderboards/highscore/scores", R"({"score":700})", ada)->status, 200);
    EXPECT_EQ(post(*second, "/v1/leaderboards/highscore/scores", R"({"score":900})", bob)->status, 200);
    EXPECT_EQ(get(*first, "/v1/leaderboards/highscore/around-me?limit=1", ada)->body,
              R"([{"name":"ada","rank":2,"score":700}])");

    EXPECT_EQ(post(*first, "/v1/saved-game", R"({"name":"save_data","data":"AAECAw=="})", ada)->status, 200);
    const auto loaded = get(*second, "/v1/saved-game", ada);
    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded->body.find(R"("data":"AAECAw==")"), std::string::npos) << loaded->body;
    EXPECT_EQ(get(*second, "/v1/saved-game", bob)->status, 404);
}

TEST_F(SharedDatabaseTest, ServersStartingTogetherMigrateOnceAndANewerSchemaIsRefused) {
    std::vector<std::unique_ptr<LoopbackServer>> servers(3);
    std::vector<std::thread> starts;
    for (auto& server : servers) starts.emplace_back([&] { server = startServer(); });
    for (std::thread& start : starts) start.join();
    for (const auto& server : servers) EXPECT_TRUE(server->running());
    EXPECT_EQ(database.query("SELECT version FROM schema_version"),
              std::vector<std::string>{std::to_string(PostgresStore::currentSchemaVersion())});
    EXPECT_EQ(database.query("SELECT count(*) FROM server_info WHERE key = 'created'"),
              std::vector<std::string>{"1"});
    servers.clear();

    database.query("UPDATE schema_version SET version = 99");
    std::string error;
    ServerConfig config;
    config.port = 0;
    config.database = database.location();
    EXPECT_FALSE(Server::start(config, error));
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
}

TEST_F(SharedDatabaseTest, AConnectionTheDatabaseDroppedIsReplacedAndADatabaseGoneIsUnhealthy) {
    auto server = startServer();
    const std::string ada =
        tokenOf(post(*server, "/v1/players/sign-in", R"({"name":"ada","password":"correct horse"})"));
    ASSERT_EQ(ada.size(), 64u);
    database.query(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
        "AND pid <> pg_backend_pid()");
    EXPECT_EQ(get(*server, "/v1/players/me", ada)->status, 200);
    httplib::Client client("127.0.0.1", server->port());
    EXPECT_EQ(client.Get("/healthz")->status, 200);

    // A database that takes no connections: the probe says so, the routes refuse, nothing crashes; the
    // session is not called unknown, which would sign the player out, and opens again once it is back.
    database.refuseConnections();
    EXPECT_TRUE(stepUntil([&] { return client.Get("/healthz")->status == 503; })) << "within a second";
    EXPECT_EQ(post(*server, "/v1/leaderboards/highscore/scores", R"({"score":5})", ada)->status, 503)
        << "no session can be checked";
    database.allowConnections();
    EXPECT_EQ(get(*server, "/v1/players/me", ada)->status, 200);
}

TEST_F(SharedDatabaseTest, TheProbeIsNotReadyWhileTheDatabaseRefusesWrites) {
    auto server = startServer();
    ASSERT_TRUE(server->running());
    httplib::Client client("127.0.0.1", server->port());
    EXPECT_EQ(client.Get("/healthz")->status, 200);
    database.query("ALTER DATABASE " + database.location().substr(14, database.location().find('?') - 14) +
                   " SET default_transaction_read_only = on");
    database.refuseConnections();  // the pool's connections end; new ones are read-only
    database.allowConnections();
    EXPECT_TRUE(stepUntil([&] { return client.Get("/healthz")->status == 503; })) << "a read-only database";
}

TEST(StoreLocationTest, ThePasswordStaysOutOfErrorsAndLogs) {
    EXPECT_EQ(redactedStoreLocation("postgresql://game:s3cret@db.example:5432/tessark?sslmode=require"),
              "postgresql://game:***@db.example:5432/tessark?sslmode=require");
    EXPECT_EQ(redactedStoreLocation("postgres://db/tessark?user=game&password=s3cret&sslmode=require"),
              "postgres://db/tessark?user=game&password=***&sslmode=require");
    EXPECT_EQ(redactedStoreLocation("postgresql:///tessark?host=/run/pg"),
              "postgresql:///tessark?host=/run/pg");
    EXPECT_EQ(redactedStoreLocation("sqlite:/srv/t.sqlite"), "sqlite:/srv/t.sqlite");

    // Nothing listens on port 1 of loopback; a malformed URI is refused before any connection.
    for (const char* location : {"postgresql://game:s3cret@127.0.0.1:1/tessark?connect_timeout=2",
                                 "postgresql://game:s3cret%zz@127.0.0.1:1/tessark", "postgresql://[::1"}) {
        std::string error;
        ServerConfig config;
        config.port = 0;
        config.database = location;
        EXPECT_FALSE(Server::start(config, error)) << location;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
    }
}

TEST(StoreLocationTest, TheDbFlagTakesSqliteOrPostgresql) {
    std::string error;
    auto sqlite = parseServerOptions({"--db", "sqlite:/srv/tessark.sqlite"}, error);
    ASSERT_TRUE(sqlite) << error;
    EXPECT_EQ(sqlite->config.database, "sqlite:/srv/tessark.sqlite");
    EXPECT_TRUE(parseServerOptions({"--db", "postgresql://game@db/tessark"}, error));
    for (const char* bad : {"sqlite:", "mysql://db/t", "/srv/t.sqlite", "host=db dbname=t"}) {
        EXPECT_FALSE(parseServerOptions({"--db", bad}, error)) << bad;
        EXPECT_NE(error.find("--db"), std::string::npos);
    }
}
