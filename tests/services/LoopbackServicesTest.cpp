// The game services end to end on loopback: the cloud-save screen and the play scene with the desktop
// plug-in against the real server. Sign-in and the one time fetch, refused sign-ins, a save whose new time
// shows at once, the rank on the play screen, the leaderboard overlay and a damaged saved game refused.
#include <httplib.h>
#include <picojson.h>
#include <sys/stat.h>

#include "Game.h"
#include "GameServices.h"
#include "NativeCodeLauncher.h"
#include "engine/render/Label.h"
#include "platform/overlays/LeaderboardOverlay.h"
#include "platform/services/GameServicesSession.h"
#include "services/LoopbackServicesFixture.h"

using namespace tk::platform::services_status;

// Drives the cloud-save screen, the play scene and the desktop plug-in with taps and frame steps
// against an HTTP server on 127.0.0.1. Outcomes are judged by what the screen shows, by what the
// state manager and its store file hold, and by how many requests to a route the server has
// counted. Answers arrive some frames after the call that asked for them, so a test waits on a
// condition before it checks what the answer changed. Other players come in by plain HTTP, which
// leaves the plug-in's own session alone.
class LoopbackServicesTest : public LoopbackServicesFixture {
  protected:
    // Another player, straight through HTTP: his token.
    std::string otherPlayer(const std::string& name, int score) {
        // These requests bypass the plug-in but reach the same server, so requestsTo counts them
        // too: one score of another player and one of the signed-in player make 2.
        httplib::Client client("127.0.0.1", server->port());
        auto signedIn =
            client.Post("/v1/players/sign-in", "{\"name\":\"" + name + "\",\"password\":\"secret pass\"}",
                        "application/json");
        picojson::value answer;
        if (!signedIn) return {};
        picojson::parse(answer, signedIn->body);
        const std::string token = answer.get("token").to_str();
        client.Post("/v1/leaderboards/highscore/scores", {{"Authorization", "Bearer " + token}},
                    "{\"score\":" + std::to_string(score) + "}", "application/json");
        return token;
    }
    std::string timeShown() const {
        auto* label = dynamic_cast<tk::Label*>(screen->getChildByName("time_saved"));
        return label ? label->getString() : "(none)";
    }
    // Taps yes on the open confirm window (its buttons stand 160 or 210 below the centre).
    void confirm(float below) {
        // The window gets half a second to open before the tap. With below at 160 the tap lands at
        // (514, 352), with 210 at (514, 302).
        step(0.5f);
        tap({384 + 130, 512 - below});
    }
};

TEST_F(LoopbackServicesTest, SignInFromTheCloudScreenFetchesTheSavedGameOnce) {
    ASSERT_TRUE(signInFromCloudScreen("ada", "correct horse"));
    EXPECT_TRUE(waitFor([this] { return requestsTo("GET /v1/saved-game") == 1; }));
    // The wait above ends at the first fetch; another second of frames gives a repeated one time
    // to show up in the count.
    stepFor(1.0f);
    EXPECT_EQ(requestsTo("GET /v1/saved-game"), 1);
    // button2 saves and button3 loads: after a sign-in without a saved game there is something to
    // send but nothing to fetch.
    EXPECT_TRUE(button("button2")->isEnabled());
    EXPECT_FALSE(button("button3")->isEnabled()) << "no saved game yet";
    EXPECT_EQ(timeShown(), "No data");

    const std::string session = fileText(writablePath() + "game-services.json");
    EXPECT_NE(session.find("\"name\":\"ada\""), std::string::npos);
    EXPECT_EQ(session.find("correct horse"), std::string::npos) << "the password is never kept";
}

