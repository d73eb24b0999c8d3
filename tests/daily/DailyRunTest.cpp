// A try of the daily board on the real play screen against a real server on loopback: the day's seed deals
// the same first board in every data folder, the day's team at its levels, no continue, no diamond and no
// shop; the player's own game comes back untouched and the try resumes where it was left; the first try of
// a day counts, later ones are practice and say so. Pictures: daily_play_<locale>.png,
// daily_result_<locale>.png.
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
    EXPECT_NE(labelShowing(TranslateManager::getInstance()->getString("daily_sign_in"), result), nullptr);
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
    for (auto [from, to] = firstMove(); from >= 0 && data->getMoveNum() < 5000;
         std::tie(from, to) = firstMove())
        data->playMove(from, to);
    ASSERT_TRUE(data->getBlinkCardGrids().empty());
    const std::string score = data->getScore().str();
    game->checkMove();
    auto* result = dynamic_cast<Modal*>(game->getChildByName(Game::RESULT_WINDOW_NAME));
    ASSERT_NE(result, nullptr);
    std::string counted = TranslateManager::getInstance()->getString("daily_counted");
    Utils::strReplace(counted, "%s", "1");
    EXPECT_TRUE(
        stepUntil([&] { return labelShowing(counted, result) != nullptr; }, [&] { step(1.0f / 30); }));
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
