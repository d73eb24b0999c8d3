// The shop on a live scene with the game's server on loopback: the daily bonus with and without a video
// after the clock check, its verdicts, the free bonus and its countdown on the stepped clock and the "now"
// seam, the header's diamond button, and the back key while the check runs.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataManager.h"
#include "Game.h"
#include "GameEvents.h"
#include "Header.h"
#include "Information.h"
#include "NativeCodeLauncher.h"
#include "ServerAddress.h"
#include "Shop.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/support/WallClock.h"
#include "engine/ui/Button.h"
#include "network/LoopbackServer.h"
#include "platform/HostMethodIds.h"
#include "platform/HostMethods.h"
#include "platform/RecordingHost.h"
#include "support/SceneFixture.h"
#include "support/VirtualPad.h"
#include "tessark_config.h"

using namespace tk;
using tk::platform::HostMethods;
using tk::platform::RecordingHost;
namespace host = tk::platform::host;

namespace {

// Both clocks in these tests hang on this one value: the device clock is pinned to it, the
// loopback server runs at it plus a skew, and the countdown is moved by pinning it plus 1, 30 or
// 60 seconds.
constexpr std::int64_t kDeviceNow = 1706724309;  // 2024-02-01 UTC

// Fixture with two separate clocks: step() moves frames and animations, while the pinned wall
// clock stays put until a test pins it again. Host answers are set by the test, and calls to the
// host are recorded for counting. The helpers that read the window go through `shop`, so open()
// must run first, or the test must fill `shop` itself.
class ShopTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The skip returns from SetUp here, so the test body does not run, but gtest still calls
        // TearDown, which therefore has to cope with a null host, data and scene.
        if (!useGeneratedPackage()) GTEST_SKIP() << "the package has not been generated";
        for (const char* atlas : {"images/main0.plist", "images/main1.plist", "images/image_en.plist"})
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
        HostMethods::instance().clear();
        host = std::make_unique<RecordingHost>(HostMethods::instance(), TESSARK_HOST_CLASS);
        // The defaults are a working network and no video ready. A test that wants the doubled
        // bonus or a playable free bonus sets kIsReadyVideo to true before it opens the shop.
        host->answer(host::kIsNetworkConnected, true);
        host->answer(host::kIsReadyVideo, false);
        host->answer(host::kShowVideo);
        host->answer(host::kShowAlertView);
        tk::WallClock::pin(kDeviceNow);
        // A new DataManager has the daily bonus still to take, whatever the test before did with
        // it.
        DataManager::destroyInstance();
        data = DataManager::getInstance();
        // State 23 is one at which the daily bonus is offered; at state 10 the shop shows only the
        // free bonus.
        data->setTutorialState(23);
        // The payouts are read against this start: 110 after the plain bonus, 120 after the
        // doubled one, 103 after the free one.
        data->setDiamond(100);
        TranslateManager::getInstance()->load();
        scene = Scene::create();
        runScene(scene);
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            GameEvent::ADD_INFO, [this](EventCustom* event) {
                // The entry is copied, so a test can read it after the dispatch is over and need
                // not rely on the event's pointer.
                notices.push_back(*static_cast<const InfoEntry*>(event->getUserData()));
            });
    }

    // The pinned clock, the server address and the host methods are global, so they are put back
    // for the tests that follow. The loopback server is a member and lives on until the fixture
    // itself is destroyed.
    void TearDown() override {
        DataManager::destroyInstance();
        tk::WallClock::pin(std::nullopt);
        ServerAddress::set(TESSARK_GAME_SERVER);
        host.reset();
        HostMethods::instance().clear();
        SceneFixture::TearDown();
    }

    // The server on loopback, its clock `skew` seconds from the device's.
    void startServer(double skew = 0.5) {
        // The default half second is well inside the 300 seconds at which the check starts to
        // warn; a skew of 1000 is far outside and gives the device time warning.
        server = std::make_unique<LoopbackServer>(double(kDeviceNow) + skew);
        ASSERT_TRUE(server->running());
        ServerAddress::set(server->url());
    }
    // Opens the shop as the header does; the clock check is under way when this returns.
    Shop* open() {
        shop = Shop::open(scene);
        return shop;
    }
    // Frames of the stepped clock until the clock check has answered (bounded in real time).
    bool awaitCheck() {
        // The first function is the condition, the second runs between tries. When no request was
        // sent, as with the network down or the free bonus on show, the condition holds from the
        // start, so tests may call this in either case.
        return stepUntil([] { return HttpClient::getInstance()->pendingCount() == 0; },
                         [this] { step(1.0f / 30); });
    }
    // Compares addresses only and does not look into `node`, so it can be asked about a window
    // that has closed and may already be gone.
    bool onScene(const Node* node) const {
        for (Node* child : scene->getChildren())
            if (child == node) return true;
        return false;
    }

    // Every label text under `root`, depth first.
    static void collectTexts(Node* root, std::vector<std::string>& out) {
        // A label is added before its children, and visibility is not looked at, so a hidden label
        // counts as well.
        if (auto* label = dynamic_cast<Label*>(root)) out.push_back(label->getString());
        for (Node* child : root->getChildren()) collectTexts(child, out);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        collectTexts(shop->getChildLayer(), out);
        return out;
    }
    bool shows(const std::string& key) const {
        // The key is looked up in the language loaded now, and a label must equal the whole text;
        // a label that merely contains it does not count.
        const std::string text = TranslateManager::getInstance()->getString(key);
        for (const std::string& t : texts())
            if (t == text) return true;
        return false;
    }
    // The buttons of the window with their captions' texts.
    std::vector<ui::Button*> buttons() const {
        std::vector<ui::Button*> out;
        // A std::function, because the lambda has to call itself. Buttons come out in tree order,
        // parents before children, and disabled ones are included.
        std::function<void(Node*)> walk = [&](Node* node) {
            if (auto* button = dynamic_cast<ui::Button*>(node)) out.push_back(button);
            for (Node* child : node->getChildren()) walk(child);
        };
        walk(shop->getChildLayer());
        return out;
    }
    // Finds a button by any label beneath it that equals the translated text. Null means there is
    // no such button, which tests use to show that a choice is not offered.
    ui::Button* buttonCaptioned(const std::string& key) const {
        const std::string text = TranslateManager::getInstance()->getString(key);
        for (ui::Button* button : buttons()) {
            std::vector<std::string> captions;
            collectTexts(button, captions);
            if (std::find(captions.begin(), captions.end(), text) != captions.end()) return button;
        }
        return nullptr;
    }
    void tapButton(Node* button) {
        const Size size = button->getContentSize();
        // The centre is taken in the button's own coordinates and then converted, so the tap lands
        // on it wherever its parents have been placed.
        tap(button->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
    }
    // Looked up by name because its caption changes between the offer and the time left. Null when
    // the window has no such button.
    ui::Button* freeButton() const {
        return dynamic_cast<ui::Button*>(shop->getChildLayer()->getChildByName(Shop::FREE_BUTTON_NAME));
    }
    std::string countdown() const {
        std::vector<std::string> out;
        if (ui::Button* button = freeButton()) collectTexts(button, out);
        // The first label found in the free button; an empty string means no button or no label.
        return out.empty() ? "" : out.front();
    }
    // Counts from the start of the test, not from the last call, so a loop has to expect the
    // running total.
    size_t hostCalls(const std::string& name) const { return host->callsOf(name).size(); }

    std::unique_ptr<RecordingHost> host;
    std::unique_ptr<LoopbackServer> server;
    // Not owned. destroyInstance() leaves it stale, so each test that calls that fetches the
    // instance again straight afterwards.
    DataManager* data = nullptr;
    Scene* scene = nullptr;
    // The window last opened, not owned. After it has closed, it is only good for onScene().
    Shop* shop = nullptr;
    // Every ADD_INFO entry in the order sent; a test with several rounds clears it by hand.
    std::vector<InfoEntry> notices;
};

