// The game's server on loopback: the clock and feed endpoints, the feed pictures and their folder, bounds,
// not-found answers, the request log, the database and its schema, the clean stop and the flags.
#include <gtest/gtest.h>
#include <httplib.h>
#include <picojson.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "server/RequestLog.h"
#include "server/Server.h"
#include "server/ServerOptions.h"
#include "server/SqliteStore.h"

namespace fs = std::filesystem;
using tessark::server::Server;
using tessark::server::ServerConfig;

namespace {

// Runs a real server on a loopback port over a temporary folder and asks it over HTTP as a game
// would. A test takes its settings from config(), changes what it needs, passes them to start()
// and then reads answers through get(). Log lines reach the fixture through a callback on the
// server's threads, so they are kept under a mutex and read as a copy through log(). The option
// parser is tested at the end without a server.
class ServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessark-server-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The server goes first: its log callback uses logMutex and logLines, which are declared
        // after it and so would be destroyed before it. It also has its database in the folder
        // deleted next.
        server.reset();
        // With an error code, remove_all reports a failure here instead of throwing out of the
        // teardown.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    ServerConfig config() {
        ServerConfig settings;
        settings.host = "127.0.0.1";
        // Port 0 lets the system pick a free port; the real one is known only from server->port()
        // after the start.
        settings.port = 0;
        settings.dataDir = (dir / "data").string();
        // A stopped clock, so answers and log times can be compared exactly: 1706724309.5 is half
        // a second past 2024-01-31T18:05:09Z.
        settings.clock = [] { return 1706724309.5; };
        settings.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logLines.push_back(line);
        };
        return settings;
    }
    void start(ServerConfig settings) {
        std::string error;
        server = Server::start(std::move(settings), error);
        ASSERT_TRUE(server) << error;
    }
    httplib::Result get(const std::string& target) {
        httplib::Client client("127.0.0.1", server->port());
        client.set_connection_timeout(2);
        client.set_read_timeout(2);
        return client.Get(target.c_str());
    }
    // The log so far; a line is written just after its answer is sent, so wait (bounded) for `atLeast`.
    std::vector<std::string> log(size_t atLeast = 0) {
        // At most 200 waits of 10 ms, about two seconds. After that the lines so far are returned,
        // even if too few, so callers check the size themselves. With atLeast 0 the first pass
        // returns at once.
        for (int tries = 0; tries < 200; ++tries) {
            {
                // The lock ends with this block, before the sleep, so the server's threads can add
                // lines in the meantime.
                std::lock_guard<std::mutex> lock(logMutex);
                if (logLines.size() >= atLeast) return logLines;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::lock_guard<std::mutex> lock(logMutex);
        return logLines;
    }
    void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path dir;
    std::unique_ptr<Server> server;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

TEST_F(ServerTest, TimeAnswersTheServerClockAsANumberWithFraction) {
    start(config());
    auto answer = get("/ntpjson/?1706724200");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json; charset=utf-8");
    picojson::value json;
    ASSERT_EQ(picojson::parse(json, answer->body), "");
    // The time must be a JSON number; a quoted string would fail here.
    ASSERT_TRUE(json.get("st").is<double>());
    EXPECT_DOUBLE_EQ(json.get("st").get<double>(), 1706724309.5);
    EXPECT_EQ(server->baseUrl(), "http://127.0.0.1:" + std::to_string(server->port()));
}

TEST_F(ServerTest, FeedIsTheGivenFileReadAgainWhenItChangesAndEmptyWhenUnusable) {
    const fs::path feed = dir / "feed" / "info.json";
    ServerConfig settings = config();
    settings.feedFile = feed.string();
    start(settings);

    EXPECT_EQ(get("/tessark/info.php?3")->body, "{}");  // missing file
    // The file first appears while the server is running, and the next request must already show
    // it.
    write(feed, R"({"tweets":["hello"]})");
    EXPECT_EQ(get("/tessark/info.php?4")->body, R"({"tweets":["hello"]})");
    write(feed, "<html>oops</html>");
    // Two writes in quick succession can get the same file time. Moving it two seconds ahead makes
    // the change visible to a check of the modification time.
    fs::last_write_time(feed, fs::last_write_time(feed) + std::chrono::seconds(2));
    auto damaged = get("/tessark/info.php?5");
    EXPECT_EQ(damaged->status, 200);
    EXPECT_EQ(damaged->body, "{}");
    // log() does not wait here, so the complaint about the feed must be logged before the answer
    // is sent, unlike the request lines.
    const auto lines = log();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("is not a JSON object") != std::string::npos;
    }));
    write(feed, R"({"version":1e999})");  // beyond double's range: the reader throws on it
    // Writing set the file time back to now, while the previous version was stamped two seconds
    // ahead. Four seconds puts this one later than both.
    fs::last_write_time(feed, fs::last_write_time(feed) + std::chrono::seconds(4));
    auto outOfRange = get("/tessark/info.php?6");
    EXPECT_EQ(outOfRange->status, 200);
    EXPECT_EQ(outOfRange->body, "{}");
}

