// The game-services routes on a real server on loopback, over each store: accounts (argon2id at the library's
// minimum cost), the slow-down of wrong passwords, tokens checked on every route and kept only as hashes, the
// best score kept and ranked, and one saved game per player with its size limit.
#include <gtest/gtest.h>
#include <httplib.h>
#include <picojson.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "network/LoopbackServer.h"
#include "server/SqliteStore.h"
#include "server/TestDatabase.h"

using namespace tessark::server;

namespace {

// Runs a real server over SQLite and over Postgres and talks HTTP to it, so a test covers the
// route, the service and the store together. SetUp creates the database first and then a server
// pointed at it; a test signs in and sends the token it gets with its later calls. Time comes from
// a clock the test owns, which makes waits and expiry a matter of adding seconds. The last test
// stands apart: it starts its own server, where a name signs in without a password.
class GameServicesServerTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        database = std::make_unique<TestDatabase>(GetParam());
        // A non-empty text is the reason the store cannot be used here. The skip leaves SetUp at
        // once, with no server created, and the test body does not run.
        if (!database->unavailable().empty()) GTEST_SKIP() << database->unavailable();
        server = std::make_unique<LoopbackServer>(1706724309.5, [this](ServerConfig& config) {
            config.database = database->location();
            // Hashing a password is slow by design, and these tests sign in many times.
            config.services.passwordCost = PasswordCost::minimum();
            // A small limit lets the size test go just past it with a short request.
            config.services.maxSavedGameBytes = 64 * 1024;
            // The server asks for the time through this function, so a test that advances the
            // clock sees the effect on its next request without sleeping.
            config.clock = [this] { return double(clock.load()); };
        });
        ASSERT_TRUE(server->running());
        port = server->port();
    }

    // Each call gives a new client with its own connection, so no request depends on the state an
    // earlier one left behind.
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port);
        c.set_connection_timeout(5);
        c.set_read_timeout(5);
        return c;
    }
    static httplib::Headers bearer(const std::string& token) {
        return {{"Authorization", "Bearer " + token}};
    }
    static picojson::value json(const httplib::Result& result) {
        picojson::value value;
        // Without an answer the value stays null.
        if (result) picojson::parse(value, result->body);
        return value;
    }
    // Status of a sign-in, and its token when it gave one.
    std::pair<int, std::string> signIn(const std::string& name, const std::string& password) {
        // Going through picojson escapes quotes and other special characters, so odd names reach
        // the server as they were written.
        picojson::object body{{"name", picojson::value(name)}, {"password", picojson::value(password)}};
        auto result =
            client().Post("/v1/players/sign-in", picojson::value(body).serialize(), "application/json");
        // Zero is no HTTP status, so a request that got no answer fails whatever status the test
        // expects.
        if (!result) return {0, ""};
        const picojson::value answer = json(result);
        return {result->status, answer.contains("token") ? answer.get("token").to_str() : ""};
    }
    int putGame(const std::string& token, const std::string& data, const std::string& name = "save_data") {
        picojson::object body{{"name", picojson::value(name)}, {"data", picojson::value(data)}};
        auto result = client().Post("/v1/saved-game", bearer(token), picojson::value(body).serialize(),
                                    "application/json");
        return result ? result->status : 0;
    }

    // What the store holds of accounts and sessions: the tables' rows as text, or the SQLite files' bytes.
    std::string storedBytes() const {
        std::string bytes;
        if (GetParam() == StoreKind::Postgres) {
            // Casting a whole row to text takes in all its columns, so one added to either table
            // later is searched as well.
            for (const std::string& row :
                 database->query("SELECT p::text FROM players p UNION ALL SELECT s::text FROM sessions s"))
                bytes += row + "\n";
            return bytes;
        }
        // In write-ahead mode SQLite keeps recent commits in the -wal file until a checkpoint, so
        // the main file alone could lack the rows just written. A file that does not exist adds
        // nothing.
        for (const char* suffix : {"", "-wal"}) {
            std::ifstream in(server->dataDir() / (std::string(SqliteStore::FILE_NAME) + suffix),
                             std::ios::binary);
            std::ostringstream file;
            file << in.rdbuf();
            bytes += file.str();
        }
        return bytes;
    }

    // Declared before the server so that it outlives it: members are destroyed in reverse order,
    // and the server works on this database.
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<LoopbackServer> server;
    int port = 0;
    // Atomic because the test changes it while the server's threads read it.
    std::atomic<int64_t> clock{1800000000};
};

}  // namespace

// Each TEST_P below runs once for each store, so both must give the same answers.
INSTANTIATE_TEST_SUITE_P(Stores, GameServicesServerTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeKindName);