TEST_F(ShopTest, TheHeadersDiamondButtonOpensTheShopWhichLocksTheScreenDuringTheCheck) {
    startServer();
    Header* header = Header::create();
    header->show();
    header->showMenu();
    scene->addChild(header, Game::TAG_HEADER, Game::TAG_HEADER);
    Node* item = header->getChildByTag(Header::TAG_PLATE)->getChildByTag(Header::TAG_DIAMOND_BUTTON);
    tapButton(item->getChildren().at(0));
    // The shop was opened by the tap and not by open(), so the pointer the helpers read is filled
    // in here.
    shop = dynamic_cast<Shop*>(scene->getChildByTag(Shop::TAG));
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->getLocalZOrder(), Shop::TAG);
    // The lock is a child of the scene and the loading sign a child of the window, so each has to
    // be checked for removal on its own.
    EXPECT_TRUE(scene->getChildByTag(Shop::TAG_LOCK));
    EXPECT_TRUE(shop->getChildLayer()->getChildByName(Shop::LOADING_NAME));
    EXPECT_TRUE(shows("daily_bonus"));
    EXPECT_TRUE(scene->getChildByTag(Header::TAG_DIAMOND_BOX));  // the counter shows while the shop is open

    ASSERT_TRUE(awaitCheck());
    EXPECT_FALSE(scene->getChildByTag(Shop::TAG_LOCK));
    EXPECT_FALSE(shop->getChildLayer()->getChildByName(Shop::LOADING_NAME));
    EXPECT_TRUE(buttonCaptioned("receive"));
    stepFor(0.5f);
    savePng("shop_daily_bonus");
}