TEST_F(ServerTest, NoFeedGivenAnswersAnEmptyObject) {
    start(config());
    auto answer = get("/tessark/info.php?1");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "{}");
}

TEST_F(ServerTest, FeedPicturesComeOnlyByPlainNameFromTheirFolder) {
    const fs::path feed = dir / "feed" / "info.json";
    write(feed, "{}");
    // Pictures are served from the images folder beside the feed file.
    write(dir / "feed" / "images" / "ad_a.png", "PNGDATA");
    write(dir / "feed" / "images" / "notes.txt", "text");
    // This file and the one in the data folder have a picture's extension, so only their place can
    // be the reason to refuse them.
    write(dir / "feed" / "secret.png", "SECRET");
    write(dir / "data" / "x.png", "DATA");
    // The link has a plain picture name inside the right folder, but its target lies outside; the
    // name alone must not be enough.
    fs::create_symlink("/etc/passwd", dir / "feed" / "images" / "passwd.png");
    fs::create_symlink("../secret.png", dir / "feed" / "images" / "out.png");
    // A folder with a picture's name must be not found, the same as a missing file.
    fs::create_directory(dir / "feed" / "images" / "folder.png");
    ServerConfig settings = config();
    settings.feedFile = feed.string();
    start(settings);

    // One picture that is served shows that the folder is in use, so the refusals below are not
    // just a missing feed.
    auto picture = get("/tessark/images/ad_a.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->body, "PNGDATA");
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    // In a path, %2F stands for a slash and %2e for a dot, so several of these become a way up to
    // the parent folder once decoded.
    for (const char* target :
         {"/tessark/images/notes.txt", "/tessark/images/missing.png", "/tessark/images/..%2Fsecret.png",
          "/tessark/images/%2e%2e%2fsecret.png", "/tessark/images/../secret.png",
          "/tessark/images/.hidden.png", "/tessark/images/..%2F..%2Fdata%2Fx.png", "/tessark/images/",
          "/tessark/images/passwd.png", "/tessark/images/out.png", "/tessark/images/folder.png"}) {
        auto answer = get(target);
        ASSERT_TRUE(answer) << target;
        EXPECT_EQ(answer->status, 404) << target;
        // The body is checked as well as the status, since a 404 could still carry the file's
        // text.
        EXPECT_EQ(answer->body.find("SECRET"), std::string::npos) << target;
        EXPECT_EQ(answer->body.find("root:"), std::string::npos) << target;
    }
}

TEST_F(ServerTest, UnknownPathsAndOversizedRequestsAreRefused) {
    start(config());
    auto unknown = get("/tessark/nothing.php");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(unknown->body, R"({"error":"not found"})");
    // Without its final slash the clock's path is a different one and is not found.
    EXPECT_EQ(get("/ntpjson")->status, 404);

    EXPECT_EQ(get("/ntpjson/?" + std::string(3000, '1'))->status, 414);

    httplib::Client client("127.0.0.1", server->port());
    // 2 << 20 is 2097152 bytes, a body of 2 MiB.
    auto big = client.Post("/ntpjson/", std::string(2 << 20, 'x'), "application/octet-stream");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
}

TEST_F(ServerTest, LogsOneSafeLinePerRequest) {
    start(config());
    ASSERT_TRUE(get("/ntpjson/?1706724200"));
    ASSERT_TRUE(get("/nowhere"));
    // Each line is written just after its answer, on the worker that served it: in any order.
    const auto lines = log(2);
    // An assertion, because the messages below index both lines.
    ASSERT_EQ(lines.size(), 2u);
    auto logged = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    // The space after the status makes it match as a whole field, with more of the line to follow.
    EXPECT_TRUE(logged("127.0.0.1 GET /ntpjson/?1706724200 200 ")) << lines[0] << "\n" << lines[1];
    EXPECT_TRUE(logged("127.0.0.1 GET /nowhere 404 ")) << lines[0] << "\n" << lines[1];

    httplib::Request forged;
    forged.method = "GET";
    // The target holds a line break followed by text shaped like a log line of its own. The 300
    // letters at the end would alone exceed the length allowed below, so the target must be
    // shortened as well as kept on one line. The request is built by hand and given straight to
    // the formatter.
    forged.target = "/x\n2026-01-01T00:00:00Z 10.0.0.1 GET /admin 200 0" + std::string(300, 'y');
    forged.remote_addr = "127.0.0.1";
    httplib::Response answer;
    answer.status = 404;
    const std::string line = tessark::server::requestLogLine(forged, answer, 1706724309);
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_LT(line.size(), 300u) << line;
}

TEST_F(ServerTest, TheRequestLogTellsTheTimeByTheServersClock) {
    start(config());
    ASSERT_TRUE(get("/nowhere"));
    const auto lines = log(1);
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 matches only at the start of the line. The clock's half second is
    // dropped from the time.
    EXPECT_EQ(lines[0].rfind("2024-01-31T18:05:09Z 127.0.0.1 GET /nowhere 404 ", 0), 0u) << lines[0];
}

TEST_F(ServerTest, DatabaseIsPlainWalAndKeepsItsSchemaAcrossRestarts) {
    start(config());
    EXPECT_EQ(get("/healthz")->body,
              "{\"ok\":true,\"schema\":" +
                  std::to_string(tessark::server::SqliteStore::currentSchemaVersion()) + "}");
    // The server is stopped before its database file is opened directly.
    server.reset();

    const fs::path file = dir / "data" / tessark::server::SqliteStore::FILE_NAME;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // SQLite stores WAL mode in the database file, so a new connection sees what the server chose.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode;", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    // sqlite3_close refuses to close a connection that still has an unfinalized statement.
    sqlite3_finalize(statement);

    start(config());  // the second start finds the schema in place
    server.reset();
    // user_version is a number SQLite keeps in the file for the application. At 99 the start must
    // fail and call the database newer, not go on with a schema it does not know.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=99;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    std::string error;
    EXPECT_FALSE(Server::start(config(), error));
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
}

TEST_F(ServerTest, ASqliteLocationNamesTheDatabaseFile) {
    ServerConfig settings = config();
    // Nothing here creates the folder named elsewhere; the server has to make it.
    settings.database = "sqlite:" + (dir / "elsewhere" / "own.sqlite").string();
    start(settings);
    EXPECT_EQ(get("/healthz")->status, 200);
    EXPECT_TRUE(fs::exists(dir / "elsewhere" / "own.sqlite"));
    // A named location replaces the default file, so none may appear in the data folder.
    EXPECT_FALSE(fs::exists(dir / "data" / tessark::server::SqliteStore::FILE_NAME));
}

TEST_F(ServerTest, ADamagedDatabaseOrABusyPortIsAClearErrorAtStart) {
    // 4096 letters are not a SQLite header, so the file exists but cannot be opened as a database.
    write(dir / "data" / tessark::server::SqliteStore::FILE_NAME, std::string(4096, 'x'));
    std::string error;
    EXPECT_FALSE(Server::start(config(), error));
    EXPECT_NE(error.find(tessark::server::SqliteStore::FILE_NAME), std::string::npos) << error;

    // Without the damaged file the next start can create a new database, leaving the port as the
    // only thing tested below.
    fs::remove(dir / "data" / tessark::server::SqliteStore::FILE_NAME);
    start(config());
    ServerConfig second = config();
    // Takes the port the first server really got; the 0 from config() would give the second a free
    // one. Both also share a data folder, so the error text is checked to show that the port was
    // the cause.
    second.port = server->port();
    EXPECT_FALSE(Server::start(second, error));
    EXPECT_NE(error.find("cannot listen"), std::string::npos) << error;
}

TEST_F(ServerTest, StopsCleanlyAndRefusesAfterwards) {
    start(config());
    // Kept before the stop, for the client that tries the same port afterwards.
    const int port = server->port();
    ASSERT_TRUE(get("/ntpjson/?1"));
    server->stop();
    // Stopping twice must do no harm, and the teardown destroys the stopped server after that.
    server->stop();
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(1);
    EXPECT_FALSE(client.Get("/ntpjson/?1"));
}

TEST(ServerOptionsTest, FlagsAndListenAddresses) {
    std::string error;
    auto defaults = tessark::server::parseServerOptions({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->config.host, "127.0.0.1");
    EXPECT_EQ(defaults->config.port, 8480);

    auto given = tessark::server::parseServerOptions(
        {"--listen", "[::1]:0", "--data", "/srv/t", "--feed", "/srv/feed.json"}, error);
    ASSERT_TRUE(given) << error;
    // The brackets only keep the address's colons apart from the one before the port, and are not
    // part of the host.
    EXPECT_EQ(given->config.host, "::1");
    EXPECT_EQ(given->config.port, 0);
    EXPECT_EQ(given->config.dataDir, "/srv/t");
    EXPECT_EQ(given->config.feedFile, "/srv/feed.json");
    EXPECT_TRUE(tessark::server::parseServerOptions({"--help"}, error)->help);

    auto shared =
        tessark::server::parseServerOptions({"--trusted-proxy", "127.0.0.1", "--trusted-proxy", "::1",
                                             "--log", "/var/log/t.log", "--sign-ups-per-hour", "50"},
                                            error);
    ASSERT_TRUE(shared) << error;
    // A repeated flag adds to the list in the order given instead of replacing the earlier value.
    EXPECT_EQ(shared->config.services.trustedProxies, (std::vector<std::string>{"127.0.0.1", "::1"}));
    EXPECT_EQ(shared->logFile, "/var/log/t.log");
    EXPECT_EQ(shared->config.services.maxSignUpsPerHour, 50);

    // The listen values fail in different ways: no value, no host and port pair, an IPv6 address
    // without brackets, a port above 65535, a negative port and an empty host. The rest are an
    // unknown flag, an empty folder, a proxy given by name instead of by address, and a negative
    // count.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--listen"},
                                               {"--listen", "8480"},
                                               {"--listen", "::1:80"},
                                               {"--listen", "host:99999"},
                                               {"--listen", "host:-1"},
                                               {"--listen", ":80"},
                                               {"--port", "1"},
                                               {"--data", ""},
                                               {"--trusted-proxy", "proxy.example"},
                                               {"--sign-ups-per-hour", "-1"}}) {
        EXPECT_FALSE(tessark::server::parseServerOptions(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
