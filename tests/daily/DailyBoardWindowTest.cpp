// The daily board's entry in the settings menu and its window against a real server on loopback: the day,
// the countdown that ticks, the team, today's and yesterday's tables; without a server, why it is not
// available. Pictures in every language in the test output (daily_window_<locale>.png, daily_offline_en.png).
#include <atomic>

#include "daily/DailyMenuFixture.h"
#include "daily/DailyStandIn.h"
#include "network/LoopbackServer.h"

using namespace tk;

namespace {

// 2027-01-05 03:20:34 UTC.
constexpr double kNight = 1799119234;

// Adds nothing to the fixture; it only gives these tests a suite name of their own. The menu,
// `host` and `openBoard()` are inherited.
class DailyBoardWindowTest : public DailyMenuFixture {};

}  // namespace

TEST_F(DailyBoardWindowTest, TheEntryShowsTheDaysBoardInEveryLanguage) {
    // One day before kNight, so the server starts on 2027-01-04. The server's clock reads this
    // variable by reference, so it is declared first and outlives the server; it is atomic because
    // the test moves it while the server runs.
    std::atomic<double> clock{kNight - 86400};
    LoopbackServer server(0, [&clock](tessark::server::ServerConfig& config) {
        config.clock = [&clock] { return clock.load(); };
        config.services.passwordCost = tessark::server::PasswordCost::minimum();
        // Replaces the replay proof, so a submission can be a plain "seed:score" text such as
        // yesterday + ":2210" and no game has to be played.
        config.proveDaily = seedAndScore;
    });
    ASSERT_TRUE(server.running());
    const std::string yesterday = daySeed(server.port());
    ASSERT_EQ(signInAndSubmit(server.port(), "bob", "2027-01-04", yesterday + ":2210"), 200);
    ASSERT_EQ(signInAndSubmit(server.port(), "cy", "2027-01-04", yesterday + ":960"), 200);
    // Moving the clock past midnight UTC turns the board just filled into yesterday's table and
    // deals a new seed. The scores of 2027-01-04 had to be sent before this.
    clock = kNight;
    const std::string today = daySeed(server.port());
    ASSERT_NE(today, yesterday);
    ASSERT_EQ(signInAndSubmit(server.port(), "ada", "2027-01-05", today + ":2450"), 200);
    ASSERT_EQ(signInAndSubmit(server.port(), "dee", "2027-01-05", today + ":31200"), 200);
    ServerAddress::set(server.url());

    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.locale);
        useLanguage(language.type, language.locale);
        DailyBoardWindow* window = openBoard();
        ASSERT_NE(window, nullptr);
        const DailyBoardState& state = window->state();
        ASSERT_TRUE(state.available) << state.error;
        EXPECT_EQ(state.day, "2027-01-05");
        EXPECT_EQ(std::to_string(state.seed), today);
        EXPECT_EQ(state.team.size(), 3u);
        ASSERT_EQ(state.today.size(), 2u);
        // dee was submitted after ada but leads with 31200 against 2450, so the order comes from
        // the score and not from arrival.
        EXPECT_EQ(state.today[0].name, "dee");
        EXPECT_EQ(state.today[1].score, 2450);
        ASSERT_EQ(state.yesterday.size(), 2u);
        EXPECT_EQ(state.yesterday[0].name, "bob");
        EXPECT_NE(labelShowing("2027-01-05 (UTC)", window), nullptr);
        EXPECT_NE(labelShowing("31,200", window), nullptr);
        shoot(std::string("daily_window_") + language.locale);
    }

    // The countdown ticks from the server's count: 20 h 39 min 26 s were left.
    useLanguage(0, "en");
    // The server's clock stands still at kNight, so a newly opened window starts again from the
    // same count: 86400 - 12034 = 74366 seconds.
    DailyBoardWindow* window = openBoard();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(labelShowing("Next board in 20 h 39 min", window), nullptr);
    // Thirty seconds use up the 26 left over in 20 h 39 min 26 s, so the minute shown must drop to
    // 38. The server's time has not moved, so the window counts down by itself.
    stepFor(30.0f, 0.5f);
    EXPECT_NE(labelShowing("Next board in 20 h 38 min", window), nullptr);
}

TEST_F(DailyBoardWindowTest, WithoutTheServerTheEntrySaysWhyTheBoardIsNotAvailable) {
    std::string url;
    {
        // The server lives only inside these braces; its address outlasts it and leads to a port
        // where it no longer listens.
        LoopbackServer gone;
        url = gone.url();
    }
    ServerAddress::set(url);
    useLanguage(0, "en");
    DailyBoardWindow* window = openBoard();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->state().available);
    EXPECT_NE(labelShowing(TranslateManager::getInstance()->getString("daily_offline"), window), nullptr);
    shoot("daily_offline_en");

    ServerAddress::set("");
    window = openBoard();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->state().error, "no game server is set");
    // With an address set again, the missing network is the only reason left for the error to
    // change.
    ServerAddress::set(url);
    host->answer(tk::platform::host::kIsNetworkConnected, false);
    window = openBoard();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->state().error, "no network");
}

TEST(DailyBoardClientTest, AnswersThatAreNoDealOrTableAreRefused) {
    const std::string deal =
        R"({"day":"2027-01-05","previous":"2027-01-04","seed":7,"secondsLeft":60,"team":[{"unit":2,"level":30}]})";
    EXPECT_TRUE(DailyBoardClient::readDeal(deal).available);
    // The last two texts keep the good deal's day, seed and seconds, so only the team entry can be
    // at fault: unit 7, or a level of 0.5, which is no whole number.
    for (
        const std::string& bad :
        {std::string("[]"), std::string("{"),
         std::string(R"({"day":"../x","previous":"2027-01-04","seed":7,"secondsLeft":60,"team":[]})"),
         std::string(R"({"day":"2027-01-05","previous":"2027-01-04","seed":-1,"secondsLeft":60,"team":[]})"),
         std::string(
             R"({"day":"2027-01-05","previous":"2027-01-04","seed":7,"secondsLeft":60,"team":[{"unit":7,"level":30}]})"),
         std::string(
             R"({"day":"2027-01-05","previous":"2027-01-04","seed":7,"secondsLeft":60,"team":[{"unit":1,"level":0.5}]})")})
        EXPECT_FALSE(DailyBoardClient::readDeal(bad).available) << bad;
    std::vector<DailyBoardRow> rows;
    EXPECT_TRUE(DailyBoardClient::readRows(R"([{"rank":1,"name":"ada","score":5}])", rows));
    EXPECT_EQ(rows.size(), 1u);
    // Ranks start at 1, so a row with rank 0 is refused although its name and score are fine;
    // below, a lone object is refused because a table must be an array.
    EXPECT_FALSE(DailyBoardClient::readRows(R"([{"rank":0,"name":"ada","score":5}])", rows));
    EXPECT_FALSE(DailyBoardClient::readRows(R"({"rank":1})", rows));
}
