// A try of the daily board on the real play screen against a real server on loopback: the day's seed deals
// the same first board in every data folder, the day's team at its levels, no continue, no diamond and no
// shop; the player's own game comes back untouched and the try resumes where it was left; the first try of
// a day counts, later ones are practice and say so; a counted try whose submission failed is kept and sent
// when the board is opened again. Pictures: daily_play_<locale>.png, daily_result_<locale>.png,
// daily_result_kept_<locale>.png, daily_kept_<outcome>_<locale>.png.
#include <httplib.h>
#include <picojson.h>

#include <atomic>
#include <filesystem>
#include <tuple>

#include "Header.h"
#include "ReplayViewer.h"
#include "Utils.h"
#include "daily/DailyMenuFixture.h"
#include "daily/DailyStandIn.h"
#include "daily/DailyTry.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Random.h"
#include "engine/ui/Button.h"
#include "network/LoopbackServer.h"
#include "platform/services/DesktopGameServices.h"
#include "platform/services/GameServicesSession.h"

using namespace tk;

namespace {

// 2027-01-05 03:20:34 UTC.
constexpr double kNight = 1799119234;

class DailyRunTest : public DailyMenuFixture {
  protected:
    void SetUp() override {
        DailyMenuFixture::SetUp();
        server = std::make_unique<LoopbackServer>(kNight, [](tessark::server::ServerConfig& config) {
            config.services.passwordCost = tessark::server::PasswordCost::minimum();
        });
        ASSERT_TRUE(server->running());
        ServerAddress::set(server->url());
    }
    // The settings menu's entry, its window's answer, then its play button; the play screen once shown.
    Game* playDaily() {
        DailyBoardWindow* window = openBoard();
        if (!window) return nullptr;
        // A kept try's window over the board is read and closed first, as a player would.
        if (auto* kept = dynamic_cast<Modal*>(menu->getChildByName(DailyBoardWindow::KEPT_TRY_NAME))) {
            kept->close(false);
            stepFor(0.5f);
        }
        Node* play = findByName(DailyBoardWindow::PLAY_BUTTON_NAME, window);
        if (!play) return nullptr;
        tapItem(play);
        return settle();
    }
    // The scene a button replaced (a fresh board dealt), with the fixture's game and state manager following.
    Game* settle() {
        step(0.1f);
        step(0);
        stepFor(2.0f);
        data = DataManager::getInstance();
        game = dynamic_cast<Game*>(runningScene());
        return game;
    }
    // The board as text, "type:lv@cell ...", to compare boards.
    static std::string board() {
        std::string text;
        for (const CardStruct& card : DataManager::getInstance()->getBoard())
            text += std::to_string(int(card.type)) + ":" + std::to_string(card.lv) + "@" +
                    std::to_string(card.gridNo) + " ";
        return text;
    }
    // Taps the header's button at `tag` on the play screen.
    void tapHeader(Game* game, int tag) {
        Node* holder = findByTag(tag, game->getHeader());
        ASSERT_NE(holder, nullptr);
        tapItem(holder->getChildren().at(0));
    }
    // Plays the rest of the try by the rules until no move is left, then lets the screen judge the board
    // (the result opens); the try's score.
    std::string finishTry() {
        for (auto [from, to] = firstMove(); from >= 0 && data->getMoveNum() < 5000;
             std::tie(from, to) = firstMove())
            data->playMove(from, to);
        EXPECT_TRUE(data->getBlinkCardGrids().empty());
        game->checkMove();
        return data->getScore().str();
    }
    // The try's result window, once its submission's outcome `text` shows.
    Modal* resultShowing(const std::string& text) {
        auto* result = dynamic_cast<Modal*>(game->getChildByName(Game::RESULT_WINDOW_NAME));
        EXPECT_NE(result, nullptr);
        if (!result) return nullptr;
        EXPECT_TRUE(
            stepUntil([&] { return labelShowing(text, result) != nullptr; }, [&] { step(1.0f / 30); }))
            << text;
        return result;
    }
    // Opens the daily board's window; the window of the kept try over it once `text` shows there.
    Modal* keptTryShowing(const std::string& text) {
        if (!openBoard()) return nullptr;
        auto* kept = dynamic_cast<Modal*>(menu->getChildByName(DailyBoardWindow::KEPT_TRY_NAME));
        EXPECT_NE(kept, nullptr);
        if (!kept) return nullptr;
        EXPECT_TRUE(stepUntil([&] { return labelShowing(text, kept) != nullptr; }, [&] { step(1.0f / 30); }))
            << text;
        return kept;
    }
    // Leaves the try through its result's button back to the player's game.
    void backToOwnGame(Modal* result) {
        Node* back = labelShowing(TranslateManager::getInstance()->getString("daily_back"), result);
        ASSERT_NE(back, nullptr);
        tapItem(back->getParent());
        settle();
        ASSERT_FALSE(DailyRun::isActive());
    }
    // The text a refused or closed try shows; a failed one adds that it is kept.
    static std::string text(const char* key, bool kept = false) {
        TranslateManager* texts = TranslateManager::getInstance();
        return texts->getString(key) + (kept ? "\n" + texts->getString("daily_kept") : "");
    }
    static std::string rankText(int rank) {
        std::string counted = TranslateManager::getInstance()->getString("daily_counted");
        Utils::strReplace(counted, "%s", std::to_string(rank));
        return counted;
    }
    // Signs `name` in on `at` and keeps the session, as the cloud-save screen does; the token.
    std::string signIn(LoopbackServer& at, const std::string& name) {
        httplib::Client http("127.0.0.1", at.port());
        auto answer =
            http.Post("/v1/players/sign-in", R"({"name":")" + name + R"(","password":"correct horse"})",
                      "application/json");
        picojson::value json;
        if (!answer || !picojson::parse(json, answer->body).empty()) return "";
        return json.get("token").to_str();
    }
    std::string sessionFile() const { return dataDir + "game-services.json"; }
    static std::string banner(Game* game) {
        auto* label = dynamic_cast<Label*>(game->getChildByName(DailyRun::BANNER_NAME));
        return label ? label->getString() : "";
    }