TEST_F(ShopTest, DailyBonusWithoutVideoPaysTenAndAnnouncesIt) {
    startServer();
    open();
    ASSERT_TRUE(awaitCheck());
    // With no video ready there is nothing to double, so the plain receive button is the only one.
    ASSERT_EQ(buttons().size(), 1u);
    ui::Button* receive = buttonCaptioned("receive");
    ASSERT_TRUE(receive);
    EXPECT_EQ(receive->getPosition(), Vec2(shop->getWindowX() + 122, shop->getWindowY() + 255));
    tapButton(receive);
    EXPECT_EQ(data->getDiamond(), 110);
    EXPECT_FALSE(data->canReceiveLoginBonus());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Information::KIND_DIAMOND);
    EXPECT_FLOAT_EQ(notices[0].time, 2.0f);
    std::string expected = TranslateManager::getInstance()->getString("get_diamond");
    // The expected text is built from the translation itself, so a change of wording does not
    // break the test. The search for "10" further down catches a translation without "%s", which
    // would equal itself and name no amount.
    Utils::strReplace(expected, "%s", "10");
    EXPECT_EQ(notices[0].message, expected);
    EXPECT_NE(notices[0].message.find("10"), std::string::npos);
    stepFor(0.5f);
    EXPECT_FALSE(onScene(shop));

    // The same UTC day the shop offers the free bonus, without a clock check.
    open();
    EXPECT_TRUE(shows("free_bonus"));
    EXPECT_FALSE(shows("daily_bonus"));
    EXPECT_TRUE(freeButton());
    EXPECT_FALSE(scene->getChildByTag(Shop::TAG_LOCK));
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0u);
}

TEST_F(ShopTest, TheDailyBonusByControllerAlone) {
    tk::GamePads pads;
    // The virtual pad works on `pads`, so that has to be declared first and outlive it.
    VirtualPad pad(pads);
    startServer();
    open();
    ASSERT_TRUE(awaitCheck());
    ui::Button* receive = buttonCaptioned("receive");
    ASSERT_TRUE(receive);
    // Presses down until the focus is on the receive button. This must follow the check, since the
    // button does not exist before the verdict.
    ASSERT_TRUE(pad.focusWith(SDL_CONTROLLER_BUTTON_DPAD_DOWN, scene,
                              [receive](Node* item) { return item == receive; }));
    pad.press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(data->getDiamond(), 110);
    EXPECT_FALSE(data->canReceiveLoginBonus());
}

