// The reminders through the application delegate's lifecycle hooks: leaving the app schedules both, in the
// player's language and with the high score written out, and coming back withdraws them.
#include "AppDelegate.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/support/UserDefault.h"
#include "platform/HostMethodIds.h"
#include "platform/RecordingHost.h"
#include "play/PlayFixture.h"
#include "tessark_config.h"

namespace {

// Runs the delegate's hooks against a recording host while a game is in play. The tests compare
// the recorded arguments as whole lists, so a missing, extra or reordered notification call fails
// them.
class ReminderLifecycleTest : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        TranslateManager::getInstance()->load();
        host.answer(tk::platform::host::kShowLocalNotification);
        host.answer(tk::platform::host::kCancelLocalNotification);
        // Switched on explicitly, so the scheduling test does not depend on the stored default.
        tk::UserDefault::getInstance()->setIntegerForKey("key_push", 1);
        // A matching pair in one column leaves a move open, so the game is still running when the
        // app is left.
        setBoard({{CardType::Blue, 1, 15}, {CardType::Blue, 1, 20}});
        start();
    }

    // Keeps the order of the calls but holds one method only, so it cannot show how calls of
    // different methods interleave.
    std::vector<tk::platform::HostArgs> argsOf(const std::string& method) const {
        std::vector<tk::platform::HostArgs> args;
        for (const auto& call : host.callsOf(method)) args.push_back(call.args);
        return args;
    }

    void TearDown() override {
        // Undoes the switched-off setting of the last test before the base fixture is torn down.
        tk::UserDefault::getInstance()->setIntegerForKey("key_push", 1);
        PlayFixture::TearDown();
    }

    AppDelegate app;
    tk::platform::RecordingHost host{tk::platform::HostMethods::instance(), TESSARK_HOST_CLASS};
};

TEST_F(ReminderLifecycleTest, LeavingSchedulesBothRemindersAndComingBackWithdrawsThem) {
    data->addScore(1234567);  // the running game is the best: it is the high score
    std::string second = TranslateManager::getInstance()->getString("push2");
    // Without the placeholder the replacement would change nothing, and the comparison would pass
    // without the score being in the text.
    ASSERT_NE(second.find("%s"), std::string::npos);
    Utils::strReplace(second, "%s", "1,234,567");

    app.applicationDidEnterBackground();
    // The last value of each entry is the number that cancelLocalNotification is later given,
    // which ties a reminder to its withdrawal.
    const std::vector<tk::platform::HostArgs> scheduled = {
        {TranslateManager::getInstance()->getString("push1"), 82800, 1},
        {second, 172800, 2},
    };
    EXPECT_EQ(argsOf("showLocalNotification"), scheduled);
    EXPECT_EQ(argsOf("cancelLocalNotification"), (std::vector<tk::platform::HostArgs>{{1}, {2}}))
        << "the pending ones are withdrawn before scheduling";

    app.applicationWillEnterForeground();
    // The host keeps all calls, so the first 1 and 2 come from leaving and the second pair from
    // coming back.
    EXPECT_EQ(argsOf("cancelLocalNotification"), (std::vector<tk::platform::HostArgs>{{1}, {2}, {1}, {2}}));
    EXPECT_EQ(host.callsOf("showLocalNotification").size(), 2u);
}

TEST_F(ReminderLifecycleTest, WithNotificationsSwitchedOffNothingIsScheduledButComingBackStillCancels) {
    tk::UserDefault::getInstance()->setIntegerForKey("key_push", 0);
    app.applicationDidEnterBackground();
    // With the setting off, leaving makes no call whatever, not even the withdrawal that comes
    // before scheduling.
    EXPECT_TRUE(host.calls().empty());
    app.applicationWillEnterForeground();
    // Coming back does not look at the setting, so reminders scheduled before it was switched off
    // are withdrawn too.
    EXPECT_EQ(argsOf("cancelLocalNotification"), (std::vector<tk::platform::HostArgs>{{1}, {2}}));
    EXPECT_TRUE(host.callsOf("showLocalNotification").empty());
}

}  // namespace