TEST_F(LoopbackServicesTest, ARefusedOrUnreachableSignInClearsTheTimeAndFetchesNothing) {
    // The first sign-in under a name sets its password, here to secret pass; without it the
    // sign-in below would create the player instead of being refused.
    otherPlayer("ada", 0);
    openCloudScreen();
    tapNamed("button1");
    ASSERT_TRUE(waitFor([this] { return services->signInOverlay() != nullptr; }));
    typeSignIn("ada", "not the password");
    ASSERT_TRUE(waitFor([this] { return !services->signInOverlay()->isWaiting(); }));
    EXPECT_EQ(services->signInOverlay()->errorText(), "Wrong password.");
    // The time is -1 while the refused sign-in is still open; giving it up with cancel brings it
    // to 0.
    EXPECT_EQ(data->getCloudSaveTime(), -1);
    step(0.5f);
    EXPECT_FALSE(savePng("sign_in_wrong_password_en").empty());
    tap(services->signInOverlay()->cancelButton()->convertToWorldSpace({20, 20}));
    ASSERT_TRUE(waitFor([this] { return button("button1")->isEnabled(); }));
    EXPECT_EQ(data->getCloudSaveTime(), 0);
    EXPECT_FALSE(services->isSignedIn());
    EXPECT_FALSE(button("button2")->isEnabled());
    EXPECT_EQ(requestsTo("GET /v1/saved-game"), 0);

    server->stop();
    tapNamed("button1");
    ASSERT_TRUE(waitFor([this] { return services->signInOverlay() != nullptr; }));
    typeSignIn("ada", "correct horse");
    ASSERT_TRUE(waitFor([this] { return !services->signInOverlay()->isWaiting(); }));
    EXPECT_EQ(services->signInOverlay()->errorText(), "Could not reach the game server.");
    services->signInOverlay()->close();
    ASSERT_TRUE(waitFor([this] { return button("button1")->isEnabled(); }));
    EXPECT_EQ(data->getCloudSaveTime(), 0);
}

TEST_F(LoopbackServicesTest, ASaveShowsTheNewTimeWithoutReopeningAndATimeFetchLeavesTheStore) {
    ASSERT_TRUE(signInFromCloudScreen("ada", "correct horse"));
    ASSERT_TRUE(waitFor([this] { return requestsTo("GET /v1/saved-game") == 1; }));
    data->setDiamond(321);
    tapNamed("button2");
    confirm(160);
    ASSERT_TRUE(waitFor([this] { return data->getCloudSaveTime() > 0 && button("button2")->isEnabled(); }));
    const int first = data->getCloudSaveTime();
    EXPECT_EQ(timeShown(), CloudSave::timeText(first));
    EXPECT_TRUE(button("button3")->isEnabled());

    tapNamed("button2");
    confirm(160);
    ASSERT_TRUE(waitFor([&] { return data->getCloudSaveTime() > first && button("button2")->isEnabled(); }));
    EXPECT_EQ(timeShown(), CloudSave::timeText(data->getCloudSaveTime()));

    // Another visit fetches the time only: the store stays as it lies.
    data->setDiamond(5);
    // Saved first, so that memory and file agree; the file is then compared as a whole, and a
    // fetch that changed the store would show.
    data->save();
    const std::string store = fileText(data->getDbPath());
    openCloudScreen();
    // One fetch at sign-in, one after each of the two saves and one for this visit make 4.
    EXPECT_EQ(requestsTo("GET /v1/saved-game"), 4);
    EXPECT_EQ(fileText(data->getDbPath()), store);
    EXPECT_EQ(data->getDiamond(), 5);
    auto* layer = dynamic_cast<GameServices*>(screen->getChildByTag(CloudSave::TAG_SERVICES));
    ASSERT_TRUE(layer && layer->getCloudSummary());
    EXPECT_EQ(layer->getCloudSummary()->diamond, 321);
}

