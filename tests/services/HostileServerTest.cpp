// The game against a hostile server of the test's own on loopback: a sign-in answered with a
// 100,000-character token and name is refused and nothing is kept, the leaderboard takes at most the rows it
// asked for with names cleaned (or refuses an answer of thousands of rows), and a feed of 5,000 ads with
// pictures of nearly 4 MiB fetches a few pictures, a few at a time, within the picture folder's bound.
#include <filesystem>
#include <fstream>

#include "LumoAdManager.h"
#include "NativeCodeLauncher.h"
#include "ServerAddress.h"
#include "engine/network/HttpClient.h"
#include "network/HostileServer.h"
#include "platform/overlays/LeaderboardOverlay.h"
#include "platform/services/AnswerBounds.h"
#include "services/LoopbackServicesFixture.h"

namespace fs = std::filesystem;

namespace {

class HostileServerTest : public LoopbackServicesFixture {
  protected:
    // The plug-in speaking to `hostile`, signed in already when `session` holds.
    void useServer(const HostileServer& hostile, bool session) {
        ASSERT_TRUE(hostile.running());
        tk::platform::GameServicesPlugin::install(nullptr);
        services.reset();
        const std::string sessionFile = writablePath() + "game-services.json";
        if (session)
            std::ofstream(sessionFile)
                << R"({"server":")" << hostile.url() << R"(","name":"ada","token":"a-good-token"})";
        services =
            std::make_unique<tk::platform::DesktopGameServices>(tk::platform::DesktopGameServicesSettings{
                .serverUrl = hostile.url(),
                .serverName = "",
                .askPassword = true,
                .sessionFile = sessionFile,
                .suggestedName = "",
                .overlayParent = [this] { return overlays->root(); },
                .translate = {},
            });
        tk::platform::GameServicesPlugin::install(services.get());
    }
    bool allAnswered() {
        return waitFor([] { return tk::HttpClient::getInstance()->pendingCount() == 0; });
    }
};

TEST_F(HostileServerTest, ASignInWithAHugeTokenAndNameIsRefusedAndNothingIsKept) {
    const HostileServer hostile;
    useServer(hostile, false);
    services->beginUserInitiatedSignIn();
    ASSERT_TRUE(waitFor([this] { return services->signInOverlay() != nullptr; }));
    typeSignIn("ada", "correct horse");
    ASSERT_TRUE(allAnswered());
    EXPECT_FALSE(services->isSignedIn());
    EXPECT_FALSE(fs::exists(writablePath() + "game-services.json"));
}

TEST_F(HostileServerTest, TheLeaderboardTakesTheRowsItAskedForWithNamesCleaned) {
    for (const std::size_t rows : {600, 20000}) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        const HostileServer hostile(rows, 40);
        useServer(hostile, true);
        ASSERT_TRUE(services->isSignedIn());
        NativeCodeLauncher::openRanking();
        ASSERT_TRUE(waitFor([this] { return services->leaderboardOverlay() != nullptr; }));
        const std::vector<std::string> shown = services->leaderboardOverlay()->shownRows();
        services->leaderboardOverlay()->close();
        if (rows == 20000) {
            EXPECT_TRUE(shown.empty()) << "an answer beyond its bound is not read";
            continue;
        }
        ASSERT_EQ(shown.size(), 10u);
        EXPECT_EQ(shown.front().rfind("#1 evil[2Jnnn", 0), 0u) << shown.front();
        for (const std::string& row : shown) {
            for (const char* hidden : {"\xe2\x80\xae", "\xe2\x81\xa6", "\x07", "\x1b"})
                EXPECT_EQ(row.find(hidden), std::string::npos) << row;
        }
        EXPECT_EQ(tk::platform::shownName(std::string(100000, 'n')).size(),
                  tk::platform::kMaxShownNameCharacters);
        EXPECT_EQ(tk::platform::shownName("\xe2\x80\xae\xff\xc0\xafok\xe6\x97\xa5"), "ok\xe6\x97\xa5");
    }
}

TEST_F(HostileServerTest, AFeedOfThousandsOfAdsFetchesAFewPicturesWithinTheFolderBound) {
    const HostileServer hostile;
    ASSERT_TRUE(hostile.running());
    const std::string folder = writablePath() + LumoAdManager::IMAGE_FOLDER;
    fs::create_directories(folder);
    std::ofstream(folder + "named-by-no-feed.png") << "old";
    ServerAddress::set(hostile.url());
    LumoAdManager::destroyInstance();
    LumoAdManager::getInstance()->requestInfo();
    // Each stored picture is synced to disk: a slow disk takes seconds for the folder's 32 MiB.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (hostile.pictureRequests() == 0 || tk::HttpClient::getInstance()->pendingCount() > 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        step(1.0f / 30);
    }
    ServerAddress::set("");
    EXPECT_EQ(LumoAdManager::getInstance()->getAds().size(), LumoAdManager::MAX_ADS);
    EXPECT_LE(hostile.pictureRequests(), int(LumoAdManager::MAX_ADS) + 1)
        << "the ads' pictures and the pop-up's";
    EXPECT_LE(hostile.mostPicturesAtOnce(), 4) << "the client's connections to one server";
    std::uintmax_t stored = 0;
    for (const auto& entry : fs::directory_iterator(folder)) stored += entry.file_size();
    EXPECT_LE(stored, LumoAdManager::MAX_IMAGE_FOLDER_BYTES);
    EXPECT_GT(stored, 0u);
    EXPECT_FALSE(fs::exists(folder + "named-by-no-feed.png")) << "pictures no feed names are removed";
    LumoAdManager::destroyInstance();
}

}  // namespace
