// The bridge against a recording host: arguments, signatures, defaults of missing methods, the video
// slot, the installed-app cache and the "videoMark" event; the leaderboard requests to the plug-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "NativeCodeLauncher.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "platform/GameServicesPlugin.h"
#include "platform/HostMethods.h"
#include "platform/RecordingHost.h"
#include "support/RecordingGameServices.h"
#include "tessark_config.h"

using tk::platform::HostArgs;
using tk::platform::HostMethodId;
using tk::platform::HostMethods;
using tk::platform::HostValue;
using tk::platform::RecordingHost;

namespace {

class BridgeTest : public ::testing::Test {
  protected:
    void SetUp() override { HostMethods::instance().clear(); }
    void TearDown() override { HostMethods::instance().clear(); }
    RecordingHost host{HostMethods::instance(), TESSARK_HOST_CLASS};
};

struct HostCallCase {
    const char* name;
    const char* signature;  // as the host activity declares it
    std::function<void()> call;
    HostArgs expectedArgs;
};

TEST_F(BridgeTest, EachHostOperationReachesItsMethodWithItsArguments) {
    const std::vector<HostCallCase> cases = {
        {"showLocalNotification",
         "(Ljava/lang/String;II)V",
         [] { NativeCodeLauncher::setLocalNotification("Come back!", 82800, 1, 0); },
         {std::string("Come back!"), 82800, 1}},
        {"cancelLocalNotification", "(I)V", [] { NativeCodeLauncher::cancelLocalNotification(2); }, {2}},
        {"sendScreen",
         "(Ljava/lang/String;)V",
         [] { NativeCodeLauncher::sendScreen("Result"); },
         {std::string("Result")}},
        {"getVersionName", "()Ljava/lang/String;", [] { NativeCodeLauncher::getStoreVersionNo(); }, {}},
        {"isNetworkConnected", "()Z", [] { NativeCodeLauncher::isNetworkConnected(); }, {}},
        {"showAlertView",
         "(Ljava/lang/String;)V",
         [] { NativeCodeLauncher::showAlertView("Wait"); },
         {std::string("Wait")}},
        {"openShareDialog",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         [] { NativeCodeLauncher::openShareDialog("My score", "/tmp/screenshot.png", "Shared!"); },
         {std::string("My score"), std::string("/tmp/screenshot.png")}},
        {"showProgress", "()V", [] { NativeCodeLauncher::showProgress(); }, {}},
        {"dismissProgress", "()V", [] { NativeCodeLauncher::dissmissProgress(); }, {}},
        {"applicationFinish", "()V", [] { NativeCodeLauncher::applicationFinish(); }, {}},
        {"isReadyVideo", "()Z", [] { NativeCodeLauncher::isReadyVideo(); }, {}},
        {"loadRewardedVideoAd", "()V", [] { NativeCodeLauncher::requestRewardedVideo(); }, {}},
        {"showVideo", "()V", [] { NativeCodeLauncher::showVideo([] {}); }, {}},
        {"isInstalled",
         "(Ljava/lang/String;)Z",
         [] { NativeCodeLauncher::isInstalled("com.example.once"); },
         {std::string("com.example.once")}},
    };
    for (const HostCallCase& c : cases) host.answer(HostMethodId{c.name, c.signature});
    for (const HostCallCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        const auto calls = host.callsOf(c.name);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args, c.expectedArgs);
        EXPECT_TRUE(tk::platform::argumentsMatchSignature(c.signature, calls[0].args));
    }
    EXPECT_EQ(host.calls().size(), cases.size());
}

