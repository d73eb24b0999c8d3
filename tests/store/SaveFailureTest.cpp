// Saves that cannot be written and stores that cannot be read: the last good store stays byte for byte,
// the failure is said once on stderr and once to the player, the next save tries again, a busy store is
// waited for, and a store that is there but cannot be read is never written over.
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "StoreFixture.h"
#include "platform/HostMethodIds.h"
#include "platform/RecordingHost.h"

using tk::platform::RecordingHost;

namespace {

// Writes that would make a file grow fail (with EFBIG) while it lives: a full file system without root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};

}  // namespace

class SaveFailureTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        host = std::make_unique<RecordingHost>(tk::platform::HostMethods::instance(), TESSARK_HOST_CLASS);
        host->answer(tk::platform::host::kShowAlertView);
        playSomeGame(dm);
        dm->save();
        goodStore = readFile(dbPath());
    }
    void TearDown() override {
        host.reset();
        StoreTest::TearDown();
    }

    // Saves `times` times with a changed state while `breakIt` holds; returns what reached stderr.
    std::string failingSaves(int times) {
        testing::internal::CaptureStderr();
        for (int i = 0; i < times; ++i) {
            dm->setDiamond(5000 + i);
            dm->save();
        }
        return testing::internal::GetCapturedStderr();
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    std::size_t alerts() const { return host->callsOf("showAlertView").size(); }

    // Fails saves through `breakIt`, checks what the player and the store see, mends with `mend`, and checks
    // that the next save goes through.
    void expectFailedSavesKeepTheStore(const std::function<void()>& breakIt,
                                       const std::function<void()>& mend) {
        breakIt();
        const std::string said = failingSaves(5);
        mend();
        EXPECT_EQ(count(said, "could not be saved"), 1) << said;
        EXPECT_EQ(alerts(), 1u) << "the player is told once";
        EXPECT_EQ(readFile(dbPath()), goodStore) << "the last good store is kept byte for byte";
        EXPECT_FALSE(exists(dbPath() + "-journal"));

        testing::internal::CaptureStderr();
        dm->setDiamond(777);
        dm->save();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("saved again"), std::string::npos);
        restart();
        EXPECT_EQ(dm->getDiamond(), 777);
        EXPECT_EQ(dm->getBoard().size(), 25u);
    }

    std::unique_ptr<RecordingHost> host;
    std::string goodStore;
};

TEST_F(SaveFailureTest, FullFileSystemKeepsTheLastGoodStoreAndTellsThePlayerOnce) {
    std::unique_ptr<FileSizeLimit> limit;
    expectFailedSavesKeepTheStore([&] { limit = std::make_unique<FileSizeLimit>(1024); },
                                  [&] { limit.reset(); });
}

TEST_F(SaveFailureTest, ReadOnlyStoreOrFolderKeepsTheLastGoodStoreAndTellsThePlayerOnce) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file modes; run this test as another user";
    const std::string folder = dataDir.substr(0, dataDir.size() - 1);
    const std::vector<std::pair<const char*, std::string>> cases = {{"read-only store", dbPath()},
                                                                    {"read-only folder", folder}};
    for (const auto& [name, target] : cases) {
        const std::string path = target;  // a copy the lambdas below can take
        SCOPED_TRACE(name);
        host = std::make_unique<RecordingHost>(tk::platform::HostMethods::instance(), TESSARK_HOST_CLASS);
        host->answer(tk::platform::host::kShowAlertView);
        goodStore = readFile(dbPath());
        struct stat before {};
        stat(path.c_str(), &before);
        expectFailedSavesKeepTheStore([&] { chmod(path.c_str(), before.st_mode & 0555); },
                                      [&] { chmod(path.c_str(), before.st_mode); });
    }
}

