// The daily board on real servers on loopback, over each store: one deal per day for every server of a
// database (its secret made at the first start and kept), a new deal the next day, only proven scores
// ranked, each game for the first player who sends it, yesterday's table kept and its best record shown
// once the day is over, and the page, also as headless Chromium shows it on a phone's screen (a screenshot
// in TESSARK_TEST_OUTPUT/daily).
#include <gtest/gtest.h>
#include <httplib.h>
#include <picojson.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "daily/DailyStandIn.h"
#include "daily/DailyTry.h"
#include "network/LoopbackServer.h"
#include "server/DailyRoutes.h"
#include "server/TestDatabase.h"

using namespace tessark::server;

namespace {

// 2027-01-04 22:00:00 UTC.
constexpr double kEvening = 1799100000;

// Starts one or more real servers on one database and talks to them over HTTP, once for each kind
// of store. A test takes the day's deal, signs players in, submits records and reads the tables
// back, and moves time by setting clock, which each server asks for the current time. By default a
// record is just "seed:score", so a test can pick its scores freely; tests about real games start
// their servers with the shipped proof instead. The servers must be gone before the database they
// use is removed.
class DailyBoardServerTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        database = std::make_unique<TestDatabase>(GetParam());
        if (!database->unavailable().empty()) GTEST_SKIP() << database->unavailable();
        location = database->location();
        // An empty location means the database helper supplies no shared server to connect to, so
        // a SQLite file in a fresh folder is used, which several servers can open together.
        if (location.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "tessark-daily-XXXXXX").string();
            // mkdtemp replaces the X's in place, so pattern holds the real folder name only after
            // this call.
            ASSERT_TRUE(mkdtemp(pattern.data()));
            sqliteDir = pattern;
            location = "sqlite:" + (sqliteDir / "shared.sqlite").string();
        }
    }
    void TearDown() override {
        // Stopped first, so that no server still has the SQLite file open when its folder is
        // deleted. The folder name is empty when the test was skipped or runs on the other store,
        // and then nothing is removed.
        servers.clear();
        std::error_code ignored;
        if (!sqliteDir.empty()) std::filesystem::remove_all(sqliteDir, ignored);
    }

    // A server on the shared database, on the test's clock; `prove` false keeps the shipped proof (the
    // replay).
    LoopbackServer& startServer(bool prove = true) {
        // Held by pointer, so references handed out earlier stay valid when a later start makes
        // the vector grow.
        servers.push_back(std::make_unique<LoopbackServer>(0, [this, prove](ServerConfig& config) {
            config.database = location;
            // Read afresh at each call, so setting clock moves a running server to another hour or
            // day.
            config.clock = [this] { return clock.load(); };
            // The cheapest password hashing, as the tests sign in many players.
            config.services.passwordCost = PasswordCost::minimum();
            if (prove) config.proveDaily = seedAndScore;
        }));
        EXPECT_TRUE(servers.back()->running());
        return *servers.back();
    }
    static httplib::Client client(const LoopbackServer& server) {
        httplib::Client c("127.0.0.1", server.port());
        c.set_read_timeout(5);
        return c;
    }
    static picojson::value json(const httplib::Result& result) {
        picojson::value value;
        // With no answer the value stays null, which the callers' checks for an object catch.
        if (result) picojson::parse(value, result->body);
        return value;
    }
    static picojson::value deal(const LoopbackServer& server) {
        return json(client(server).Get("/v1/daily"));
    }
    static std::string signIn(const LoopbackServer& server, const std::string& name) {
        // The name goes into the JSON text as it is, so test names must not hold quotes or
        // backslashes. A new name needs no earlier registration; an empty result means no token
        // was given.
        const picojson::value answer = json(client(server).Post(
            "/v1/players/sign-in", R"({"name":")" + name + R"(","password":"correct horse"})",
            "application/json"));
        return answer.contains("token") ? answer.get("token").to_str() : "";
    }
    // The status of a submission and its answer.
    static std::pair<int, picojson::value> submit(const LoopbackServer& server, const std::string& token,
                                                  const std::string& day, const std::string& record) {
        const picojson::object body{{"day", picojson::value(day)}, {"record", picojson::value(record)}};
        auto result = client(server).Post("/v1/daily/scores", {{"Authorization", "Bearer " + token}},
                                          picojson::value(body).serialize(), "application/json");
        // Status 0 stands for no answer at all, so it cannot be mistaken for a refusal by the
        // server.
        return {result ? result->status : 0, json(result)};
    }
    static std::string board(const LoopbackServer& server, const std::string& day) {
        auto result = client(server).Get("/v1/daily/" + day + "/top");
        // Status and body are joined, so one comparison checks both, as in "200 []" for an open
        // day without scores.
        return result ? std::to_string(result->status) + " " + result->body : "no answer";
    }
    static std::string seedOf(const picojson::value& deal) { return deal.get("seed").to_str(); }
    // Runs SQL on the shared database.
    void sql(const std::string& statement) {
        // A store with its own location is reached through the helper; otherwise the shared SQLite
        // file is opened directly, beside whatever servers use it.
        if (!database->location().empty()) return (void)database->query(statement);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((sqliteDir / "shared.sqlite").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << statement;
        sqlite3_close(db);
    }

    std::unique_ptr<TestDatabase> database;
    std::string location;
    std::filesystem::path sqliteDir;
    std::vector<std::unique_ptr<LoopbackServer>> servers;
    // Atomic because the test sets it while server threads read it. It is destroyed before
    // servers, being declared after it, so TearDown has to clear the servers first.
    std::atomic<double> clock{kEvening};
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Stores, DailyBoardServerTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeKindName);

