// A cloud save brings values, never schema: whatever else a payload's store holds (triggers, views, extra
// tables, indices, damaged rows, duplicate keys, huge values) does not survive the restore, and the game
// saves on. And a cloud load killed at any of its steps leaves the old game or the new one at the next start,
// never a fresh store and the first-launch lesson.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "StoreFixture.h"
#include "engine/support/Base64.h"

namespace {

class CloudLoadSafetyTest : public StoreTest {
  protected:
    // A payload of the played game (diamonds 1234) after `sql` ran on its store.
    std::string payloadWith(const std::string& sql) {
        freshStore();
        playSomeGame(dm);
        dm->save();
        DataManager::destroyInstance();
        EXPECT_EQ(execSql(sql), SQLITE_OK) << sql;
        const std::string payload = tk::Base64::encode(std::string_view(readFile(dbPath())));
        freshStore();
        return payload;
    }
    // Another install: no store until the manager makes one.
    void freshStore() {
        DataManager::destroyInstance();
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            std::filesystem::remove_all(entry);
        restart();
    }
    std::string schema() const {
        return scalar(
            "SELECT group_concat(type || ' ' || name, ', ') FROM (SELECT type, name FROM sqlite_master "
            "ORDER BY name)");
    }
    // Saves a change and starts again: true when the save went through and came back.
    bool savesOn() {
        testing::internal::CaptureStderr();
        dm->setDiamond(4321);
        dm->save();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("could not be saved"), std::string::npos) << said;
        restart();
        return dm->getDiamond() == 4321;
    }
};

TEST_F(CloudLoadSafetyTest, OnlyThePayloadsValuesSurviveARestore) {
    struct Case {
        const char* name;
        std::string sql;
        int diamonds;  // what the restored game holds: the played game's 1234 unless the row is damaged
        std::function<void(DataManager*)> check;
    };
    auto playedBoard = [](DataManager* manager) { EXPECT_EQ(manager->getBoard().size(), 25u); };
    const std::vector<Case> cases = {
        {"a trigger refusing every save",
         "CREATE TRIGGER refuse AFTER UPDATE ON params BEGIN SELECT RAISE(ABORT, 'refused'); END", 1234,
         playedBoard},
        {"a trigger emptying the saved board",
         "CREATE TRIGGER wipe AFTER INSERT ON board BEGIN DELETE FROM board; END", 1234, playedBoard},
        {"a view, an extra table and an index",
         "CREATE VIEW peek AS SELECT * FROM params; CREATE TABLE extra (x); INSERT INTO extra "
         "VALUES (randomblob(100000)); CREATE INDEX byKey ON params (key)",
         1234, playedBoard},
        {"damaged rows",
         "UPDATE params SET value = 'lots' WHERE key = '_diamond'; UPDATE params SET value = '99' WHERE key "
         "= '_grid'; UPDATE params SET value = '-5' WHERE key = '_unitLvs_3'",
         0,
         [](DataManager* manager) {
             EXPECT_EQ(manager->getGrid(), 5);
             EXPECT_EQ(manager->getUnitLv(3), 0);
         }},
        {"duplicate keys (the first row counts)", "INSERT INTO params VALUES ('_diamond', '999')", 1234,
         [](DataManager*) {}},
        {"huge values",
         "UPDATE params SET value = printf('%.5000c', '9') WHERE key = '_highScore'; INSERT INTO params "
         "VALUES ('_junk', printf('%.300000c', 'x'))",
         1234, [](DataManager* manager) { EXPECT_EQ(manager->getHighScore(), 0); }},
        {"an endless view in the board's place",
         "DROP TABLE board; CREATE VIEW board AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 "
         "FROM n) SELECT i AS rowid, '_boardData_lv_' || i AS key, '1' AS value FROM n",
         1234, [](DataManager* manager) { EXPECT_TRUE(manager->getBoard().empty()); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string payload = payloadWith(test.sql);
        ASSERT_TRUE(dm->cloudLoad(payload));
        EXPECT_EQ(schema(), "table board, table params");
        EXPECT_EQ(scalar("SELECT count(*) FROM params WHERE key = '_junk'"), "0");
        EXPECT_EQ(dm->getDiamond(), test.diamonds);
        test.check(dm);
        restart();
        EXPECT_EQ(dm->getDiamond(), test.diamonds);
        test.check(dm);
        EXPECT_TRUE(savesOn());
        if (!dm->getBoard().empty()) {
            EXPECT_EQ(dm->getBoard().size(), 25u) << "the saved board is kept";
        }
    }
}

// The load runs in a child process that is killed (SIGKILL) right after each of its steps; the next start
// finds the game from before the load, or the loaded one, and says when it had to put one back.
TEST_F(CloudLoadSafetyTest, ALoadKilledAtAnyStepLeavesTheOldGameOrTheNewOne) {
    playSomeGame(dm);
    dm->setDiamond(2000);
    dm->save();
    const std::string payload = dm->base64Encode();
    struct Step {
        const char* name;
        int diamondsAfter;
        bool saysSo;
    };
    for (const Step& step : {Step{"values read", 1111, false}, Step{"new store made", 1111, false},
                             Step{"store kept aside", 2000, true}, Step{"new store in place", 2000, false}}) {
        SCOPED_TRACE(step.name);
        dm->setDiamond(1111);
        dm->save();
        DataManager::destroyInstance();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string stopAt = step.name;
            DataManager::cloudLoadStepDone = [&stopAt](std::string_view done) {
                if (done == stopAt) raise(SIGKILL);
            };
            DataManager::getInstance()->cloudLoad(payload);
            _exit(3);  // the step was never reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        testing::internal::CaptureStderr();
        restart();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(dm->getDiamond(), step.diamondsAfter);
        EXPECT_TRUE(dm->getTutorialEndFlg()) << "never the first-launch lesson";
        EXPECT_EQ(dm->getBoard().size(), 25u);
        EXPECT_EQ(said.find("cut off") != std::string::npos, step.saysSo) << said;
        EXPECT_FALSE(exists(dbPath() + ".from-cloud"));
        EXPECT_FALSE(exists(dbPath() + ".restore"));
        EXPECT_TRUE(savesOn());
    }
}

}  // namespace