TEST_F(SaveFailureTest, StoreThatCannotBeReadIsNeverStartedOverNorWritten) {
    DataManager::destroyInstance();
    const bool root = geteuid() == 0;
    // A directory in the store's place fails for every user; mode 0000 only for users other than root.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a directory",
         [this] {
             std::filesystem::rename(dbPath(), dbPath() + ".kept");
             std::filesystem::create_directory(dbPath());
         }},
        {"mode 0000", [this] { chmod(dbPath().c_str(), 0); }},
    };
    for (const auto& [name, makeUnreadable] : cases) {
        SCOPED_TRACE(name);
        if (root && std::string(name) == "mode 0000") {
            std::printf("note: mode 0000 is not checked: root ignores file modes; run as another user\n");
            continue;
        }
        makeUnreadable();
        const std::string problem = DataManager::storeAccessProblem(dbPath());
        EXPECT_NE(problem.find("cannot be read"), std::string::npos) << problem;

        testing::internal::CaptureStderr();
        restart();
        dm->setTutorialState(23);
        for (int i = 0; i < 3; ++i) dm->save();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("could not be read"), std::string::npos) << said;
        EXPECT_EQ(count(said, "could not be saved"), 1) << said;
        EXPECT_EQ(alerts(), 1u);
        DataManager::destroyInstance();
        host = std::make_unique<RecordingHost>(tk::platform::HostMethods::instance(), TESSARK_HOST_CLASS);
        host->answer(tk::platform::host::kShowAlertView);

        if (std::filesystem::is_directory(dbPath())) {
            std::filesystem::remove(dbPath());
            std::filesystem::rename(dbPath() + ".kept", dbPath());
        } else {
            chmod(dbPath().c_str(), 0644);
        }
        EXPECT_EQ(readFile(dbPath()), goodStore) << "the real store is untouched";
    }
    EXPECT_EQ(DataManager::storeAccessProblem(dbPath()), "");
    EXPECT_EQ(DataManager::storeAccessProblem(dataDir + "none.sqlite"), "") << "no store is a fresh game";
}

TEST_F(SaveFailureTest, BusyStoreIsWaitedForAndAStoreBusyTooLongIsNotReadAsDefaults) {
    DataManager::destroyInstance();
    sqlite3* holder = nullptr;
    sqlite3_open(dbPath().c_str(), &holder);
    sqlite3mc_config(holder, "cipher", sqlite3mc_cipher_index("aes128cbc"));
    sqlite3mc_config_cipher(holder, "aes128cbc", "legacy", 0);
    sqlite3_key(holder, TESSARK_DB_KEY, static_cast<int>(std::strlen(TESSARK_DB_KEY)));

    // Held for a moment, as by a save: the start waits and reads the real values.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    });
    restart();
    release.join();
    EXPECT_EQ(dm->getDiamond(), 1234);
    EXPECT_EQ(dm->getBoard().size(), 25u);
    DataManager::destroyInstance();

    // Held past the time-out: the start reads nothing, says so, and saves nothing over the store.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    testing::internal::CaptureStderr();
    restart();
    dm->setTutorialState(23);
    dm->save();
    const std::string said = testing::internal::GetCapturedStderr();
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_NE(said.find("could not be read"), std::string::npos) << said;
    EXPECT_EQ(readFile(dbPath()), goodStore);
}

// A failed write names SQLite's own reason (a trigger's refusal here), not "not an error", and keeps the
// store.
TEST_F(SaveFailureTest, AFailedWriteSaysWhySqliteRefusedIt) {
    const std::vector<std::pair<std::string, std::string>> refusals = {
        {"no update",
         "CREATE TRIGGER refuse AFTER UPDATE ON params BEGIN SELECT RAISE(ABORT, 'no update'); END"},
        {"no insert",
         "CREATE TRIGGER refuse AFTER INSERT ON board BEGIN SELECT RAISE(ABORT, 'no insert'); END"},
    };
    for (const auto& [reason, trigger] : refusals) {
        SCOPED_TRACE(reason);
        ASSERT_EQ(execSql(trigger), SQLITE_OK);
        auto text = [this](const char* table) {
            std::string all;
            for (const keyValue& row : rows(table)) all += row.key + "=" + row.value + ";";
            return all;
        };
        const std::string params = text("params"), board = text("board");
        const std::string said = failingSaves(2);
        EXPECT_EQ(count(said, "could not be saved"), 1) << said;
        EXPECT_NE(said.find("(" + reason + ")"), std::string::npos) << said;
        EXPECT_EQ(said.find("not an error"), std::string::npos) << said;
        EXPECT_EQ(text("params"), params);
        EXPECT_EQ(text("board"), board);
        ASSERT_EQ(execSql("DROP TRIGGER refuse"), SQLITE_OK);
        dm->save();
    }
}