TEST_P(DailyBoardServerTest, ServersOfOneDatabaseDealTheSameBoardAndTheNextDayANewOne) {
    LoopbackServer& first = startServer();
    LoopbackServer& second = startServer();
    const picojson::value today = deal(first);
    ASSERT_TRUE(today.is<picojson::object>());
    EXPECT_EQ(today.get("day").to_str(), "2027-01-04");
    EXPECT_EQ(today.get("previous").to_str(), "2027-01-03");
    // From 22:00 to midnight UTC is two hours, 2 * 3600 = 7200 seconds.
    EXPECT_EQ(today.get("secondsLeft").get<double>(), 7200);
    // The whole answers are compared, so day, seed, team and time left must all agree between the
    // two servers.
    EXPECT_EQ(today.serialize(), deal(second).serialize()) << "the secret is the database's";
    const picojson::array& team = today.get("team").get<picojson::array>();
    ASSERT_EQ(team.size(), 3u);
    for (const picojson::value& member : team) {
        EXPECT_GE(member.get("level").get<double>(), kDailyMinLevel);
        EXPECT_LE(member.get("level").get<double>(), kDailyMaxLevel);
    }

    // Both servers stop here and first and second dangle from now on; only the database can carry
    // the secret over to the next one.
    servers.clear();
    LoopbackServer& restarted = startServer();
    EXPECT_EQ(deal(restarted).serialize(), today.serialize()) << "the secret outlives the server";

    // Exactly 00:00 already belongs to the new day: the time left is a full 86400 seconds, not 0.
    clock = kEvening + 7200;  // midnight
    const picojson::value tomorrow = deal(restarted);
    EXPECT_EQ(tomorrow.get("day").to_str(), "2027-01-05");
    EXPECT_EQ(tomorrow.get("secondsLeft").get<double>(), 86400);
    EXPECT_NE(seedOf(tomorrow), seedOf(today));

    // Another database has its own secret, so its own boards.
    TestDatabase other(GetParam());
    const std::string own = location;
    location =
        other.location().empty() ? "sqlite:" + (sqliteDir / "other.sqlite").string() : other.location();
    // Back to the first evening, so that both seeds are for the same date and only the secret can
    // make them differ.
    clock = kEvening;
    EXPECT_NE(seedOf(deal(startServer())), seedOf(today));
    // The server on the other database must stop before that database goes out of scope at the end
    // of the test.
    servers.pop_back();
    location = own;
}

