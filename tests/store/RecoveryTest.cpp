// Crash safety and recovery of the save store: a file that cannot be read is kept aside and replaced by a
// fresh store, and a process killed in the middle of saves leaves a sound store with a complete board.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "StoreFixture.h"

// Spoils the store or kills its writer, then looks at what the next start makes of the file.
// soundStoreBytes() leaves a played, saved and closed store whose bytes a test can damage, and
// restartCapturingStderr() starts over the result and returns the message. The kill test forks
// only while no manager exists, so each child builds its own and the parent opens the store only
// after the child is dead.
class StoreRecoveryTest : public StoreTest {
  protected:
    // The bytes of a sound store holding a played game.
    std::string soundStoreBytes() {
        restart();
        playSomeGame(dm);
        dm->save();
        DataManager::destroyInstance();
        return readFile(dbPath());
    }

    // Starts the game over the file and returns what it wrote to standard error.
    std::string restartCapturingStderr() {
        testing::internal::CaptureStderr();
        restart();
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(StoreRecoveryTest, UnreadableFileIsKeptAsideAndAFreshStoreTakesItsPlace) {
    const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>> damages = {
        {"not a database", [](const std::string&) { return std::string(6000, 'x'); }},
        {"truncated", [](const std::string& sound) { return sound.substr(0, 4096 + 100); }},
        {"another key",
         [this](const std::string&) {
             std::filesystem::remove(dbPath());
             execSql("CREATE TABLE params (key TEXT NOT NULL, value TEXT NOT NULL)", "another-key-0000");
             return readFile(dbPath());
         }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // The sound store is written before the damage function runs, so the "another key" case
        // can remove that file and build its own in the same place.
        const std::string unreadable = damage(soundStoreBytes());
        writeFile(dbPath(), unreadable);

        const std::string message = restartCapturingStderr();
        EXPECT_NE(message.find("data.sqlite.unreadable-1"), std::string::npos) << message;
        EXPECT_EQ(readFile(dbPath() + ".unreadable-1"), unreadable) << "kept byte for byte";
        EXPECT_EQ(dm->getDiamond(), 0);
        EXPECT_TRUE(dm->getBoard().empty());
        EXPECT_FALSE(rows("params").empty());

        // The fresh store saves again from then on.
        dm->setTutorialState(23);
        dm->setDiamond(5);
        // This save writes only because the tutorial state was set to 23 above; a fresh store
        // starts at 0.
        dm->save();
        restart();
        EXPECT_EQ(dm->getDiamond(), 5);
        DataManager::destroyInstance();
        // The number in the name goes up while older kept files exist, so the next case would get
        // 2 instead of the expected 1.
        std::filesystem::remove(dbPath() + ".unreadable-1");
    }
}

TEST_F(StoreRecoveryTest, ASecondUnreadableFileDoesNotReplaceTheFirst) {
    writeFile(dbPath(), "first damaged store");
    restartCapturingStderr();
    DataManager::destroyInstance();
    writeFile(dbPath(), "second damaged store");
    restartCapturingStderr();
    EXPECT_EQ(readFile(dbPath() + ".unreadable-1"), "first damaged store");
    EXPECT_EQ(readFile(dbPath() + ".unreadable-2"), "second damaged store");
}

TEST_F(StoreRecoveryTest, EmptyFileGetsItsTableInPlace) {
    writeFile(dbPath(), "");
    // No message at all: an empty file counts as a new store, not as a damaged one.
    EXPECT_EQ(restartCapturingStderr(), "");
    EXPECT_FALSE(exists(dbPath() + ".unreadable-1"));
    EXPECT_EQ(rows("params").size(), 35u + 2 * 7 + 3 + 1);  // and the game record
}

TEST_F(StoreRecoveryTest, KilledDuringRepeatedSavesLeavesASoundStoreWithACompleteBoard) {
    soundStoreBytes();
    // The fixed seed repeats the same delays of 1 to 40 ms, though where a kill lands in a save
    // still depends on scheduling.
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> delayMicros(1000, 40000);
    int killedInsideATransaction = 0;
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            DataManager* manager = DataManager::getInstance();
            // The loop has no exit, so the child can never return into the test framework; only
            // the signal ends it.
            for (int i = 0;; ++i) {
                manager->setDiamond(i);
                manager->shuffleBoard();
                manager->save();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own";
        // Looked at before anything opens the store again, because SQLite rolls back a left-over
        // journal and removes it on the next read.
        if (exists(dbPath() + "-journal")) ++killedInsideATransaction;

        EXPECT_EQ(scalar("PRAGMA integrity_check"), "ok");
        // Three rows for each of the 25 cards and ten for the kill history make 85; a half-written
        // board would give another count.
        EXPECT_EQ(rows("board").size(), 25u * 3 + 10);
        restart();
        std::set<int> cells;
        for (const CardStruct& card : dm->getBoard()) cells.insert(card.gridNo);
        EXPECT_EQ(cells.size(), 25u);
        EXPECT_EQ(dm->getKillHistory(), (std::vector<int>{4, 6}));
        DataManager::destroyInstance();
    }
    EXPECT_GT(killedInsideATransaction, 0) << "no kill landed inside a save; the test proved nothing";
}