    std::unique_ptr<LoopbackServer> server;
};

}  // namespace

TEST_F(DailyRunTest, TheDaysBoardPlaysApartFromThePlayersOwnGame) {
    // The player's own game: a board in progress, diamonds, two units.
    setBoard({{CardType::Blue, 3, 0}, {CardType::Yellow, 2, 6}}, 42);
    data->setDiamond(77);
    data->setUnitLv(1, 12);
    data->addUnit(1);
    data->save();
    const std::string own = board();

    game = playDaily();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(DailyRun::isActive());
    DataManager* daily = DataManager::getInstance();
    const DailyRunProgress progress = DailyRun::progressOf("2027-01-05");
    EXPECT_EQ(progress.tries, 1);
    EXPECT_EQ(std::to_string(progress.seed), daySeed(server->port()));
    ASSERT_EQ(progress.team.size(), 3u);
    for (int slot = 0; slot < DataManager::SLOT_COUNT; ++slot) {
        EXPECT_EQ(daily->getUnitSlot(slot), progress.team[size_t(slot)].unit);
        EXPECT_EQ(daily->getUnitLv(progress.team[size_t(slot)].unit), progress.team[size_t(slot)].level);
    }
    EXPECT_EQ(daily->getUnitNum(), 3) << "the day's team alone";
    EXPECT_EQ(daily->getDiamond(), 0);
    EXPECT_EQ(daily->getContinueNum(), Game::MAX_CONTINUES) << "no continue";
    EXPECT_EQ(daily->getMoveNum(), 0);
    EXPECT_EQ(banner(game), "Daily Board\nCounted try");
    shoot("daily_play_en");
    Header* header = game->getHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(findByTag(Header::TAG_DIAMOND_BUTTON, header), nullptr) << "no shop";
    const std::string first = board();
    EXPECT_NE(first, own);
    EXPECT_TRUE(std::filesystem::exists(dataDir + DailyRun::STORE_FILE));

    // Another data folder gets the same first board: the deal comes from the day's seed alone.
    DailyRun::end();
    EXPECT_NE(tk::Random::shared().seed(), progress.seed)
        << "the player's next game is not dealt from the day's seed, which every player knows";
    std::filesystem::remove(dataDir + DailyRun::STORE_FILE);
    std::filesystem::remove(dataDir + DailyRun::PROGRESS_FILE);
    ASSERT_NE(playDaily(), nullptr);
    EXPECT_EQ(board(), first);

    // Leaving through the menu brings the player's own game back as it was.
    const auto [from, to] = firstMove();
    ASSERT_GE(from, 0);
    dragCell(from, to);
    stepFor(2.0f);
    const std::string played = board();
    EXPECT_NE(played, first);
    tapHeader(game, Header::TAG_MENU_BUTTON);
    settle();
    EXPECT_FALSE(DailyRun::isActive());
    EXPECT_EQ(board(), own);
    EXPECT_EQ(DataManager::getInstance()->getDiamond(), 77);
    EXPECT_EQ(DataManager::getInstance()->getUnitLv(1), 12);
    EXPECT_EQ(DataManager::getInstance()->getMoveNum(), 42);

    // Coming back resumes the try where it was left.
    game = playDaily();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(board(), played);
    EXPECT_EQ(DailyRun::progressOf("2027-01-05").tries, 1);

    // The end of the counted try; the next try is practice, on the same first board.
    game->showResult();
    stepFor(0.5f);
    auto* result = dynamic_cast<Modal*>(game->getChildByName(Game::RESULT_WINDOW_NAME));
    ASSERT_NE(result, nullptr);
    EXPECT_NE(labelShowing(text("daily_sign_in", true), result), nullptr) << "not signed in: kept";
    EXPECT_NE(labelShowing("Next board in 20 h 39 min", result), nullptr);
    shoot("daily_result_en");
    Node* again = labelShowing(TranslateManager::getInstance()->getString("daily_again"), result);
    ASSERT_NE(again, nullptr);
    tapItem(again->getParent());
    ASSERT_NE(settle(), nullptr);
    EXPECT_EQ(banner(game), "Daily Board\nPractice, not counted");
    EXPECT_EQ(DailyRun::progressOf("2027-01-05").tries, 2);
    EXPECT_EQ(board(), first);
    game->showResult();
    stepFor(0.5f);
    result = dynamic_cast<Modal*>(game->getChildByName(Game::RESULT_WINDOW_NAME));
    ASSERT_NE(result, nullptr);
    EXPECT_NE(labelShowing(TranslateManager::getInstance()->getString("daily_practice_not_counted"), result),
              nullptr);
    Node* back = labelShowing(TranslateManager::getInstance()->getString("daily_back"), result);
    ASSERT_NE(back, nullptr);
    tapItem(back->getParent());
    settle();
    EXPECT_FALSE(DailyRun::isActive());
    EXPECT_EQ(board(), own);
}