TEST_P(DailyBoardServerTest, OnlyProvenScoresOfTheOpenDayAreRanked) {
    LoopbackServer& first = startServer();
    LoopbackServer& second = startServer();
    const std::string seed = seedOf(deal(first));
    const std::string ada = signIn(first, "ada"), bob = signIn(second, "bob"), eve = signIn(first, "eve");
    ASSERT_FALSE(ada.empty() || bob.empty() || eve.empty());

    auto [status, answer] = submit(first, ada, "2027-01-04", seed + ":700");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(answer.get("score").get<double>(), 700);
    EXPECT_EQ(answer.get("rank").get<double>(), 1);
    // Sent through the second server, yet ranked against ada's 700 from the first: 900 takes rank
    // 1.
    EXPECT_EQ(submit(second, bob, "2027-01-04", seed + ":900").second.get("rank").get<double>(), 1);
    // Even a better score is refused, so the first counted try stands and ada stays at 700 below.
    EXPECT_EQ(submit(first, ada, "2027-01-04", seed + ":950").first, 409) << "one counted try a day";

    // Refused: a record the replay does not prove, another day's board, no session, a record too large.
    EXPECT_EQ(submit(first, eve, "2027-01-04", "12345:99999").first, 422);
    // A closed day and one not yet open share the status 410, so the message is compared as well
    // to tell them apart.
    const auto yesterday = submit(first, eve, "2027-01-03", seed + ":99999");
    EXPECT_EQ(yesterday.first, 410);
    EXPECT_EQ(yesterday.second.get("error").to_str(), "the board of 2027-01-03 is closed");
    const auto tomorrow = submit(first, eve, "2027-01-05", seed + ":99999");
    EXPECT_EQ(tomorrow.first, 410);
    EXPECT_EQ(tomorrow.second.get("error").to_str(), "the board of 2027-01-05 is not open yet");
    EXPECT_EQ(submit(first, eve, "tomorrow", seed + ":99999").first, 400);
    // An empty token still sends the header, as "Bearer " with nothing after it.
    EXPECT_EQ(submit(first, "", "2027-01-04", seed + ":99999").first, 401);
    // The score alone is 300 * 1024 = 307,200 digits long.
    EXPECT_EQ(submit(first, eve, "2027-01-04", seed + ":" + std::string(300 * 1024, '9')).first, 400);
    // The routes that take any score cannot reach the day's board.
    auto direct =
        client(first).Post("/v1/leaderboards/daily:2027-01-04/scores", {{"Authorization", "Bearer " + eve}},
                           R"({"score":99999})", "application/json");
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->status, 404);

    // Eve is absent, since none of her attempts above may leave a row.
    const std::string expected =
        R"(200 [{"name":"bob","rank":1,"score":900},{"name":"ada","rank":2,"score":700}])";
    EXPECT_EQ(board(second, "2027-01-04"), expected);
    EXPECT_EQ(board(first, "today"), expected);
    auto around =
        client(first).Get("/v1/daily/today/around-me?limit=2", {{"Authorization", "Bearer " + ada}});
    ASSERT_TRUE(around);
    // The player who asks comes first here, before bob with the better rank.
    EXPECT_EQ(around->body, R"([{"name":"ada","rank":2,"score":700},{"name":"bob","rank":1,"score":900}])");
    EXPECT_EQ(client(first).Get("/v1/daily/today/around-me")->status, 401);

    LoopbackServer& shipped = startServer(false);
    // Eve's session was opened on the first server and holds on this one too: the answer is 422
    // for the record, not 401. The "seed:score" text is no game that could be replayed.
    EXPECT_EQ(submit(shipped, eve, "2027-01-04", seed + ":99999").first, 422)
        << "the shipped server replays records by the rules";
    EXPECT_EQ(board(shipped, "today"), expected);
}