// There is no separate registration. An unknown name with an acceptable password is created and
// answered with 201, a known name with its password gets 200, and a wrong password gets 401.
TEST_P(GameServicesServerTest, AFirstSignInCreatesTheAccountLaterOnesNeedItsPassword) {
    const auto [created, token] = signIn("ada", "correct horse");
    EXPECT_EQ(created, 201);
    EXPECT_EQ(token.size(), 64u);
    const auto [again, second] = signIn("ada", "correct horse");
    EXPECT_EQ(again, 200);
    EXPECT_NE(second, token) << "each sign-in is a session of its own";
    EXPECT_EQ(signIn("ada", "wrong horse").first, 401);

    auto me = client().Get("/v1/players/me", bearer(token));
    ASSERT_TRUE(me);
    EXPECT_EQ(me->status, 200);
    EXPECT_EQ(json(me).get("name").to_str(), "ada");

    // A refused name or password gets 400 before any account exists for it: an empty name, one
    // with a slash, one with quotes and spaces, and a password of five characters.
    for (auto [name, password] :
         {std::pair{"", "correct horse"}, std::pair{"a/b", "correct horse"},
          std::pair{"bob'; DROP TABLE players;--", "correct horse"}, std::pair{"bob", "short"}}) {
        EXPECT_EQ(signIn(name, password).first, 400) << name << " / " << password;
    }
    auto garbage = client().Post("/v1/players/sign-in", "{not json", "application/json");
    ASSERT_TRUE(garbage);
    EXPECT_EQ(garbage->status, 400);

    // Signed out, the token opens nothing.
    auto out = client().Post("/v1/players/sign-out", bearer(token), "", "application/json");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->status, 204);
    // Signing out ends one session, not the account's others: the second token still works.
    EXPECT_EQ(client().Get("/v1/players/me", bearer(token))->status, 401);
    EXPECT_EQ(client().Get("/v1/players/me", bearer(second))->status, 200);
}

TEST_P(GameServicesServerTest, RepeatedWrongPasswordsAreSlowedDown) {
    ASSERT_EQ(signIn("ada", "correct horse").first, 201);
    // The guesses are eight characters long, so they are judged as passwords; one as short as
    // "short" would be refused with 400 and would not exercise the slow-down.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(signIn("ada", "guess" + std::to_string(i) + "xx").first, 401);
    // Five wrong passwords are free of delay. The sixth is still checked, hence 401, but starts a
    // wait of one second, during which attempts are answered with 429.
    EXPECT_EQ(signIn("ada", "guess5xx").first, 401);
    EXPECT_EQ(signIn("ada", "correct horse").first, 429) << "even the right password waits";
    // After one second the next wrong guess is checked and starts a wait of two seconds. One
    // second later the right password still gets 429, and one more second later it is accepted, so
    // an attempt refused during the wait does not prolong it.
    clock += 1;
    EXPECT_EQ(signIn("ada", "guess6xx").first, 401);
    clock += 1;
    EXPECT_EQ(signIn("ada", "correct horse").first, 429) << "the wait doubles: 2 s after the second";
    clock += 1;
    EXPECT_EQ(signIn("ada", "correct horse").first, 200);
    EXPECT_EQ(signIn("ada", "guess7xx").first, 401) << "a right password starts the count anew";
    EXPECT_EQ(signIn("ada", "correct horse").first, 200);
}

TEST_P(GameServicesServerTest, EveryRouteButSignInNeedsAValidToken) {
    const std::string token = signIn("ada", "correct horse").second;
    // In turn: no header, an empty token, one that is too short, one of the right length that was
    // never issued, and a real token without the "Bearer" scheme.
    const std::vector<httplib::Headers> refused = {
        {}, bearer(""), bearer("0123"), bearer(std::string(64, 'a')), {{"Authorization", token}}};
    for (const httplib::Headers& headers : refused) {
        EXPECT_EQ(client().Get("/v1/players/me", headers)->status, 401);
        EXPECT_EQ(client().Get("/v1/saved-game", headers)->status, 401);
        EXPECT_EQ(
            client()
                .Post("/v1/saved-game", headers, R"({"name":"save_data","data":"QUJD"})", "application/json")
                ->status,
            401);
        EXPECT_EQ(
            client()
                .Post("/v1/leaderboards/highscore/scores", headers, R"({"score":5})", "application/json")
                ->status,
            401);
        EXPECT_EQ(client().Get("/v1/leaderboards/highscore/top", headers)->status, 401);
        EXPECT_EQ(client().Get("/v1/leaderboards/highscore/around-me", headers)->status, 401);
        EXPECT_EQ(client().Post("/v1/players/sign-out", headers, "", "application/json")->status, 401);
    }
    // Moves the server's clock on by 366 days; the token, which was not in the refused list, now
    // fails as well.
    clock += 366LL * 24 * 3600;
    EXPECT_EQ(client().Get("/v1/players/me", bearer(token))->status, 401) << "sessions expire";
}