TEST_F(BridgeTest, MissingHostMethodsAreNoOpsWithDefaultResults) {
    EXPECT_EQ(NativeCodeLauncher::getStoreVersionNo(), "");
    EXPECT_FALSE(NativeCodeLauncher::isNetworkConnected());
    EXPECT_FALSE(NativeCodeLauncher::isReadyVideo());
    EXPECT_FALSE(NativeCodeLauncher::isInstalled("com.example.missing"));
    NativeCodeLauncher::setLocalNotification("m", 1, 1, 0);
    NativeCodeLauncher::cancelLocalNotification(1);
    NativeCodeLauncher::sendScreen(nullptr);
    NativeCodeLauncher::openShareDialog(nullptr, nullptr, "");
    NativeCodeLauncher::applicationFinish();
    NativeCodeLauncher::openRanking();
    NativeCodeLauncher::postHighScore(10);
    NativeCodeLauncher::receiveRank();

    // A method under another signature is not the one the bridge asks for.
    host.answer(HostMethodId{"getVersionName", "()I"}, HostValue{12});
    EXPECT_EQ(NativeCodeLauncher::getStoreVersionNo(), "");
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(BridgeTest, HostResultsAreConverted) {
    host.answer(HostMethodId{"getVersionName", "()Ljava/lang/String;"}, HostValue{std::string("1.2")});
    host.answer(HostMethodId{"isNetworkConnected", "()Z"}, HostValue{true});
    host.answer(HostMethodId{"isReadyVideo", "()Z"}, HostValue{7});  // any non-zero value is true
    EXPECT_EQ(NativeCodeLauncher::getStoreVersionNo(), "1.2");
    EXPECT_TRUE(NativeCodeLauncher::isNetworkConnected());
    EXPECT_TRUE(NativeCodeLauncher::isReadyVideo());
}

TEST_F(BridgeTest, OnlyTheLatestVideoContinuationRunsOnceOnCompletion) {
    int a = 0, b = 0;
    NativeCodeLauncher::didCompleteShowVideo();   // nothing pending: nothing happens
    NativeCodeLauncher::showVideo([&] { ++a; });  // kept although the host has no video method
    NativeCodeLauncher::showVideo([&] { ++b; });
    NativeCodeLauncher::didCompleteShowVideo();
    NativeCodeLauncher::didCompleteShowVideo();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(BridgeTest, ARewardThatStartsAnotherVideoKeepsTheNewContinuation) {
    int second = 0;
    NativeCodeLauncher::showVideo([&] { NativeCodeLauncher::showVideo([&] { ++second; }); });
    NativeCodeLauncher::didCompleteShowVideo();
    NativeCodeLauncher::didCompleteShowVideo();
    EXPECT_EQ(second, 1);
}

TEST_F(BridgeTest, InstalledAnswersAreCachedButAMissingMethodAsksAgain) {
    const HostMethodId isInstalled{"isInstalled", "(Ljava/lang/String;)Z"};
    EXPECT_FALSE(NativeCodeLauncher::isInstalled("com.example.cached"));  // no method: nothing cached

    host.answer(isInstalled, HostValue{true});
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(NativeCodeLauncher::isInstalled("com.example.cached"));
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(NativeCodeLauncher::isInstalled("com.example.other"));
    EXPECT_EQ(host.callsOf("isInstalled").size(), 2u);  // once per identifier

    RecordingHost denying(HostMethods::instance(), TESSARK_HOST_CLASS);
    denying.answer(isInstalled, HostValue{false});
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(NativeCodeLauncher::isInstalled("com.example.absent"));
    EXPECT_EQ(denying.callsOf("isInstalled").size(), 1u);
    EXPECT_TRUE(NativeCodeLauncher::isInstalled("com.example.cached"));  // the cache outlives the host
}

TEST_F(BridgeTest, LeaderboardRequestsGoToThePluginUnderHighscore) {
    RecordingGameServices plugin;
    tk::platform::GameServicesPlugin::install(&plugin);
    NativeCodeLauncher::openRanking();
    NativeCodeLauncher::postHighScore(123456);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    NativeCodeLauncher::receiveRank();
    const std::string logged = ::testing::internal::GetCapturedStderr();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    tk::platform::GameServicesPlugin::install(nullptr);
    EXPECT_EQ(plugin.requests, (std::vector<std::string>{"show highscore", "submit highscore 123456",
                                                         "centred highscore 2 2 1"}));
    // One line on the game's log, nothing on standard output.
    EXPECT_EQ(printed, "");
    EXPECT_NE(logged.find("note: receive rank: asked the leaderboard \"highscore\""), std::string::npos);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1);
    EXPECT_TRUE(host.calls().empty()) << "the plug-in requests never reach the host activity";
}

TEST_F(BridgeTest, ReceivedVideoDispatchesVideoMarkBeforeReturning) {
    int marks = 0;
    auto* listener = tk::EventListenerCustom::create("videoMark", [&](tk::EventCustom*) { ++marks; });
    tk::EventDispatcher* dispatcher = tk::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    NativeCodeLauncher::recevedVideo();
    EXPECT_EQ(marks, 1);
    dispatcher->removeEventListener(listener);
}

}  // namespace