TEST_F(DailyRunTest, ThePlayScreenAndTheResultInEveryLanguage) {
    struct Language {
        int type;
        const char* locale;
    };
    for (const Language& language : {Language{9, "ja"}, {8, "ko"}, {1, "zh-tw"}}) {
        SCOPED_TRACE(language.locale);
        useLanguage(language.type, language.locale);
        ASSERT_NE(playDaily(), nullptr);
        shoot(std::string("daily_play_") + language.locale);
        game->showResult();
        stepFor(0.5f);
        shoot(std::string("daily_result_") + language.locale);
        DailyRun::end();
        data = DataManager::getInstance();  // the end of a run opens the player's own store anew
    }
}

TEST_F(DailyRunTest, TheCountedTryOfASignedInPlayerIsProvenAndRanked) {
    // A player signed in to the game services, as the data folder keeps the session.
    httplib::Client http("127.0.0.1", server->port());
    auto signIn =
        http.Post("/v1/players/sign-in", R"({"name":"ada","password":"correct horse"})", "application/json");
    ASSERT_TRUE(signIn);
    picojson::value answer;
    picojson::parse(answer, signIn->body);
    const std::string sessionFile = dataDir + "game-services.json";
    ASSERT_TRUE(
        tk::platform::writeSession(sessionFile, {server->url(), "ada", answer.get("token").to_str()}));
    tk::platform::DesktopGameServices services({.serverUrl = server->url(), .sessionFile = sessionFile});
    tk::platform::GameServicesPlugin::install(&services);
    ASSERT_TRUE(services.isSignedIn());

    ASSERT_NE(playDaily(), nullptr);
    // Three moves by the mouse on the play screen, then the rest of the game by the rules until no move is
    // left.
    for (int turn = 0; turn < 3; ++turn) {
        const auto [from, to] = firstMove();
        ASSERT_GE(from, 0);
        dragCell(from, to);
        stepFor(2.0f);
    }
    EXPECT_EQ(data->getMoveNum(), 3);
    const std::string score = finishTry();
    auto* result = dynamic_cast<Modal*>(game->getChildByName(Game::RESULT_WINDOW_NAME));
    ASSERT_NE(result, nullptr);
    EXPECT_NE(resultShowing(rankText(1)), nullptr);
    EXPECT_EQ(DailyRun::keptTryDay("2027-01-05"), "") << "a counted try is not kept";
    auto top = http.Get("/v1/daily/today/top");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->body, R"([{"name":"ada","rank":1,"score":)" + score + "}]");
    tk::platform::GameServicesPlugin::install(nullptr);
}

