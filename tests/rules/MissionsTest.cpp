// Missions and their progress pairs, the login bonus across midnight UTC, the reminders and the free-bonus
// wait.
#include <algorithm>
#include <fstream>

#include "RulesFixture.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/support/UserDefault.h"
#include "engine/support/WallClock.h"
#include "platform/RecordingHost.h"
#include "tessark_config.h"

namespace {

// One second more is 1706745600, exactly 19754 days of 86400 seconds, so adding 1 crosses into the
// next UTC day.
constexpr std::int64_t kJan31LastSecondUtc = 1706745599;  // 2024-01-31 23:59:59 UTC

}  // namespace

TEST_F(RulesTest, MissionTablesAreInStorageOrder) {
    const std::vector<MissionRecord> missions = dm->getMissionList();
    ASSERT_EQ(missions.size(), 17u);
    // The list isn't in the order of play: the first record stored is the third mission, as orders
    // count from 0.
    EXPECT_EQ(missions[0].order, 2);
    EXPECT_EQ(missions[0].goal, 250);
    EXPECT_EQ(missions[16].kind, MissionKind::HighScore);
    std::vector<int> orders;
    for (const MissionRecord& m : missions) orders.push_back(m.order);
    std::sort(orders.begin(), orders.end());
    // Sorted orders that run 0 to 16 have no gap and no repeat, so each progress value below 17
    // belongs to exactly one mission.
    for (int i = 0; i < 17; ++i) EXPECT_EQ(orders[i], i);
    EXPECT_EQ(dm->getMissionIconSuffix(), (std::vector<std::string>{"w", "e", "s", "s", "s", "m", "h"}));
}

TEST_F(RulesTest, CurrentMissionFollowsTheProgress) {
    const struct {
        int progress;
        MissionKind kind;
        int goal;
    } cases[] = {{0, MissionKind::EnemyHp, 150},      {1, MissionKind::Moves, 200},
                 {5, MissionKind::SkillCardLevel, 4}, {6, MissionKind::ChargeSkill, 4},
                 {7, MissionKind::SkillsUsed, 1},     {16, MissionKind::HighScore, 1},
                 {17, MissionKind::None, 0}};
    for (const auto& c : cases) {
        dm->setMissionProgress(c.progress);
        EXPECT_EQ(dm->getCurrentMission().kind, c.kind) << c.progress;
        EXPECT_EQ(dm->getCurrentMission().goal, c.goal) << c.progress;
    }
    // Mission 0 has no predecessor, and the answer is a record of kind None, the same kind that
    // progress 17 gives past the end.
    dm->setMissionProgress(0);
    EXPECT_EQ(dm->getPrevMission().kind, MissionKind::None);
}

TEST_F(RulesTest, AnAchievedMissionWaitsForItsReward) {
    // Progress counts the missions achieved and received counts the rewards collected. Progress
    // one ahead of received means that mission 0 is achieved and its reward is still waiting.
    dm->setMissionProgress(1);
    dm->setMissionReceived(0);
    EXPECT_TRUE(dm->isCurrentMissionComplete());
    EXPECT_TRUE(dm->checkMission());
    EXPECT_EQ(dm->getMissionProgress(), 1);                            // nothing more counted
    EXPECT_EQ(dm->getCurrentMissionProgress(), std::make_pair(1, 1));  // mission 0 is of kind 1
}

TEST_F(RulesTest, CollectingARewardAchievesAMissionAlreadyMet) {
    dm->setMissionProgress(1);
    dm->setMissionReceived(0);
    // The moves are made while the reward of mission 0 is still waiting. They count for mission 1
    // once it is collected, but 150 of 200 isn't enough yet.
    dm->setMoveNum(150);
    dm->setMissionReceived(1);  // reward collected: mission 1 (200 moves) is current
    EXPECT_EQ(dm->getCurrentMissionProgress(), std::make_pair(150, 200));
    EXPECT_FALSE(dm->checkMission());

    dm->setMoveNum(250);
    EXPECT_TRUE(dm->checkMission());
    EXPECT_EQ(dm->getMissionProgress(), 2);
    // The pair stops at the goal, so 250 moves read as 200 of 200. It still describes mission 1,
    // whose reward hasn't been collected.
    EXPECT_EQ(dm->getCurrentMissionProgress(), std::make_pair(200, 200));
}

TEST_F(RulesTest, MissionsJudgedOnTheGameState) {
    const struct {
        int progress;
        std::vector<std::string> board;
        int skillsUsed;
        bool achieved;
        std::pair<int, int> runningProgress;  // before checkMission
    } cases[] = {
        {5, {"Y3", "Y2"}, 0, false, {3, 4}},  // skill card of level 4 on the board
        {5, {"Y4", "B9"}, 0, true, {4, 4}},  {7, {"B1"}, 0, false, {0, 1}},  // use 1 skill
        {7, {"B1"}, 1, true, {1, 1}},        {11, {"B1"}, 4, false, {4, 5}},
        {0, {"B1"}, 9, false, {0, 1}},  // kind 1 is counted on the move, not here
        {6, {"Y9"}, 9, false, {0, 1}},  // kind 3 likewise
    };
    for (const auto& c : cases) {
        layBoard(c.board);
        dm->setUseSkillNum(c.skillsUsed);
        // Equal values mean that no reward is waiting, so the mission at this position is the one
        // judged.
        dm->setMissionProgress(c.progress);
        dm->setMissionReceived(c.progress);
        // Read before checkMission(), which may move the progress on.
        EXPECT_EQ(dm->getCurrentMissionProgress(), c.runningProgress) << c.progress;
        EXPECT_EQ(dm->checkMission(), c.achieved) << c.progress;
        EXPECT_EQ(dm->getMissionProgress(), c.progress + (c.achieved ? 1 : 0));
    }
}