TEST_F(ShopTest, DoubledBonusClosesAtOnceAndPaysTwentyWhenTheVideoIsEarned) {
    startServer();
    host->answer(host::kIsReadyVideo, true);
    open();
    ASSERT_TRUE(awaitCheck());
    EXPECT_EQ(buttons().size(), 2u);
    ui::Button* doubled = buttonCaptioned("receive2x");
    ASSERT_TRUE(doubled);
    EXPECT_EQ(doubled->getPosition(), Vec2(shop->getWindowX() + 178, shop->getWindowY() + 255));
    tapButton(doubled);
    EXPECT_FALSE(shop->getCloseOkFlg());  // closing at once, before the video
    EXPECT_EQ(hostCalls("showVideo"), 1u);
    stepFor(0.5f);
    EXPECT_FALSE(onScene(shop));
    // Closing the window pays nothing and leaves the bonus to be taken; both change only when the
    // video is reported as completed.
    EXPECT_EQ(data->getDiamond(), 100);
    EXPECT_TRUE(data->canReceiveLoginBonus());

    // Stands for the host's report that the video was watched. The window has gone by now, so the
    // payment cannot depend on it.
    NativeCodeLauncher::didCompleteShowVideo();
    EXPECT_EQ(data->getDiamond(), 120);
    EXPECT_FALSE(data->canReceiveLoginBonus());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].message.find("20"), std::string::npos);
}

TEST_F(ShopTest, BeforeTheTutorialHasEndedOnlyTheFreeBonus) {
    startServer();
    data->setTutorialState(10);
    open();
    EXPECT_TRUE(shows("free_bonus"));
    EXPECT_FALSE(shows("daily_bonus"));
    EXPECT_FALSE(scene->getChildByTag(Shop::TAG_LOCK));
    EXPECT_EQ(server->log().size(), 0u);
}

TEST_F(ShopTest, AClockTooFarOffOrNoNetworkShowsTheErrorAndNoReceiveButton) {
    // A difference of 1000 seconds gives the device time warning; the second half of the test
    // reaches the other warning through the network.
    startServer(1000);
    open();
    ASSERT_TRUE(awaitCheck());
    EXPECT_FALSE(buttonCaptioned("receive"));
    EXPECT_FALSE(buttonCaptioned("receive2x"));
    EXPECT_NE(std::find(texts().begin(), texts().end(), "ERROR"), texts().end());
    EXPECT_TRUE(shows("device_time_warning"));
    EXPECT_FALSE(scene->getChildByTag(Shop::TAG_LOCK));
    stepFor(0.5f);
    savePng("shop_device_time_warning");
    shop->close(false);
    stepFor(0.5f);

    host->answer(host::kIsNetworkConnected, false);
    open();  // answered before the window is first drawn
    EXPECT_FALSE(buttonCaptioned("receive"));
    EXPECT_TRUE(shows("network_warning"));
    EXPECT_FALSE(scene->getChildByTag(Shop::TAG_LOCK));
    EXPECT_EQ(data->getDiamond(), 100);
}

TEST_F(ShopTest, FreeBonusCountsDownAndTurnsReadyWithoutReopening) {
    startServer();
    // Uses up the daily bonus so that the shop offers the free one. It adds no diamonds itself:
    // the count after the video is 103, which is 100 plus 3.
    data->receiveLoginBonus();
    host->answer(host::kIsReadyVideo, true);
    open();
    ui::Button* ready = freeButton();
    ASSERT_TRUE(ready);
    EXPECT_TRUE(ready->isEnabled());
    EXPECT_TRUE(buttonCaptioned("free_diamond"));
    tapButton(ready);
    EXPECT_EQ(hostCalls("showVideo"), 1u);
    stepFor(0.5f);
    EXPECT_FALSE(onScene(shop));
    NativeCodeLauncher::didCompleteShowVideo();
    EXPECT_EQ(data->getDiamond(), 103);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].message.find("3"), std::string::npos);

    open();
    ASSERT_TRUE(freeButton());
    EXPECT_FALSE(freeButton()->isEnabled());
    // The wait began at the pinned time when the video completed, and the clock has not moved
    // since, so the full 60 seconds are left.
    EXPECT_EQ(countdown(), "01:00");
    tk::WallClock::pin(kDeviceNow + 1);
    // The frames let the window refresh its text, but the time left comes from the wall clock:
    // half a second of steps after a pin of plus 1 still reads 00:59.
    stepFor(0.5f);
    EXPECT_EQ(countdown(), "00:59");
    savePng("shop_free_bonus_countdown");
    shop->close(false);
    stepFor(0.5f);

    // Reopened during the wait it shows the time left.
    tk::WallClock::pin(kDeviceNow + 30);
    open();
    EXPECT_EQ(countdown(), "00:30");
    tk::WallClock::pin(kDeviceNow + 60);
    // At exactly 60 seconds nothing is left, and a single frame is enough to turn the open
    // window's button back on.
    step(0.1f);
    ASSERT_TRUE(freeButton());
    EXPECT_TRUE(freeButton()->isEnabled());
    EXPECT_TRUE(buttonCaptioned("free_diamond"));
}