TEST_F(LoopbackServicesTest, TheRankFromTheServerShowsOnThePlayScreen) {
    ASSERT_TRUE(signInFromCloudScreen("ada", "correct horse"));
    // 900 beats the 500 posted next, which puts the signed-in player at rank 2.
    otherPlayer("bob", 900);
    NativeCodeLauncher::postHighScore(500);
    ASSERT_TRUE(waitFor([this] { return requestsTo("POST /v1/leaderboards/highscore/scores") == 2; }));
    Game* game = Game::scene();
    runScene(game);
    step(0);
    auto title = [game] { return dynamic_cast<tk::Label*>(game->getChildByTag(Game::TAG_HIGH_SCORE_TITLE)); };
    EXPECT_TRUE(waitFor([&] { return title() && title()->getString() == "HIGH SCORE(#2)"; }));
    EXPECT_EQ(data->getGameCenterRank(), 2);
}

TEST_F(LoopbackServicesTest, TheLeaderboardListsTheTopScoresWithThePlayersRowMarked) {
    ASSERT_TRUE(signInFromCloudScreen("ada", "correct horse"));
    otherPlayer("bob", 900);
    otherPlayer("cy", 300);
    // No wait stands between the score and the opening of the list, so the list has to take in a
    // score that was only just sent.
    NativeCodeLauncher::postHighScore(12500);
    NativeCodeLauncher::openRanking();
    ASSERT_TRUE(waitFor([this] { return services->leaderboardOverlay() != nullptr; }));
    EXPECT_EQ(services->leaderboardOverlay()->shownRows(),
              (std::vector<std::string>{"#1 ada 12,500", "#2 bob 900", "#3 cy 300"}))
        << "the score submitted just before is in the list";
    EXPECT_EQ(services->leaderboardOverlay()->markedRow(), 0);
    step(0.1f);
    EXPECT_FALSE(savePng("leaderboard_overlay_en").empty());
    services->leaderboardOverlay()->close();
    EXPECT_EQ(services->leaderboardOverlay(), nullptr);

    services->signOut();
    NativeCodeLauncher::openRanking();
    EXPECT_EQ(services->leaderboardOverlay(), nullptr) << "never inside the call";
    ASSERT_TRUE(waitFor([this] { return services->leaderboardOverlay() != nullptr; }));
    EXPECT_TRUE(services->leaderboardOverlay()->shownRows().empty());
}

TEST_F(LoopbackServicesTest, ADamagedSavedGameIsRefusedAndTheStoreStays) {
    ASSERT_TRUE(signInFromCloudScreen("ada", "correct horse"));
    picojson::value session;
    picojson::parse(session, fileText(writablePath() + "game-services.json"));
    httplib::Client client("127.0.0.1", server->port());
    // The Base64 of a few bytes that are no store.
    auto put = client.Post("/v1/saved-game", {{"Authorization", "Bearer " + session.get("token").to_str()}},
                           R"({"name":"save_data","data":"bm90IGEgc3RvcmU="})", "application/json");
    // The server accepts the bytes as they are, so the refusal has to come from the game when it
    // loads them.
    ASSERT_TRUE(put && put->status == 200);
    data->setDiamond(42);
    data->save();
    const std::string store = fileText(data->getDbPath());

    openCloudScreen();
    ASSERT_TRUE(waitFor([this] { return button("button3")->isEnabled(); }));
    tapNamed("button3");
    confirm(210);
    // Sign-in, the visit and the load itself each fetch once, which makes 3.
    ASSERT_TRUE(waitFor([this] { return requestsTo("GET /v1/saved-game") == 3; }));
    // The closed window marks the end of the load; checking the store sooner could pass before
    // anything had been tried.
    ASSERT_TRUE(waitFor([this] { return screen->getChildByTag(CloudSave::TAG_WINDOW) == nullptr; }));
    EXPECT_EQ(DataManager::getInstance(), data);
    EXPECT_EQ(data->getDiamond(), 42);
    EXPECT_EQ(fileText(data->getDbPath()), store);
    // A load that replaces the store leaves a backup, so no backup means it stopped before
    // touching the file.
    EXPECT_FALSE(tk::FileUtils::getInstance()->isFileExist(data->getCloudBackupPath()));
}