TEST_P(DailyBoardServerTest, YesterdaysTableIsKeptAndItsBestGameShownOnceTheDayIsOver) {
    LoopbackServer& server = startServer();
    const std::string seed = seedOf(deal(server));
    const std::string ada = signIn(server, "ada"), bob = signIn(server, "bob");
    ASSERT_EQ(submit(server, ada, "2027-01-04", seed + ":800").first, 200);
    // Written 0800, the score is equal but the record's text differs, so it counts as another game
    // and makes a tie.
    ASSERT_EQ(submit(server, bob, "2027-01-04", seed + ":0800").first, 200) << "another game, as good";
    EXPECT_EQ(client(server).Get("/v1/daily/today/best")->status, 403) << "not while the day is open";
    EXPECT_EQ(board(server, "2027-01-05"), R"(404 {"error":"no board for that day"})");

    // 22:00 plus three hours is 01:00 on January 5, so the board played so far becomes
    // yesterday's.
    clock = kEvening + 3 * 3600;
    EXPECT_EQ(board(server, "today"), "200 []");
    EXPECT_EQ(board(server, "yesterday"),
              R"(200 [{"name":"ada","rank":1,"score":800},{"name":"bob","rank":1,"score":800}])");
    EXPECT_EQ(submit(server, bob, "2027-01-04", seed + ":900").first, 410) << "yesterday's table is final";
    const picojson::value best = json(client(server).Get("/v1/daily/yesterday/best"));
    ASSERT_TRUE(best.is<picojson::object>());
    EXPECT_EQ(best.get("name").to_str(), "ada") << "of equal scores the earlier";
    EXPECT_EQ(best.get("record").to_str(), seed + ":800");
    // A well-formed day on which nobody played has no best record.
    EXPECT_EQ(client(server).Get("/v1/daily/2027-01-01/best")->status, 404);
    // A date that does not exist, one of zeros and a path with extra parts must each end in 404.
    for (const char* day : {"2027-02-30", "0000-00-00", "today/../x"})
        EXPECT_EQ(client(server).Get(std::string("/v1/daily/") + day + "/top")->status, 404) << day;
}

// Every player is dealt the same board, so a game counts for the first player who sends it: another's copy,
// however it is written, is refused as taken (and not as the player's own try counted before).
TEST_P(DailyBoardServerTest, AGameCountsForThePlayerWhoSentItFirstOnly) {
    LoopbackServer& server = startServer(false);
    const DailyDeal today = dealOf(client(server).Get("/v1/daily")->body);
    const rules::GameRecord game = playDailyTry(today), other = playDailyTry(today, 1);
    // The checks below need two games that differ; were they equal, bob's own game would be
    // refused as taken.
    ASSERT_NE(game.write(), other.write());
    const std::string ada = signIn(server, "ada"), bob = signIn(server, "bob");
    ASSERT_EQ(submit(server, ada, today.day, game.write()).first, 200);
    const std::string board1 = board(server, "today");

    // The same game written otherwise: leading zeros in a move and in the team.
    std::string zeros = game.write(), zeroTeam = game.write();
    // The marker is three characters long, so the zero goes in front of the first move's number:
    // "m 5" becomes "m 05". For the team the marker has six. The value read stays the same, only
    // the text changes.
    zeros.replace(zeros.find("\nm ") + 3, 0, "0");
    zeroTeam.replace(zeroTeam.find("\nteam ") + 6, 0, "0");
    const std::string taken = "this game is already on the day's board";
    const std::string counted = "your try of " + today.day + " is already counted";
    const struct {
        const char* what;
        const std::string& player;
        std::string record;
        // A reference on purpose: its address tells further down which of the two messages the
        // case expects.
        const std::string& says;
    } refusals[] = {
        {"the same record from another player", bob, game.write(), taken},
        {"the same game with leading zeros", bob, zeros, taken},
        {"the same game with its team written with leading zeros", bob, zeroTeam, taken},
        {"the owner's own game again", ada, game.write(), counted},
    };
    for (const auto& r : refusals) {
        const auto [status, answer] = submit(server, r.player, today.day, r.record);
        EXPECT_EQ(status, 409) << r.what << ": " << answer.serialize();
        ASSERT_TRUE(answer.is<picojson::object>()) << r.what;
        EXPECT_NE(answer.get("error").to_str().find(r.says), std::string::npos)
            << r.what << ": " << answer.serialize();
        // The answer has a boolean "taken" only when another player's game is the reason, so a
        // client can tell this 409 from the one for a second try.
        EXPECT_EQ(answer.get("taken").is<bool>(), &r.says == &taken) << r.what;
        // The table must read exactly as before, so a refused copy neither adds bob nor changes
        // ada's row.
        EXPECT_EQ(board(server, "today"), board1) << r.what;
    }
    EXPECT_EQ(submit(server, bob, today.day, other.write()).first, 200) << "bob's own game counts";
    EXPECT_NE(board(server, "today").find(R"("name":"bob")"), std::string::npos);
}