TEST_F(ShopTest, FreeBonusWithoutAVideoReadyAlertsAndChangesNothing) {
    startServer();
    data->receiveLoginBonus();
    open();
    tapButton(freeButton());
    EXPECT_EQ(hostCalls("showAlertView"), 1u);
    EXPECT_EQ(hostCalls("showVideo"), 0u);
    // True means the window is not closing: after the alert the player is still in the shop.
    EXPECT_TRUE(shop->getCloseOkFlg());
    EXPECT_EQ(data->getDiamond(), 100);
}

TEST_F(ShopTest, TheBackKeyDuringTheCheckLeavesNothingBehind) {
    startServer();
    open();
    ASSERT_TRUE(scene->getChildByTag(Shop::TAG_LOCK));
    pressBack();
    stepFor(0.5f);
    EXPECT_FALSE(onScene(shop));
    EXPECT_FALSE(scene->getChildByTag(Shop::TAG_LOCK));
    // The back key was used up by the window and did not go on to quit the game.
    EXPECT_EQ(hostCalls("applicationFinish"), 0u);

    // Reopened before the first answer: both answers go to the new window, which takes one verdict.
    open();
    // Two lines in the log prove that the request of the closed window and that of the new one
    // both reached the server.
    ASSERT_TRUE(stepUntil([this] { return server->log().size() >= 2; }, [this] { step(1.0f / 30); }));
    ASSERT_TRUE(awaitCheck());
    // A second set of buttons would show here if the window acted on both answers.
    EXPECT_EQ(buttons().size(), 1u);
    EXPECT_FALSE(scene->getChildByTag(Shop::TAG_LOCK));

    // Closed during its check, the window is gone when the answer comes: nothing is touched.
    shop->close(false);
    stepFor(0.5f);
    data->setTutorialState(23);
    open();
    pressBack();
    stepFor(0.5f);
    ASSERT_TRUE(awaitCheck());
    EXPECT_EQ(scene->getChildByTag(Shop::TAG), nullptr);
    EXPECT_FALSE(scene->getChildByTag(Shop::TAG_LOCK));
}

// A bonus paid by a video after the window has gone shows the new count and then lets the counter slide
// out, as the plain receive does; it does not stay over the screen for the rest of the game.
TEST_F(ShopTest, TheDiamondCounterSlidesOutAfterAVideoBonus) {
    startServer();
    host->answer(host::kIsReadyVideo, true);
    Header* header = Header::create();
    header->show();
    header->showMenu();
    scene->addChild(header, Game::TAG_HEADER, Game::TAG_HEADER);
    const struct {
        const char* name;
        const char* button;
        int paid;
    } cases[] = {
        {"daily receive", "receive", 10}, {"daily receive2x", "receive2x", 20}, {"free bonus", "", 3}};
    int diamonds = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty button name marks the free bonus, which is offered only once the daily one has
        // been taken.
        if (!*c.button) data->receiveLoginBonus();
        open();
        ASSERT_TRUE(awaitCheck());
        ui::Button* button = *c.button ? buttonCaptioned(c.button) : freeButton();
        ASSERT_TRUE(button);
        tapButton(button);
        stepFor(0.5f);
        EXPECT_FALSE(onScene(shop));
        // Called in the plain receive case too, where no video was started; it must add nothing
        // there, so the total goes 100, 110, 130, 133.
        NativeCodeLauncher::didCompleteShowVideo();
        diamonds += c.paid;
        EXPECT_EQ(data->getDiamond(), diamonds);
        step(0.1f);
        Node* box = scene->getChildByTag(Header::TAG_DIAMOND_BOX);
        if (std::string(c.button) != "receive") {
            ASSERT_TRUE(box) << "the new count is shown";
            auto* label = dynamic_cast<Label*>(box->getChildByTag(Header::TAG_DIAMOND_LABEL));
            ASSERT_TRUE(label);
            EXPECT_EQ(label->getString(), std::to_string(diamonds));
            savePng(std::string("shop_counter_after_") + (*c.button ? c.button : "free"));
        }
        stepFor(3.0f);
        EXPECT_FALSE(scene->getChildByTag(Header::TAG_DIAMOND_BOX)) << "the counter has slid out";
        // A new DataManager makes the daily bonus available to the next case. The tutorial state
        // and the running count are lost with the old one and have to be set again.
        DataManager::destroyInstance();
        data = DataManager::getInstance();
        data->setTutorialState(23);
        data->setDiamond(diamonds);
    }
}