namespace {
// Counts what the plug-in reports.
struct CountingListener : tk::platform::GameServicesListener {
    void onConnectionStatusChanged(int status) override { statuses.push_back(status); }
    void onLoadGameData(const tk::platform::SavedGame*, const std::string&) override { ++loads; }
    // Successes add 1 and failures 100, so one number holds both: 102 would be two successes and
    // one failure.
    void onSaveGameData(bool success, const std::string&) override { saves += success ? 1 : 100; }
    void onPlayerCenteredScores(const std::string&, int, int, const std::string&) override {}
    std::vector<int> statuses;
    int loads = 0;
    int saves = 0;
};
}  // namespace

TEST_F(LoopbackServicesTest, AnswersComeLaterAndTheSessionIsPrivateToItsServer) {
    CountingListener counted;
    services->setListener(&counted);
    services->loadAllGameData();
    const uint8_t bytes[] = {'x'};
    services->saveGameData("save_data", bytes, 1);
    EXPECT_EQ(counted.loads + counted.saves, 0) << "never inside the call";
    step(0.1f);
    EXPECT_EQ(counted.loads, 1);
    EXPECT_EQ(counted.saves, 100) << "signed out, a save fails";

    services->beginUserInitiatedSignIn();
    typeSignIn("ada", "correct horse");
    ASSERT_TRUE(waitFor([&] { return !counted.statuses.empty(); }));
    EXPECT_EQ(counted.statuses, std::vector<int>{kConnected});
    const std::string session = writablePath() + "game-services.json";
    struct stat info {};
    ASSERT_EQ(::stat(session.c_str(), &info), 0);
    // 0777 cuts the file type off the mode; 0600 lets the owner alone read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The same folder pointed at another server holds no session for it.
    tk::platform::DesktopGameServices elsewhere({.serverUrl = "http://127.0.0.1:1", .sessionFile = session});
    // The file exists but was written for the fixture's server, so it counts for nothing at this
    // address.
    EXPECT_FALSE(elsewhere.isSignedIn());
    // This puts a new plug-in in place that has the session file alone to go by, and it needs its
    // listener set again below.
    startServices();
    EXPECT_TRUE(services->isSignedIn()) << "kept over a restart";
    // The server inside the game keeps its session by name, whatever port it takes next time.
    const std::string named = writablePath() + "named.json";
    // The first field is the server the session belongs to. It matches a plug-in given that
    // serverName, whatever its address; without a name the address is compared and does not match.
    ASSERT_TRUE(tk::platform::writeSession(named, {"this machine", "ada", "00ff"}));
    EXPECT_TRUE(tk::platform::DesktopGameServices(
                    {.serverUrl = "http://127.0.0.1:1", .serverName = "this machine", .sessionFile = named})
                    .isSignedIn());
    EXPECT_FALSE(tk::platform::DesktopGameServices({.serverUrl = "http://127.0.0.1:1", .sessionFile = named})
                     .isSignedIn());
    services->setListener(&counted);
    services->signOut();
    EXPECT_FALSE(services->isSignedIn());
    // Sign-out deletes the file within the call, while the listener hears of it a step later.
    EXPECT_FALSE(tk::FileUtils::getInstance()->isFileExist(session));
    step(0.1f);
    EXPECT_EQ(counted.statuses.back(), kSignedOut);
}

TEST(DesktopPlayerName, TheDesktopUsersNameInTheServersAlphabet) {
    using tk::platform::DesktopGameServices;
    EXPECT_EQ(DesktopGameServices::playerNameFrom("ada"), "ada");
    // The two bytes of the o with umlaut, the space and the apostrophe drop out; the hyphen, dot
    // and underscore stay.
    EXPECT_EQ(DesktopGameServices::playerNameFrom("J\xc3\xb6rg O'Neil-2.x_y"), "JrgONeil-2.x_y");
    EXPECT_EQ(DesktopGameServices::playerNameFrom(std::string(40, 'a')), std::string(32, 'a'));
    EXPECT_EQ(DesktopGameServices::playerNameFrom("\xe5\xa4\xaa\xe9\x83\x8e"), "");
}