// Two players sending one game at the same moment: the database's key decides, never an error.
TEST_P(DailyBoardServerTest, OfOneGameSentAtOnceOneCountsAndTheOtherIsTaken) {
    LoopbackServer& first = startServer(false);
    LoopbackServer& second = startServer(false);
    const DailyDeal today = dealOf(client(first).Get("/v1/daily")->body);
    for (size_t round = 0; round < 3; ++round) {
        // Each round plays another game, numbered 2, 3 and 4, since a game sent in an earlier
        // round would be refused for both players.
        const std::string record = playDailyTry(today, round + 2).write();
        // New players each round as well, because a player has only one counted try a day. Both
        // sign in before the thread starts, so that only the submissions race.
        const std::string one = signIn(first, "one" + std::to_string(round));
        const std::string two = signIn(second, "two" + std::to_string(round));
        int statuses[2] = {0, 0};
        // Each thread writes its own element, and both are read only after the join, so no lock is
        // needed.
        std::thread other([&] { statuses[1] = submit(second, two, today.day, record).first; });
        statuses[0] = submit(first, one, today.day, record).first;
        other.join();
        // Which player wins is open, so the two are compared by size: the smaller must be 200 and
        // the larger 409. Two successes or a server error would fail one of the checks.
        EXPECT_EQ(std::min(statuses[0], statuses[1]), 200) << "round " << round;
        EXPECT_EQ(std::max(statuses[0], statuses[1]), 409) << "round " << round;
    }
    const picojson::value top = json(client(first).Get("/v1/daily/today/top"));
    // Three rounds with one winner each give three rows.
    EXPECT_EQ(top.get<picojson::array>().size(), 3u) << top.serialize();
}

// Records kept before games were: the open day's get theirs at the start, so a copy is refused after it.
TEST_P(DailyBoardServerTest, TheOpenDaysRecordsKeptWithoutTheirGameGetItAtTheStart) {
    const std::string seed = seedOf(deal(startServer()));
    ASSERT_EQ(submit(*servers.back(), signIn(*servers.back(), "ada"), "2027-01-04", seed + ":800").first,
              200);
    // Stopped before the rows are changed, because the games are filled in when a server starts.
    servers.clear();
    sql("UPDATE daily_records SET game = NULL");
    LoopbackServer& server = startServer();
    EXPECT_EQ(submit(server, signIn(server, "bob"), "2027-01-04", seed + ":800").first, 409);
    // A different game still counts, so the 409 above comes from the copied game and not from the
    // day being closed to newcomers.
    EXPECT_EQ(submit(server, signIn(server, "eve"), "2027-01-04", seed + ":801").first, 200);
}