// Both receive buttons pressed in one frame (two fingers) pay the daily bonus once.
TEST_F(ShopTest, BothReceiveButtonsInOneFramePayOnce) {
    startServer();
    host->answer(host::kIsReadyVideo, true);
    open();
    ASSERT_TRUE(awaitCheck());
    stepFor(0.5f);
    ui::Button* single = buttonCaptioned("receive");
    ui::Button* doubled = buttonCaptioned("receive2x");
    ASSERT_TRUE(single && doubled);
    auto centreOf = [](Node* button) {
        const Size size = button->getContentSize();
        return button->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    };
    // Measured once and used for both rounds, so the second window must have been stepped just as
    // far as the first, half a second after its check, before it is touched.
    const Vec2 first = centreOf(single), second = centreOf(doubled);
    for (bool doubledFirst : {false, true}) {
        SCOPED_TRACE(doubledFirst ? "receive2x first" : "receive first");
        // Both fingers go down before either is lifted, with no frame between, so the first
        // button's release cannot have removed the window before the second is pressed.
        touchBegin(doubledFirst ? second : first, 0);
        touchBegin(doubledFirst ? first : second, 1);
        touchEnd(doubledFirst ? second : first, 0);
        touchEnd(doubledFirst ? first : second, 1);
        stepFor(0.5f);
        NativeCodeLauncher::didCompleteShowVideo();
        // The button released first wins: receive pays 10 at once, while receive2x pays 20 through
        // the completed video. 130 would mean that both had paid.
        EXPECT_EQ(data->getDiamond(), doubledFirst ? 120 : 110);
        EXPECT_EQ(hostCalls("showVideo"), doubledFirst ? 1u : 0u);
        EXPECT_LE(notices.size(), 1u);
        if (doubledFirst) break;
        // Again from a fresh day, the doubling pressed first.
        DataManager::destroyInstance();
        data = DataManager::getInstance();
        data->setTutorialState(23);
        data->setDiamond(100);
        // Without this the first round's notice would count against the limit of one in the
        // second.
        notices.clear();
        open();
        ASSERT_TRUE(awaitCheck());
        stepFor(0.5f);
    }
}

// The clock check's failure reads at the window's text size and can be tried again from the window.
TEST_F(ShopTest, AFailedClockCheckReadsClearlyAndCanBeRetried) {
    startServer();
    for (const std::string locale : {"en", "ja"}) {
        SCOPED_TRACE(locale);
        data->setLanguageType(locale == "en" ? 0 : 9);
        // The language has to be set before the load, and both before open(), since the window's
        // texts and the keys looked up by the helpers follow the loaded language.
        TranslateManager::getInstance()->load();
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/image_" + locale + ".plist");
        host->answer(host::kIsNetworkConnected, false);
        open();
        ASSERT_TRUE(awaitCheck());
        EXPECT_TRUE(buttons().size() == 1u && buttonCaptioned("retry"));
        Label* warning = nullptr;
        std::function<void(Node*)> find = [&](Node* node) {
            if (auto* label = dynamic_cast<Label*>(node);
                label && label->getString() == TranslateManager::getInstance()->getString("network_warning"))
                warning = label;
            for (Node* child : node->getChildren()) find(child);
        };
        find(shop->getChildLayer());
        ASSERT_TRUE(warning);
        const Rect box = warning->getBoundingBox();
        EXPECT_GE(box.size.height * warning->getScaleY(), 2 * 24.0f) << "two lines of readable text";
        // The window reaches 384 to each side of getWindowX(), and the text must stay 20 inside
        // both edges.
        EXPECT_GE(box.getMinX(), shop->getWindowX() - 384 + 20);
        EXPECT_LE(box.getMaxX(), shop->getWindowX() + 384 - 20);
        ui::Button* retry = buttonCaptioned("retry");
        ASSERT_TRUE(retry);
        EXPECT_FALSE(retry->getBoundingBox().intersectsRect(box));
        stepFor(0.5f);
        savePng("shop_network_warning_" + locale);

        // The network has to be back before the tap; otherwise the retry would be answered at once
        // with the same warning and no lock would be seen.
        host->answer(host::kIsNetworkConnected, true);
        tapButton(retry);
        step(0.1f);
        EXPECT_TRUE(scene->getChildByTag(Shop::TAG_LOCK));
        ASSERT_TRUE(awaitCheck());
        EXPECT_TRUE(buttonCaptioned("receive"));
        EXPECT_FALSE(buttonCaptioned("retry"));
        // texts() builds a new vector at each call, so one result is kept for both ends of the
        // search.
        const std::vector<std::string> shown = texts();
        EXPECT_EQ(std::find(shown.begin(), shown.end(), "ERROR"), shown.end());
        shop->close(false);
        stepFor(0.5f);
    }
}

}  // namespace

