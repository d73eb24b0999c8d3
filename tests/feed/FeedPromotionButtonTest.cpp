// The info feed's cross-promotion button in the settings menu, with the feed from the game's server on
// loopback: where it stands beside the two fixed buttons, what its tap opens and reports, and when it is
// absent. Pictures of the row in two languages.
#include <cstdio>

#include "LumoAdManager.h"
#include "TranslateManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "feed/FeedServer.h"
#include "feed/PromoPicture.h"
#include "platform/UrlOpener.h"
#include "settings/MenuFixture.h"

namespace {

// Both overrides wrap the ones of the base fixture. The launcher is swapped after the base set-up
// and put back before the base tear-down, and the test's feed server lives as long as the test
// object.
class FeedPromotionButtonTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Program starts are recorded instead of run, and answering true reports each one as
        // successful. The lambda holds this test object, so TearDown has to put the previous
        // launcher back before the object is gone.
        previousLauncher = tk::platform::setProgramLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        // With an empty title and line and a colour of alpha 0, the picture is the hero alone on a
        // clear ground, like an app icon. It is drawn after the base set-up, since drawing needs
        // the atlases and a renderer.
        feed.server().addFeedImage("runner_icon.png", drawPromoPicture(140, 140, "", "", {0, 0, 0, 0}));
    }
    void TearDown() override {
        tk::platform::setProgramLauncher(previousLauncher);
        MenuFixture::TearDown();
    }

    // One ad for `appId` with the picture `picture`.
    bool deliverAd(const std::string& appId, const std::string& picture = "runner_icon.png") {
        // The app id serves both as the ad's scheme and as the last part of its store address, so
        // a launched address tells which ad was tapped.
        return feed.deliver(R"({"lumoad":[{"urlschemes":")" + appId +
                            R"(","androidurl":"https://store.example/)" + appId + R"(","imageurl1":")" +
                            feed.imageUrl(picture) + R"("}]})");
    }
    // The menu item standing at the feed's place in the promotion row, or null.
    tk::MenuItemSprite* feedButton() const {
        // The item is found by exact position, 180 left of and 380 below the centre, so moving the
        // row in the menu makes every lookup here return null.
        const tk::Vec2 place = centre() + tk::Vec2(-180, -380);
        for (tk::Node* child : menu->getChildren())
            if (auto* holder = dynamic_cast<tk::Menu*>(child))
                for (tk::Node* item : holder->getChildren())
                    if (auto* button = dynamic_cast<tk::MenuItemSprite*>(item);
                        button && button->getPosition() == place)
                        return button;
        return nullptr;
    }

    FeedServer feed;
    tk::platform::ProgramLauncher previousLauncher;
    std::vector<std::vector<std::string>> launched;
};

TEST_F(FeedPromotionButtonTest, StandsLeftOfTheFixedButtonsAndOpensItsStorePage) {
    ASSERT_TRUE(deliverAd("com.example.runner.shown"));
    openMenu();
    tk::MenuItemSprite* button = feedButton();
    ASSERT_NE(button, nullptr);
    // Sounds from opening the menu are dropped, so the click found below belongs to the tap.
    sounds.clear();
    tapItem(button);
    EXPECT_TRUE(played("se/click.mp3"));
    ASSERT_EQ(launched.size(), 1u);
    // The address is the last argument of the recorded command line, whatever program stands
    // before it.
    EXPECT_EQ(launched[0].back(), "https://store.example/com.example.runner.shown");
    const auto screens = host->callsOf("sendScreen");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(std::get<std::string>(screens.back().args[0]), "playerlumoadclick_com.example.runner.shown");
}

TEST_F(FeedPromotionButtonTest, AbsentBeforeTheLessonsEndWithoutAPictureOrWhenEveryAppIsInstalled) {
    openMenu();
    EXPECT_EQ(feedButton(), nullptr) << "no feed yet";

    ASSERT_TRUE(deliverAd("com.example.nopicture", "missing.png"));
    openMenu();
    EXPECT_EQ(feedButton(), nullptr) << "its picture is not on the device";

    // Answers append their ads, so the manager is made anew. Otherwise the ad without a picture
    // would stay in the list beside the new one.
    LumoAdManager::destroyInstance();
    ASSERT_TRUE(deliverAd("com.example.lesson"));
    data->setTutorialState(5);
    openMenu();
    EXPECT_EQ(feedButton(), nullptr) << "the lesson is not over";
    // With the lessons over again and the picture on the device, the installed app is the one
    // reason left for the button to be absent.
    data->setTutorialState(23);

    host->answer(tk::platform::host::kIsInstalled, true);
    openMenu();
    EXPECT_EQ(feedButton(), nullptr) << "its app is installed";
}

TEST_F(FeedPromotionButtonTest, PicturesOfTheRowOfThreeInTwoLanguages) {
    ASSERT_TRUE(deliverAd("com.example.runner.picture"));
    // Each language type is paired with the locale of its atlas. Atlas, language type and strings
    // are all switched before openMenu, so that the menu is built from the new ones.
    for (const auto& [type, locale] : {std::pair{0, "en"}, std::pair{9, "ja"}}) {
        auto& frames = tk::SpriteFrameCache::getInstance();
        frames.addSpriteFramesWithFile(std::string("images/image_") + locale + ".plist");
        data->setLanguageType(type);
        TranslateManager::getInstance()->load();
        openMenu();
        ASSERT_NE(feedButton(), nullptr);
        stepFor(0.5f);
        const std::string path = savePng(std::string("settings_promotion_row_") + locale);
        EXPECT_FALSE(path.empty());
        std::printf("snapshot: %s\n", path.c_str());
    }
}

}  // namespace
