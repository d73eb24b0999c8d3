// The shop on a live scene with the game's server on loopback: the daily bonus with and without a video
// after the clock check, its verdicts, the free bonus and its countdown on the stepped clock and the "now"
// seam, the header's diamond button, and the back key while the check runs.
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

constexpr std::int64_t kDeviceNow = 1706724309;  // 2024-02-01 UTC

class ShopTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        if (!useGeneratedPackage()) GTEST_SKIP() << "the package has not been generated";
        for (const char* atlas : {"images/main0.plist", "images/main1.plist", "images/image_en.plist"})
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
        HostMethods::instance().clear();
        host = std::make_unique<RecordingHost>(HostMethods::instance(), TESSARK_HOST_CLASS);
        host->answer(host::kIsNetworkConnected, true);
        host->answer(host::kIsReadyVideo, false);
        host->answer(host::kShowVideo);
        host->answer(host::kShowAlertView);
        tk::WallClock::pin(kDeviceNow);
        DataManager::destroyInstance();
        data = DataManager::getInstance();
        data->setTutorialState(23);
        data->setDiamond(100);
        TranslateManager::getInstance()->load();
        scene = Scene::create();
        runScene(scene);
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            GameEvent::ADD_INFO, [this](EventCustom* event) {
                notices.push_back(*static_cast<const InfoEntry*>(event->getUserData()));
            });
    }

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
        return stepUntil([] { return HttpClient::getInstance()->pendingCount() == 0; },
                         [this] { step(1.0f / 30); });
    }
    bool onScene(const Node* node) const {
        for (Node* child : scene->getChildren())
            if (child == node) return true;
        return false;
    }

    // Every label text under `root`, depth first.
    static void collectTexts(Node* root, std::vector<std::string>& out) {
        if (auto* label = dynamic_cast<Label*>(root)) out.push_back(label->getString());
        for (Node* child : root->getChildren()) collectTexts(child, out);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        collectTexts(shop->getChildLayer(), out);
        return out;
    }
    bool shows(const std::string& key) const {
        const std::string text = TranslateManager::getInstance()->getString(key);
        for (const std::string& t : texts())
            if (t == text) return true;
        return false;
    }
    // The buttons of the window with their captions' texts.
    std::vector<ui::Button*> buttons() const {
        std::vector<ui::Button*> out;
        std::function<void(Node*)> walk = [&](Node* node) {
            if (auto* button = dynamic_cast<ui::Button*>(node)) out.push_back(button);
            for (Node* child : node->getChildren()) walk(child);
        };
        walk(shop->getChildLayer());
        return out;
    }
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
        tap(button->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
    }
    ui::Button* freeButton() const {
        return dynamic_cast<ui::Button*>(shop->getChildLayer()->getChildByName(Shop::FREE_BUTTON_NAME));
    }
    std::string countdown() const {
        std::vector<std::string> out;
        if (ui::Button* button = freeButton()) collectTexts(button, out);
        return out.empty() ? "" : out.front();
    }
    size_t hostCalls(const std::string& name) const { return host->callsOf(name).size(); }

    std::unique_ptr<RecordingHost> host;
    std::unique_ptr<LoopbackServer> server;
    DataManager* data = nullptr;
    Scene* scene = nullptr;
    Shop* shop = nullptr;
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
    shop = dynamic_cast<Shop*>(scene->getChildByTag(Shop::TAG));
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->getLocalZOrder(), Shop::TAG);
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
    VirtualPad pad(pads);
    startServer();
    open();
    ASSERT_TRUE(awaitCheck());
    ui::Button* receive = buttonCaptioned("receive");
    ASSERT_TRUE(receive);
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
    EXPECT_EQ(data->getDiamond(), 100);
    EXPECT_TRUE(data->canReceiveLoginBonus());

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
    startServer(1000);
    open();
    ASSERT_TRUE(awaitCheck());
    EXPECT_TRUE(buttons().empty());
    EXPECT_NE(std::find(texts().begin(), texts().end(), "ERROR"), texts().end());
    EXPECT_TRUE(shows("device_time_warning"));
    EXPECT_FALSE(scene->getChildByTag(Shop::TAG_LOCK));
    stepFor(0.5f);
    savePng("shop_device_time_warning");
    shop->close(false);
    stepFor(0.5f);

    host->answer(host::kIsNetworkConnected, false);
    open();  // answered before the window is first drawn
    EXPECT_TRUE(buttons().empty());
    EXPECT_TRUE(shows("network_warning"));
    EXPECT_FALSE(scene->getChildByTag(Shop::TAG_LOCK));
    EXPECT_EQ(data->getDiamond(), 100);
}

TEST_F(ShopTest, FreeBonusCountsDownAndTurnsReadyWithoutReopening) {
    startServer();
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
    EXPECT_EQ(countdown(), "01:00");
    tk::WallClock::pin(kDeviceNow + 1);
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
    EXPECT_EQ(hostCalls("applicationFinish"), 0u);

    // Reopened before the first answer: both answers go to the new window, which takes one verdict.
    open();
    ASSERT_TRUE(stepUntil([this] { return server->log().size() >= 2; }, [this] { step(1.0f / 30); }));
    ASSERT_TRUE(awaitCheck());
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
        EXPECT_LE(both[0]->getBoundingBox().getMaxX(), both[1]->getBoundingBox().getMinX());
        for (ui::Button* button : both) {
            for (Node* child : button->getChildren())
                if (auto* caption = dynamic_cast<Label*>(child))
                    EXPECT_LE(caption->getContentSize().width, button->getContentSize().width - 8)
                        << caption->getString();
        }
        stepFor(0.5f);
        savePng("shop_daily_" + locale);
        shop->close(false);
        stepFor(0.5f);

        data->receiveLoginBonus();
        open();
        ui::Button* free = freeButton();
        ASSERT_TRUE(free);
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
        DataManager::destroyInstance();
        data = DataManager::getInstance();
        data->setTutorialState(23);

        for (const char* warning : {"network_warning", "device_time_warning"}) {
            Label* text = TranslateManager::getInstance()->getTLabel(warning, 12);
            Sprite* plate = Sprite::createWithSpriteFrameName("window_button.png");
            ASSERT_TRUE(text && plate);
            EXPECT_LE(text->getContentSize().width, plate->getContentSize().width - 8) << warning;
            EXPECT_LE(text->getContentSize().height, plate->getContentSize().height - 20) << warning;
        }
    }
}