// In every language the receive buttons stand apart and their captions, like the free bonus's and the
// clock warnings, fit on their plates; the windows are saved to look at.
TEST_F(ShopTest, CaptionsFitInEveryLanguage) {
    startServer();
    host->answer(host::kIsReadyVideo, true);
    for (const auto& [type, locale] :
         std::vector<std::pair<int, std::string>>{{0, "en"}, {9, "ja"}, {8, "ko"}, {1, "zh-tw"}}) {
        SCOPED_TRACE(locale);
        data->setLanguageType(type);
        TranslateManager::getInstance()->load();
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/image_" + locale + ".plist");
        open();
        ASSERT_TRUE(awaitCheck());
        std::vector<ui::Button*> both = buttons();
        ASSERT_EQ(both.size(), 2u);
        // Relies on buttons() giving the left button first; touching edges are allowed, overlap is
        // not.
        EXPECT_LE(both[0]->getBoundingBox().getMaxX(), both[1]->getBoundingBox().getMinX());
        for (ui::Button* button : both) {
            for (Node* child : button->getChildren())
                if (auto* caption = dynamic_cast<Label*>(child)) {
                    // Leaves 8 units of the plate free across the width.
                    EXPECT_LE(caption->getContentSize().width, button->getContentSize().width - 8)
                        << caption->getString();
                }
        }
        stepFor(0.5f);
        savePng("shop_daily_" + locale);
        shop->close(false);
        stepFor(0.5f);

        data->receiveLoginBonus();
        open();
        ui::Button* free = freeButton();
        ASSERT_TRUE(free);
        // iconRight stays 0 if no sprite sits at x 30, which is how the icon is recognised, and
        // the check after the loop then fails instead of passing on an icon that was not found.
        float iconRight = 0, captionLeft = 0, captionRight = 0;
        for (Node* child : free->getChildren()) {
            if (dynamic_cast<Label*>(child)) {
                captionLeft = child->getBoundingBox().getMinX();
                captionRight = child->getBoundingBox().getMaxX();
            } else if (dynamic_cast<Sprite*>(child) && child->getPositionX() == 30) {
                iconRight = child->getBoundingBox().getMaxX();
            }
        }
        EXPECT_GT(iconRight, 0);
        EXPECT_GE(captionLeft, iconRight);
        EXPECT_LE(captionRight, free->getContentSize().width);
        stepFor(0.5f);
        savePng("shop_free_" + locale);
        shop->close(false);
        stepFor(0.5f);
        // Gives the next language its daily bonus back. The diamonds are not set again because
        // this test does not look at them.
        DataManager::destroyInstance();
        data = DataManager::getInstance();
        data->setTutorialState(23);

        for (const char* warning : {"network_warning", "device_time_warning"}) {
            Label* text = TranslateManager::getInstance()->getTLabel(warning, 12);
            // The warnings are measured against a bare plate, without a failed check for each
            // language; 8 units of its width and 20 of its height must stay free.
            Sprite* plate = Sprite::createWithSpriteFrameName("window_button.png");
            ASSERT_TRUE(text && plate);
            EXPECT_LE(text->getContentSize().width, plate->getContentSize().width - 8) << warning;
            EXPECT_LE(text->getContentSize().height, plate->getContentSize().height - 20) << warning;
        }
    }
}
