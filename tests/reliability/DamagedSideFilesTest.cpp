// The files beside the store (pending notifications, settings, window geometry): any that cannot be read
// counts as absent, and the next write replaces it with a sound file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "DesktopOptions.h"
#include "engine/support/FileUtils.h"
#include "engine/support/UserDefault.h"
#include "platform/LocalNotifications.h"

namespace {

// Checks that the notification list, the settings and the window geometry survive unreadable
// files. Each test writes every damaged text in turn over its file, expects the reader to behave
// as if there were no file, then stores a value and reads it back. The fixture gives each process
// its own temporary directory and makes it the writable path, where the settings singleton finds
// its file. That singleton outlives a test unless destroyed, so TearDown drops it before removing
// the directory.
class DamagedSideFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tessark-side-files." + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        tk::FileUtils::getInstance()->setWritablePath(dir.string() + "/");
    }
    void TearDown() override {
        tk::UserDefault::destroyInstance();
        std::filesystem::remove_all(dir);
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    static void write(const std::string& file, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a reader opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::filesystem::path dir;
};

// Every reader gets the whole list, so each also meets text meant for the other formats.
const char* const kDamages[] = {
    "[1e999]",  // a number beyond double's range
    "[{\"id\":1e12,\"message\":\"m\",\"due\":5}]",
    "[{\"id\":1,\"message\":\"m\",\"due\":1e300}]",
    "\xff\xfe garbage",
    "<userDefault><entry key=\"",
    "1e999 800 -1 -1 0",
    "99999999999 2 3 4 1",
    "",
};

TEST_F(DamagedSideFilesTest, NotificationsFileThatCannotBeReadIsAbsentAndRewritten) {
    for (const char* damage : kDamages) {
        SCOPED_TRACE(damage);
        write(path("notifications.json"), damage);
        tk::platform::LocalNotifications notifications(path("notifications.json"));
        EXPECT_TRUE(notifications.pending().empty());
        // Cancelling an id that is not pending still counts as success, even over a damaged file.
        EXPECT_TRUE(notifications.cancel(2));
        ASSERT_TRUE(notifications.schedule({1, "come back", 1000}));
        EXPECT_EQ(notifications.pending(),
                  (std::vector<tk::platform::LocalNotification>{{1, "come back", 1000}}));
    }
}

TEST_F(DamagedSideFilesTest, SettingsFileThatCannotBeReadIsAbsentAndRewritten) {
    for (const char* damage : kDamages) {
        SCOPED_TRACE(damage);
        write(path("UserDefault.xml"), damage);
        // The singleton from the previous pass would answer from memory; destroying it makes
        // getInstance read the damaged file.
        tk::UserDefault::destroyInstance();
        tk::UserDefault* settings = tk::UserDefault::getInstance();
        EXPECT_TRUE(settings->getBoolForKey("key_push", true));
        settings->setIntegerForKey("key_bgm", 0);
        tk::UserDefault::destroyInstance();
        // The default asked for is 1, so a 0 can only have come from the rewritten file.
        EXPECT_EQ(tk::UserDefault::getInstance()->getIntegerForKey("key_bgm", 1), 0);
    }
}

TEST_F(DamagedSideFilesTest, GeometryFileThatCannotBeReadIsAbsentAndRewritten) {
    // The expected size comes from loading a file that does not exist, so the test follows the
    // loader's defaults without repeating their numbers.
    const tk::WindowGeometry fallback = tessark::loadWindowGeometry(path("absent.txt"));
    for (const char* damage : kDamages) {
        SCOPED_TRACE(damage);
        write(path("window.txt"), damage);
        const tk::WindowGeometry read = tessark::loadWindowGeometry(path("window.txt"));
        EXPECT_EQ(read.width, fallback.width);
        EXPECT_EQ(read.height, fallback.height);
        tk::WindowGeometry placed{600, 800, 10, 20, false};
        tessark::saveWindowGeometry(path("window.txt"), placed);
        EXPECT_EQ(tessark::loadWindowGeometry(path("window.txt")).x, 10);
    }
}

}  // namespace