TEST_F(RulesTest, HighScoreMissionAndTheEndOfTheSequence) {
    dm->setMissionProgress(16);
    dm->setMissionReceived(16);
    // Reaching the high score is enough, it needn't be beaten.
    EXPECT_TRUE(dm->checkMission());  // a score of 0 against a high score of 0
    // The end depends on the reward, not on the achievement: progress is already 17 here, but the
    // flag turns true only when received reaches 17 as well.
    EXPECT_FALSE(dm->getMissionEndFlg());
    dm->setMissionReceived(17);
    EXPECT_TRUE(dm->getMissionEndFlg());
    EXPECT_FALSE(dm->checkMission());  // no mission left to count
    EXPECT_EQ(dm->getMissionProgress(), 17);
    EXPECT_EQ(dm->getCurrentMissionProgress(), std::make_pair(0, 1));

    endTutorial();
    dm->setMissionProgress(16);
    dm->setMissionReceived(16);
    // This game sets the high score to 100, and clearing the board returns the score to 0 but
    // keeps the best. The next game then misses it at 99 and meets it at 100.
    dm->addScore(100);
    dm->clearBoard();
    dm->addScore(99);
    EXPECT_FALSE(dm->checkMission());
    dm->addScore(1);
    EXPECT_TRUE(dm->checkMission());
}

TEST_F(RulesTest, LoginBonusIsDueOncePerUtcDay) {
    // Twenty hours before 23:59:59 is 03:59:59 on the same UTC day.
    tk::WallClock::pin(kJan31LastSecondUtc - 20 * 3600);
    EXPECT_FALSE(dm->canReceiveLoginBonus());  // not before the tutorial has ended
    endTutorial();
    EXPECT_TRUE(dm->canReceiveLoginBonus());
    dm->receiveLoginBonus();
    EXPECT_FALSE(dm->canReceiveLoginBonus());
    tk::WallClock::pin(kJan31LastSecondUtc);
    EXPECT_FALSE(dm->canReceiveLoginBonus());
    // The bonus is due again 20 hours and 1 second after the last one, so the change of date
    // decides and not a wait of 24 hours.
    tk::WallClock::pin(kJan31LastSecondUtc + 1);
    EXPECT_TRUE(dm->canReceiveLoginBonus());
}

TEST_F(RulesTest, FreeBonusWaitsSixtySeconds) {
    tk::WallClock::pin(kJan31LastSecondUtc);
    dm->startMovieDiamondWaitTime();
    EXPECT_EQ(dm->getMovieDiamondWaitTime(), 60);
    tk::WallClock::pin(kJan31LastSecondUtc + 65);
    // The remaining time isn't held at zero: 60 - 65 = -5.
    EXPECT_EQ(dm->getMovieDiamondWaitTime(), -5);
}

// Runs the reminders against a recording host that answers the show and cancel calls and keeps
// their arguments. The texts come from a small table written here, so the tests don't depend on
// the wording in the game.
class ReminderTest : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        host.answer(tk::platform::host::kShowLocalNotification);
        host.answer(tk::platform::host::kCancelLocalNotification);
        const std::string table = dataDir + "strings_test.plist";
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before loadFile() reads it.
        std::ofstream(table) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<plist version=\"1.0\"><dict>"
                                "<key>push1</key><string>Come back!</string>"
                                "<key>push2</key><string>Beat %s (%s)</string>"
                                "</dict></plist>\n";
        TranslateManager::getInstance()->loadFile(table);
        tk::UserDefault::getInstance()->setIntegerForKey("key_push", 1);
    }
    void TearDown() override {
        // The manager is a singleton that outlives the test, so the regular texts have to be
        // loaded again for the tests that follow.
        TranslateManager::getInstance()->load();
        RulesTest::TearDown();
    }

    tk::platform::RecordingHost host{tk::platform::HostMethods::instance(), TESSARK_HOST_CLASS};
};

TEST_F(ReminderTest, BackgroundSchedulesBothRemindersAfterCancellingThem) {
    endTutorial();
    dm->addScore(1234567);
    dm->setNotification();
    const auto& calls = host.calls();
    // The calls are indexed up to 3 below, so a wrong number must stop the test here.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "cancelLocalNotification");
    EXPECT_EQ(calls[0].args, tk::platform::HostArgs{1});
    EXPECT_EQ(calls[1].args, tk::platform::HostArgs{2});
    // The last argument is the number that the cancel calls use, 1 for the first reminder and 2
    // for the second.
    const tk::platform::HostArgs first{std::string("Come back!"), 82800, 1};
    const tk::platform::HostArgs second{std::string("Beat 1,234,567 (1,234,567)"), 172800, 2};
    EXPECT_EQ(calls[2].args, first);
    EXPECT_EQ(calls[3].args, second);
}

TEST_F(ReminderTest, NothingIsScheduledDuringTheTutorialOrWithNotificationsOff) {
    // SetUp() switched notifications on, so only the running tutorial holds the reminders back
    // here. After endTutorial() below, only the switch does.
    dm->setNotification();
    EXPECT_TRUE(host.calls().empty());

    endTutorial();
    tk::UserDefault::getInstance()->setIntegerForKey("key_push", 0);
    dm->setNotification();
    EXPECT_TRUE(host.calls().empty());

    // Cancelling ignores the switch, so reminders scheduled before it was turned off are withdrawn
    // too.
    dm->resetNotification();  // coming back still cancels both
    ASSERT_EQ(host.callsOf("cancelLocalNotification").size(), 2u);
    EXPECT_TRUE(host.callsOf("showLocalNotification").empty());
}
