// The desktop host's answers: the notification file round trip, the analytics log, version, installed apps
// and finish.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "NativeCodeLauncher.h"
#include "engine/support/WallClock.h"
#include "platform/DesktopHost.h"
#include "platform/InstalledApps.h"
#include "tessark_config.h"

using tk::platform::DesktopHost;
using tk::platform::HostMethods;
using tk::platform::LocalNotification;
using tk::platform::LocalNotifications;

namespace {

class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::path(TESSARK_TEST_OUTPUT) / "desktop_host" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        HostMethods::instance().clear();
        tk::WallClock::pin(1700000000);
        host = std::make_unique<DesktopHost>(tk::platform::DesktopHostSettings{
            .writableDir = dir.string() + "/", .finishApplication = [this] { ++finishes; }});
        host->install(HostMethods::instance(), TESSARK_HOST_CLASS);
    }
    void TearDown() override {
        HostMethods::instance().clear();
        tk::WallClock::pin(std::nullopt);
    }

    std::filesystem::path dir;
    std::unique_ptr<DesktopHost> host;
    int finishes = 0;
};

TEST_F(DesktopHostTest, NotificationsSurviveInTheFileAndCancelWithdrawsThem) {
    NativeCodeLauncher::setLocalNotification("Your heroes miss you", 82800, 1, 0);
    NativeCodeLauncher::setLocalNotification("Two days already", 172800, 2, 0);
    NativeCodeLauncher::setLocalNotification("Rescheduled", 100, 1, 0);  // same id replaces
    NativeCodeLauncher::cancelLocalNotification(3);                      // nothing pending: harmless

    LocalNotifications reread((dir / "notifications.json").string());
    EXPECT_EQ(reread.pending(), (std::vector<LocalNotification>{{1, "Rescheduled", 1700000100},
                                                                {2, "Two days already", 1700172800}}));
    NativeCodeLauncher::cancelLocalNotification(1);
    EXPECT_EQ(reread.pending(), (std::vector<LocalNotification>{{2, "Two days already", 1700172800}}));
}

TEST_F(DesktopHostTest, AnUnreadableNotificationFileReadsAsNoneAndIsReplaced) {
    const auto path = dir / "notifications.json";
    for (const char* text : {"not json", "{\"id\":1}", "[{\"id\":\"x\",\"message\":1}]", "[1,2]"}) {
        SCOPED_TRACE(text);
        std::ofstream(path) << text;
        EXPECT_TRUE(LocalNotifications(path.string()).pending().empty());
    }
    NativeCodeLauncher::setLocalNotification("Back soon \"quoted\"\n", 5, 7, 0);
    EXPECT_EQ(LocalNotifications(path.string()).pending(),
              (std::vector<LocalNotification>{{7, "Back soon \"quoted\"\n", 1700000005}}));
}

TEST_F(DesktopHostTest, ScreenViewsAreAppendedToTheLocalLog) {
    NativeCodeLauncher::sendScreen("Game");
    NativeCodeLauncher::sendScreen("Unit\nforged line");
    std::ifstream log(host->analyticsLogPath());
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str(), "1700000000\tGame\n1700000000\tUnit forged line\n");
}

TEST_F(DesktopHostTest, AnswersVersionInstalledAppsAndFinish) {
    EXPECT_EQ(NativeCodeLauncher::getStoreVersionNo(), TESSARK_VERSION_NAME);
    EXPECT_FALSE(NativeCodeLauncher::isInstalled("com.tessark.runner"));
    NativeCodeLauncher::applicationFinish();
    EXPECT_EQ(finishes, 1);
    // The overlay methods are not the desktop host's: they stay no-ops until an overlay layer offers them.
    EXPECT_FALSE(NativeCodeLauncher::isReadyVideo());
}

TEST_F(DesktopHostTest, AnAppIsInstalledWhenItsDesktopEntryOrProgramIsPresent) {
    namespace fs = std::filesystem;
    const fs::path applications = dir / "share" / "applications", bin = dir / "bin";
    fs::create_directories(applications);
    fs::create_directories(bin);
    std::ofstream(applications / "com.example.entry.desktop") << "[Desktop Entry]\n";
    std::ofstream(applications / "outside.desktop") << "[Desktop Entry]\n";
    std::ofstream(bin / "com.example.program") << "#!/bin/sh\n";
    fs::permissions(bin / "com.example.program", fs::perms::owner_all);
    std::ofstream(bin / "com.example.plainfile") << "data\n";
    fs::create_directories(bin / "com.example.folder");
    const tk::platform::AppSearchPaths paths{{applications.string()}, {bin.string()}};
    const std::pair<const char*, bool> cases[] = {
        {"com.example.entry", true},
        {"com.example.program", true},
        {"com.example.plainfile", false},
        {"com.example.folder", false},
        {"com.example.absent", false},
        {"", false},
        {"../applications/outside", false},
        {"sub/com.example.entry", false},
        {".hidden", false},
    };
    for (const auto& [id, installed] : cases)
        EXPECT_EQ(tk::platform::isAppInstalled(id, paths), installed) << id;
}

}  // namespace