TEST_P(GameServicesServerTest, TheLeaderboardKeepsEachBestAndRanksThePlayerFirst) {
    std::map<std::string, std::string> tokens;
    for (const char* name : {"ada", "bob", "cy", "dee"}) tokens[name] = signIn(name, "correct horse").second;
    // The score is passed as raw JSON text so that values no number type could carry, such as
    // 1e999 or a quoted number, can be sent too.
    auto submit = [&](const std::string& name, const std::string& score) {
        auto result = client().Post("/v1/leaderboards/highscore/scores", bearer(tokens[name]),
                                    "{\"score\":" + score + "}", "application/json");
        return result ? std::make_pair(result->status, json(result)) : std::make_pair(0, picojson::value());
    };
    EXPECT_EQ(submit("ada", "500").second.get("best").get<double>(), 500);
    EXPECT_EQ(submit("ada", "300").second.get("best").get<double>(), 500) << "a lower score keeps the best";
    submit("bob", "900");
    // The clock does not move in this test, so both scores of 500 fall within the same second and
    // their order must come from more than the time in seconds.
    submit("cy", "500");
    // Negative, fractional, quoted and null scores are refused, and so are numbers too large to be
    // exact: 1e999 overflows a double, and 9007199254740994 is 2^53 + 2, beyond the range where a
    // double holds every integer.
    for (const char* bad : {"-1", "1.5", "\"12\"", "1e300", "1e999", "null", "9007199254740994"})
        EXPECT_EQ(submit("dee", bad).first, 400) << bad;

    auto top = json(client().Get("/v1/leaderboards/highscore/top?limit=10", bearer(tokens["ada"])));
    ASSERT_TRUE(top.is<picojson::array>());
    const picojson::array& rows = top.get<picojson::array>();
    // None of dee's submissions was accepted, so three players have a row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].get("name").to_str(), "bob");
    EXPECT_EQ(rows[0].get("rank").get<double>(), 1);
    EXPECT_EQ(rows[1].get("name").to_str(), "ada") << "the earlier of equal scores first";
    EXPECT_EQ(rows[1].get("rank").get<double>(), 2);
    EXPECT_EQ(rows[2].get("rank").get<double>(), 2) << "equal scores share a rank";

    // With room for a single row, the list holds the asking player himself.
    auto mine = json(client().Get("/v1/leaderboards/highscore/around-me?limit=1", bearer(tokens["cy"])));
    ASSERT_TRUE(mine.is<picojson::array>());
    ASSERT_EQ(mine.get<picojson::array>().size(), 1u);
    EXPECT_EQ(mine.get(0).get("name").to_str(), "cy");
    EXPECT_EQ(mine.get(0).get("rank").get<double>(), 2);
    // The player stays first even though bob ranks above him, so the order of this list is not the
    // order of the ranks.
    auto around = json(client().Get("/v1/leaderboards/highscore/around-me?limit=3", bearer(tokens["cy"])));
    EXPECT_EQ(around.get<picojson::array>().size(), 3u);
    EXPECT_EQ(around.get(0).get("name").to_str(), "cy");

    // A valid player without a score gets an empty array, not an error.
    auto none = json(client().Get("/v1/leaderboards/highscore/around-me?limit=1", bearer(tokens["dee"])));
    EXPECT_TRUE(none.is<picojson::array>() && none.get<picojson::array>().empty()) << "no score, no rank";
    // 0 and 101 try both ends of the accepted range; a limit outside it is refused, not adjusted.
    for (const char* query : {"limit=0", "limit=101", "limit=x", "limit=-1"})
        EXPECT_EQ(client()
                      .Get(std::string("/v1/leaderboards/highscore/top?") + query, bearer(tokens["ada"]))
                      ->status,
                  400)
            << query;
}