TEST_F(DailyRunTest, YesterdaysBestGameIsWatchedInTheReplayViewer) {
    std::atomic<double> clock{kNight - 86400};
    LoopbackServer days(0, [&clock](tessark::server::ServerConfig& config) {
        config.clock = [&clock] { return clock.load(); };
        config.services.passwordCost = tessark::server::PasswordCost::minimum();
    });
    ASSERT_TRUE(days.running());
    httplib::Client http("127.0.0.1", days.port());
    const rules::GameRecord best = playDailyTry(dealOf(http.Get("/v1/daily")->body));
    ASSERT_EQ(signInAndSubmit(days.port(), "bob", "2027-01-04", best.write()), 200);
    clock = kNight;
    ServerAddress::set(days.url());

    DailyBoardWindow* window = openBoard();
    ASSERT_NE(window, nullptr);
    Node* watch = findByName(DailyBoardWindow::WATCH_BUTTON_NAME, window);
    ASSERT_NE(watch, nullptr);
    shoot("daily_window_watch_en");
    tapItem(watch);
    ASSERT_TRUE(stepUntil([&] { return dynamic_cast<ReplayViewer*>(runningScene()) != nullptr; },
                          [&] { step(1.0f / 30); }));
    auto* viewer = dynamic_cast<ReplayViewer*>(runningScene());
    viewer->setSpeed(ReplayViewer::Speed::Instant);
    for (int frame = 0; frame < 20000 && !viewer->isFinished(); ++frame) step(0.1f);
    stepFor(2.0f);
    EXPECT_TRUE(viewer->isFinished());
    EXPECT_EQ(DataManager::getInstance()->getScore(), *best.finalScore)
        << "the best game replays to its score";
    viewer->leave();
}

TEST_F(DailyRunTest, ACountedTryWhoseSubmissionFailedIsKeptAndSentWhenTheBoardOpensAgain) {
    // The player is signed in, but the server the game's services name ("shared") is down at the try's end.
    const std::string token = signIn(*server, "ada");
    ASSERT_FALSE(token.empty());
    ASSERT_TRUE(tk::platform::writeSession(sessionFile(), {"shared", "ada", token}));
    std::string downUrl;
    {
        LoopbackServer gone;
        downUrl = gone.url();
    }
    tk::platform::DesktopGameServices down(
        {.serverUrl = downUrl, .serverName = "shared", .sessionFile = sessionFile()});
    tk::platform::GameServicesPlugin::install(&down);
    ASSERT_TRUE(down.isSignedIn());

    ASSERT_NE(playDaily(), nullptr);
    const std::string score = finishTry();
    Modal* result = resultShowing(text("daily_unreachable", true));
    ASSERT_NE(result, nullptr);
    stepFor(0.5f);
    shoot("daily_result_kept_en");
    EXPECT_EQ(DailyRun::keptTryDay("2027-01-05"), "2027-01-05");
    EXPECT_EQ(std::filesystem::status(dataDir + DailyRun::PROGRESS_FILE).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    backToOwnGame(result);

    // Opened while the submissions still fail, the board sends it, and it stays kept.
    Modal* kept = keptTryShowing(text("daily_unreachable", true));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(DailyRun::keptTryDay("2027-01-05"), "2027-01-05");
    kept->close(false);
    stepFor(0.5f);

    // The server is up again: opening the board sends the kept try, which is counted and no longer kept.
    tk::platform::DesktopGameServices up(
        {.serverUrl = server->url(), .serverName = "shared", .sessionFile = sessionFile()});
    tk::platform::GameServicesPlugin::install(&up);
    Modal* counted = keptTryShowing(rankText(1));
    ASSERT_NE(counted, nullptr);
    EXPECT_TRUE(stepUntil([&] { return labelShowing("ada", menu) != nullptr; }, [&] { step(1.0f / 30); }))
        << "the board below shows the counted try on today's table";
    EXPECT_EQ(menu->getChildByName(DailyBoardWindow::KEPT_TRY_NAME), counted) << "its window stays on top";
    shoot("daily_kept_counted_en");
    EXPECT_EQ(DailyRun::keptTryDay("2027-01-05"), "");
    httplib::Client http("127.0.0.1", server->port());
    auto top = http.Get("/v1/daily/today/top");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->body, R"([{"name":"ada","rank":1,"score":)" + score + "}]");
    ASSERT_NE(openBoard(), nullptr);
    EXPECT_EQ(menu->getChildByName(DailyBoardWindow::KEPT_TRY_NAME), nullptr) << "nothing is sent twice";
    tk::platform::GameServicesPlugin::install(nullptr);
}