TEST_P(DailyBoardServerTest, ThePageShowsTodayAndYesterday) {
    LoopbackServer& server = startServer();
    const std::string seed = seedOf(deal(server));
    ASSERT_EQ(submit(server, signIn(server, "ada"), "2027-01-04", seed + ":800").first, 200);
    // 01:00 on January 5: ada's score is now yesterday's and bob, who plays after this, is on
    // today's board.
    clock = kEvening + 3 * 3600;
    ASSERT_EQ(submit(server, signIn(server, "bob"), "2027-01-05", seedOf(deal(server)) + ":50").first, 200);
    auto page = client(server).Get("/daily");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    const std::string& html = page->body;
    const size_t today = html.find("Today &middot; 2027-01-05"), yesterday = html.find("2027-01-04");
    ASSERT_NE(today, std::string::npos) << html;
    // Position decides the section: today's rows stand before the heading "Yesterday", the older
    // ones after it.
    EXPECT_LT(html.find(">bob<"), html.find("Yesterday"));
    EXPECT_GT(html.find(">ada<"), html.find("Yesterday"));
    EXPECT_NE(yesterday, std::string::npos);
    // At 01:00 there are 23 hours left until midnight.
    EXPECT_NE(html.find(">23 h 0 min</span>"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
}

TEST_P(DailyBoardServerTest, ThePageReadsInAHeadlessBrowserOnAPhone) {
    if (GetParam() == StoreKind::Postgres) GTEST_SKIP() << "the page is the same over either store";
    if (std::system("command -v chromium >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it)";
    LoopbackServer& server = startServer();
    const std::string yesterdaySeed = seedOf(deal(server));
    for (auto [name, score] : {std::pair{"ada", 1840}, std::pair{"bob", 2210}, std::pair{"cy", 960}})
        ASSERT_EQ(
            submit(server, signIn(server, name), "2027-01-04", yesterdaySeed + ":" + std::to_string(score))
                .first,
            200);
    // Five hours and 1234 seconds after 22:00 is 03:20:34, which leaves 20 h 39 min 26 s; the page
    // shows whole minutes, hence "20 h 39 min" below.
    clock = kEvening + 5 * 3600 + 1234;
    const std::string seed = seedOf(deal(server));
    // The first name has 32 characters, to show how a long one fits on the narrow screen.
    for (auto [name, score] : {std::pair{"dee.long-player_name_of_32_chars", 3120}, std::pair{"ada", 2450}})
        ASSERT_EQ(
            submit(server, signIn(server, name), "2027-01-05", seed + ":" + std::to_string(score)).first,
            200);

    const std::filesystem::path out = std::filesystem::path(TESSARK_TEST_OUTPUT) / "daily";
    std::filesystem::create_directories(out);
    // The browser's profile and the page dump go into the SQLite folder that TearDown deletes;
    // only the screenshot is kept.
    const std::filesystem::path profile = sqliteDir / "chromium";
    const std::filesystem::path shot = out / "daily-page.png", dom = sqliteDir / "dom.html";
    // A picture left by an earlier run would otherwise pass the size check below even if this run
    // made none.
    std::filesystem::remove(shot);
    // Chromium refuses its sandbox to root; the page runs no script anyway.
    const std::string chromium = "timeout 60 chromium --headless --disable-gpu --hide-scrollbars" +
                                 std::string(geteuid() == 0 ? " --no-sandbox" : "") +
                                 " --user-data-dir=" + profile.string() + " --window-size=390,844 ";
    const std::string url = server.url() + "/daily";
    // The command ends after 60 seconds at the latest, so a hanging browser fails the test instead
    // of blocking it.
    ASSERT_EQ(std::system((chromium + "--screenshot=" + shot.string() + " " + url + " 2>/dev/null").c_str()),
              0);
    ASSERT_EQ(std::system((chromium + "--dump-dom " + url + " >" + dom.string() + " 2>/dev/null").c_str()),
              0);
    EXPECT_GT(std::filesystem::file_size(shot), 10000u) << "a screenshot of the page";

    std::ifstream in(dom);
    std::stringstream text;
    text << in.rdbuf();
    // This is the page as the browser holds it after parsing, not the bytes the server sent.
    const std::string html = text.str();
    const size_t yesterday = html.find("Yesterday (final)");
    ASSERT_NE(yesterday, std::string::npos) << html;
    EXPECT_LT(html.find("<td class=\"name\">dee.long-player_name_of_32_chars</td>"), yesterday);
    // The score 3120 is shown with a comma between the thousands.
    EXPECT_LT(html.find("<td class=\"score\">3,120</td>"), yesterday);
    EXPECT_GT(html.find("<td class=\"name\">bob</td>"), yesterday);
    EXPECT_NE(html.find(">20 h 39 min</span>"), std::string::npos);
}