TEST_P(GameServicesServerTest, APlayerReadsAndWritesOnlyHisOwnSavedGameWithinTheLimit) {
    const std::string first = signIn("ada", "correct horse").second;
    const std::string second = signIn("bob", "correct horse").second;
    // Before the first save there is nothing to return, which is 404 and not an empty game.
    EXPECT_EQ(client().Get("/v1/saved-game", bearer(first))->status, 404);
    EXPECT_EQ(putGame(first, "QURBJ1MgR0FNRQ=="), 200);  // "ADA'S GAME"
    EXPECT_EQ(putGame(second, "Qk9CJ1MgR0FNRQ=="), 200) << "the second player saves his own";
    auto mine = json(client().Get("/v1/saved-game", bearer(first)));
    EXPECT_EQ(mine.get("data").to_str(), "QURBJ1MgR0FNRQ==") << "the first player's game is untouched";
    EXPECT_EQ(mine.get("name").to_str(), "save_data");
    EXPECT_EQ(mine.get("modified").get<double>(), 1800000000);
    EXPECT_EQ(json(client().Get("/v1/saved-game", bearer(second))).get("data").to_str(), "Qk9CJ1MgR0FNRQ==");

    // The clock still stands at 1800000000, so the new time is the previous one plus a second, not
    // a reading of the clock. A client comparing times can thus tell the two saves apart.
    EXPECT_EQ(putGame(first, "QURBJ1MgR0FNRSAy"), 200);
    EXPECT_EQ(json(client().Get("/v1/saved-game", bearer(first))).get("modified").get<double>(), 1800000001)
        << "a later save has a later time, also within the same second";

    // Too large or damaged: refused, and the saved game stays.
    const std::string big(64 * 1024 / 3 * 4 + 8, 'A');
    // The text has 65536 / 3 * 4 + 8 = 87388 characters, a multiple of four and therefore valid
    // Base64. It decodes to 65541 bytes, five more than the limit, so the size is the one reason
    // to refuse it.
    EXPECT_EQ(putGame(first, big), 413);
    EXPECT_EQ(putGame(first, "not base64!"), 400);
    // The data is valid here, so the refusal is due to the name, which contains path characters.
    EXPECT_EQ(putGame(first, "QUJD", "../etc/passwd"), 400);
    // Two mebibytes of blanks. The server may close the connection before the client has sent
    // everything, so no answer at all is accepted as well as 413.
    auto huge = client().Post("/v1/saved-game", bearer(first), std::string(2 << 20, ' '), "application/json");
    EXPECT_TRUE(!huge || huge->status == 413);
    // After four refused requests the game from the second save is still there unchanged.
    EXPECT_EQ(json(client().Get("/v1/saved-game", bearer(first))).get("data").to_str(), "QURBJ1MgR0FNRSAy");
}

TEST_P(GameServicesServerTest, TheDatabaseHoldsNoPasswordOrTokenInTheClear) {
    const std::string token = signIn("ada", "correct horse battery").second;
    // An empty token would be found in any text and make the search below meaningless.
    ASSERT_FALSE(token.empty());
    const std::string file = storedBytes();
    EXPECT_EQ(file.find("correct horse battery"), std::string::npos);
    EXPECT_EQ(file.find(token), std::string::npos);
    // Shows that the bytes searched do include the account's row; without this, the two checks
    // above would also pass on an empty text.
    EXPECT_NE(file.find("$argon2id$"), std::string::npos);
}

// The saved game belongs to the player, not to the session that wrote it: it is stored with the
// first sign-in's token and read back with the second's. The name alone is what links the two.
TEST(GameServicesOnePlayerServer, ANameAloneSignsInAndFindsItsSavedGameAgain) {
    LoopbackServer server(1706724309.5,
                          [](ServerConfig& config) { config.services.requirePassword = false; });
    ASSERT_TRUE(server.running());
    httplib::Client client("127.0.0.1", server.port());
    auto signIn = [&] {
        auto result = client.Post("/v1/players/sign-in", R"({"name":"ada"})", "application/json");
        picojson::value answer;
        if (result) picojson::parse(answer, result->body);
        // A missing answer gives status 0 and an empty token, so the status checks below fail.
        return std::make_pair(result ? result->status : 0,
                              answer.contains("token") ? answer.get("token").to_str() : "");
    };
    const auto [created, first] = signIn();
    EXPECT_EQ(created, 201);
    ASSERT_EQ(client
                  .Post("/v1/saved-game", {{"Authorization", "Bearer " + first}},
                        R"({"name":"save_data","data":"QUJD"})", "application/json")
                  ->status,
              200);
    const auto [again, second] = signIn();
    EXPECT_EQ(again, 200);
    auto game = client.Get("/v1/saved-game", {{"Authorization", "Bearer " + second}});
    ASSERT_TRUE(game);
    EXPECT_EQ(game->status, 200);
    EXPECT_NE(game->body.find("QUJD"), std::string::npos);
}