TEST_F(DailyRunTest, AKeptTryIsDroppedWhenTheServerRefusesItOrItsDayHasClosed) {
    std::atomic<double> clock{kNight};
    LoopbackServer days(0, [&clock](tessark::server::ServerConfig& config) {
        config.clock = [&clock] { return clock.load(); };
        config.services.passwordCost = tessark::server::PasswordCost::minimum();
    });
    ASSERT_TRUE(days.running());
    ServerAddress::set(days.url());
    const std::string token = signIn(days, "bea");
    ASSERT_FALSE(token.empty());
    struct Case {
        bool refused;
        Language language;
    };
    for (const Case& c :
         {Case{true, {9, "ja"}}, {false, {9, "ja"}}, {false, {8, "ko"}}, {true, {1, "zh-tw"}}}) {
        const bool refused = c.refused;
        const std::string locale = c.language.locale;
        SCOPED_TRACE(std::string(refused ? "refused " : "closed ") + locale);
        useLanguage(c.language.type, c.language.locale);
        clock = kNight;
        std::filesystem::remove(dataDir + DailyRun::STORE_FILE);
        std::filesystem::remove(dataDir + DailyRun::PROGRESS_FILE);
        // Not signed in at the try's end: the try is kept.
        ASSERT_NE(playDaily(), nullptr);
        finishTry();
        Modal* result = resultShowing(text("daily_sign_in", true));
        ASSERT_NE(result, nullptr);
        stepFor(0.5f);
        shoot("daily_result_kept_" + locale);
        backToOwnGame(result);
        ASSERT_EQ(DailyRun::keptTryDay("2027-01-05"), "2027-01-05");

        ASSERT_TRUE(tk::platform::writeSession(sessionFile(), {days.url(), "bea", token}));
        tk::platform::DesktopGameServices services({.serverUrl = days.url(), .sessionFile = sessionFile()});
        tk::platform::GameServicesPlugin::install(&services);
        if (refused) {
            // The kept record with its score edited: the server's replay refuses it (422).
            const std::string path = dataDir + DailyRun::PROGRESS_FILE;
            std::string kept = FileUtils::getInstance()->getStringFromFile(path);
            const size_t final = kept.find("final ");
            ASSERT_NE(final, std::string::npos);
            kept.insert(final + 6, "9");
            ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(kept, path));
            ASSERT_NE(keptTryShowing(text("daily_refused")), nullptr);
            shoot("daily_kept_refused_" + locale);
        } else {
            // The next day: the kept try's day is over, so it is dropped unsent.
            clock = kNight + 86400;
            ASSERT_NE(keptTryShowing(text("daily_closed")), nullptr);
            shoot("daily_kept_closed_" + locale);
        }
        EXPECT_EQ(DailyRun::keptTryDay("2027-01-06"), "");
        httplib::Client http("127.0.0.1", days.port());
        auto top = http.Get("/v1/daily/2027-01-05/top");
        ASSERT_TRUE(top);
        EXPECT_EQ(top->body, "[]");
        tk::platform::GameServicesPlugin::install(nullptr);
    }
}
