// The player's files are the player's alone: the data folder is made 0700 and every file the game writes in
// it 0600 (the store, the server's database and log, the lock, the notifications, the
// session); one atomic writer takes the mode and a unique temporary name; a folder left open by an earlier
// version is tightened once, and what the game did not make is left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "DataFolderPrivacy.h"
#include "engine/support/FileUtils.h"
#include "network/LoopbackServer.h"
#include "platform/DataFolderLock.h"
#include "platform/LocalNotifications.h"
#include "platform/services/GameServicesSession.h"
#include "store/StoreFixture.h"

namespace fs = std::filesystem;

namespace {

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void writeWithMode(const fs::path& path, mode_t mode) {
    std::ofstream(path) << "x";
    ::chmod(path.c_str(), mode);
}

using PrivateFilesTest = StoreTest;

TEST_F(PrivateFilesTest, TheGameMakesItsFolderAndFilesForThePlayerAlone) {
    tk::FileUtils* files = tk::FileUtils::getInstance();
    const fs::path made = fs::path(dataDir) / "made" / "deeper";
    ASSERT_TRUE(files->createDirectory(made.string()));
    EXPECT_EQ(modeOf(made.parent_path()), 0700u);
    EXPECT_EQ(modeOf(made), 0700u);

    dm->setTutorialState(23);
    dm->save();
    EXPECT_EQ(modeOf(dbPath()), 0600u) << "the store";
    EXPECT_TRUE(files->writeStringToFile("settings", dataDir + "UserDefault.xml"));
    EXPECT_EQ(modeOf(dataDir + "UserDefault.xml"), 0600u);

    const tk::platform::DataFolderLock lock(dataDir);
    EXPECT_EQ(modeOf(dataDir + "tessark.lock"), 0600u) << "the lock";
    // A stale temporary of a fixed name (here a folder) stops no write: each write takes a unique one.
    fs::create_directories(dataDir + "notifications.json.tmp");
    fs::create_directories(dataDir + "game-services.json.tmp");
    tk::platform::LocalNotifications notifications(dataDir + "notifications.json");
    EXPECT_TRUE(notifications.schedule({1, "come back", 1706724309}));
    EXPECT_EQ(modeOf(dataDir + "notifications.json"), 0600u) << "the notifications";
    EXPECT_TRUE(tk::platform::writeSession(dataDir + "game-services.json", {"http://s", "ada", "token"}));
    EXPECT_EQ(modeOf(dataDir + "game-services.json"), 0600u) << "the session";
    EXPECT_TRUE(tk::writeFileAtomically(dataDir + "shared.txt", "x", 1, 0644));
    EXPECT_EQ(modeOf(dataDir + "shared.txt"), 0644u) << "the writer takes the mode it is given";
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory()) {
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << "left behind: " << name;
        }
    }

    LoopbackServer server;
    ASSERT_TRUE(server.running());
    EXPECT_EQ(modeOf(server.dataDir()), 0700u) << "the server's folder";
    EXPECT_EQ(modeOf(server.dataDir() / "tessark-server.sqlite"), 0600u) << "the server's database";
}

TEST_F(PrivateFilesTest, AFolderLeftOpenIsTightenedOnceAndWhatIsNotTheGamesIsLeftAlone) {
    const fs::path folder = fs::path(dataDir) / "old";
    fs::create_directories(folder / "info_feed");
    fs::permissions(folder, fs::perms(0755));
    fs::permissions(folder / "info_feed", fs::perms(0755));
    for (const char* name : {"data.sqlite", "data.sqlite.before-cloud-load", "tessark-server.sqlite",
                             "server.log", "tessark.lock", "notifications.json", "window.txt"})
        writeWithMode(folder / name, 0644);
    writeWithMode(folder / "info_feed" / "banner.png", 0644);
    writeWithMode(folder / "notes.txt", 0644);  // the player's own
    fs::create_symlink(folder / "notes.txt", folder / "UserDefault.xml");

    for (const bool folderIsTheGames : {false, true}) {
        SCOPED_TRACE(folderIsTheGames ? "the game's own folder" : "a folder the player named");
        const std::string notice = tessark::makeDataFolderPrivate(folder.string() + "/", folderIsTheGames);
        EXPECT_NE(notice.find(folder.string()), std::string::npos) << "said once: " << notice;
        EXPECT_EQ(tessark::makeDataFolderPrivate(folder.string() + "/", folderIsTheGames), "")
            << "nothing left to say";
        EXPECT_EQ(modeOf(folder), folderIsTheGames ? 0700u : 0755u);
        for (const char* name : {"data.sqlite", "data.sqlite.before-cloud-load", "tessark-server.sqlite",
                                 "server.log", "tessark.lock", "notifications.json", "window.txt"})
            EXPECT_EQ(modeOf(folder / name), 0600u) << name;
        EXPECT_EQ(modeOf(folder / "info_feed"), 0700u);
        EXPECT_EQ(modeOf(folder / "info_feed" / "banner.png"), 0600u);
        EXPECT_EQ(modeOf(folder / "notes.txt"), 0644u) << "not the game's, not even through a link";
    }
}

}  // namespace
