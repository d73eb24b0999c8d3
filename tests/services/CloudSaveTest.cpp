// The cloud-save screen against a recording plug-in: the waiting window and time fetch on entry, the
// signed-out and signed-in buttons, the time in the locale's format, sign-in, the save and load confirm
// windows (the load one side by side), and the refresh after a save. Saves PNGs of the screens.
#include <regex>

#include "CloudSave.h"
#include "GameServices.h"
#include "Modal.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "services/ServicesFixture.h"

using tk::platform::SavedGame;
using namespace tk::platform::services_status;

namespace {
// 2026-12-30 07:45:16 UTC.
constexpr int32_t kSavedAt = 1798616716;
}  // namespace

class CloudSaveTest : public ServicesFixture {
  protected:
    CloudSave* open() {
        screen = CloudSave::scene();
        runScene(screen);
        step(0);
        return screen;
    }
    tk::ui::Button* button(const char* name) const {
        return dynamic_cast<tk::ui::Button*>(screen->getChildByName(name));
    }
    std::string timeShown() const {
        auto* label = dynamic_cast<tk::Label*>(screen->getChildByName("time_saved"));
        return label ? label->getString() : "(none)";
    }
    Modal* window() const { return dynamic_cast<Modal*>(screen->getChildByTag(CloudSave::TAG_WINDOW)); }
    // All label texts on a node and its descendants.
    static void texts(tk::Node* node, std::vector<std::string>& out) {
        if (auto* label = dynamic_cast<tk::Label*>(node)) out.push_back(label->getString());
        for (tk::Node* child : node->getChildren()) texts(child, out);
    }
    bool windowShows(const std::string& text) const {
        std::vector<std::string> all;
        if (window()) texts(window(), all);
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    void deliverSavedGame(int32_t time) {
        data->save();
        const std::string payload = data->base64Encode();
        const SavedGame game{"save_data", std::vector<uint8_t>(payload.begin(), payload.end()), time};
        listener()->onLoadGameData(&game, "");
    }
    void tapButton(const char* name) { tap(button(name)->getPosition()); }

    CloudSave* screen = nullptr;
};

TEST_F(CloudSaveTest, SignedOutTheScreenWaitsFetchesAndOffersOnlySignIn) {
    open();
    EXPECT_EQ(plugin.count("load all"), 1);
    ASSERT_NE(window(), nullptr) << "the waiting window covers the screen";
    EXPECT_EQ(listener(), dynamic_cast<GameServices*>(screen->getChildByTag(CloudSave::TAG_SERVICES)));
    ASSERT_NE(button("button1"), nullptr);
    EXPECT_TRUE(button("button1")->isEnabled());
    EXPECT_FALSE(button("button2")->isEnabled());
    EXPECT_FALSE(button("button3")->isEnabled());
    EXPECT_EQ(timeShown(), "No data");
    stepFor(5.0f);
    step(0.1f);
    EXPECT_EQ(window(), nullptr) << "with no answer the waiting window goes after 5 s";
    EXPECT_FALSE(savePng("cloud_save_signed_out_en").empty());

    // A second visit fetches again with a layer of its own.
    open();
    EXPECT_EQ(plugin.count("load all"), 2);
}

TEST_F(CloudSaveTest, SignedInWithASavedGameTheTimeReadsInTheLocalesFormat) {
    plugin.signedIn = true;
    for (auto [language, pattern, png] :
         {std::tuple{0, R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d)", "cloud_save_signed_in_en"},
          std::tuple{9, R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d)", "cloud_save_signed_in_ja"}}) {
        useLanguage(language);
        data->setCloudSaveTime(0);  // as after a launch
        open();
        EXPECT_FALSE(button("button3")->isEnabled()) << "no time known yet";
        deliverSavedGame(kSavedAt);
        EXPECT_EQ(window(), nullptr) << "the answer removes the waiting window";
        EXPECT_TRUE(std::regex_match(timeShown(), std::regex(pattern))) << timeShown();
        EXPECT_TRUE(button("button2")->isEnabled());
        EXPECT_TRUE(button("button3")->isEnabled());
        step(0.5f);
        EXPECT_FALSE(savePng(png).empty());
    }
}

TEST_F(CloudSaveTest, SignInStartsFromTheTimeMinusOneAndRefreshesOnTheAnswer) {
    open();
    listener()->onLoadGameData(nullptr, "");
    stepFor(5.1f);
    tapButton("button1");
    EXPECT_EQ(plugin.requests.back(), "sign in");
    EXPECT_EQ(data->getCloudSaveTime(), -1);
    EXPECT_FALSE(button("button1")->isEnabled()) << "disabled until the answer";

    plugin.signedIn = true;
    listener()->onConnectionStatusChanged(kConnected);
    EXPECT_EQ(plugin.requests.back(), "load all") << "connected: the time is fetched";
    EXPECT_TRUE(button("button1")->isEnabled());
    EXPECT_EQ(timeShown(), "No data") << "time -1 reads as no data";
    EXPECT_FALSE(button("button3")->isEnabled());
    deliverSavedGame(kSavedAt);
    EXPECT_TRUE(button("button3")->isEnabled());

    tapButton("button1");
    EXPECT_EQ(plugin.requests.back(), "sign out");
    plugin.signedIn = false;
    listener()->onConnectionStatusChanged(kSignedOut);
    EXPECT_EQ(data->getCloudSaveTime(), 0);
    EXPECT_EQ(timeShown(), "No data");
    EXPECT_FALSE(button("button2")->isEnabled());
}

TEST_F(CloudSaveTest, SaveCancelGivesTheButtonBackYesUploadsAndShowsTheNewTime) {
    plugin.signedIn = true;
    open();
    deliverSavedGame(kSavedAt);

    tapButton("button2");
    ASSERT_NE(window(), nullptr);
    EXPECT_FALSE(button("button2")->isEnabled());
    step(0.5f);
    tap({384, 512 - 160 - 0.0f});  // between the buttons: nothing
    tap({384 - 130, 512 - 160});
    EXPECT_TRUE(button("button2")->isEnabled()) << "cancel";
    stepFor(0.5f);

    tapButton("button2");
    step(0.5f);
    EXPECT_TRUE(windowShows("Save Game"));
    tap({384 + 130, 512 - 160});
    EXPECT_EQ(plugin.requests.back(), "save save_data");
    EXPECT_EQ(plugin.savedPayload, data->base64Encode()) << "the whole store, saved first";
    EXPECT_FALSE(button("button2")->isEnabled()) << "until the refresh after the upload";
    EXPECT_TRUE(windowShows("Please wait...")) << "the waiting window takes the confirm window's place";

    const std::string before = timeShown();
    listener()->onSaveGameData(true, "");
    EXPECT_EQ(plugin.requests.back(), "load all");
    deliverSavedGame(kSavedAt + 86400);
    EXPECT_NE(timeShown(), before);
    EXPECT_EQ(timeShown(), CloudSave::timeText(kSavedAt + 86400));
    EXPECT_TRUE(button("button2")->isEnabled());
}

TEST_F(CloudSaveTest, LoadConfirmShowsTheCloudCopyBesideThisDevice) {
    plugin.signedIn = true;
    open();
    data->setDiamond(120);
    data->addScore(cpp_int(98765));
    deliverSavedGame(kSavedAt);  // the cloud copy: 120 diamonds
    data->setDiamond(45);
    data->getUnitGacha();

    tapButton("button3");
    step(0.5f);
    EXPECT_TRUE(windowShows("Load Game"));
    EXPECT_TRUE(windowShows("Cloud"));
    EXPECT_TRUE(windowShows("This device"));
    EXPECT_TRUE(windowShows("120"));
    EXPECT_TRUE(windowShows("45"));
    EXPECT_TRUE(windowShows("98,765"));
    EXPECT_TRUE(windowShows("1 / 7"));
    EXPECT_TRUE(windowShows("2 / 7"));
    EXPECT_TRUE(windowShows(CloudSave::timeText(kSavedAt)));
    EXPECT_FALSE(savePng("cloud_save_load_confirm_en").empty());

    // Closed by its close button, the load button is offered again.
    window()->close(true);
    EXPECT_TRUE(button("button3")->isEnabled());
    stepFor(0.5f);
    tapButton("button3");
    step(0.5f);
    tap({384 + 130, 512 - 210});
    EXPECT_EQ(plugin.requests.back(), "load all");
    EXPECT_TRUE(windowShows("Please wait..."));
}

// Escape and Backspace (both the back key) close the save and load confirm windows as their close button
// does, the tapped button back; on the bare screen they leave for the settings menu as the X does. The
// waiting window, which has no close button, stays.
TEST_F(CloudSaveTest, TheBackKeyClosesTheConfirmWindowsAndThenLeavesTheScreen) {
    plugin.signedIn = true;
    for (auto [language, locale] : {std::pair{0, "en"}, std::pair{9, "ja"}}) {
        SCOPED_TRACE(locale);
        data->setLanguageType(language);
        TranslateManager::getInstance()->load();
        open();
        pressBack();
        step(0.5f);
        ASSERT_NE(window(), nullptr) << "the waiting window stays";
        EXPECT_EQ(runningScene(), screen);
        deliverSavedGame(kSavedAt);
        for (const char* name : {"button2", "button3"}) {
            SCOPED_TRACE(name);
            tapButton(name);
            stepFor(0.5f);
            ASSERT_NE(window(), nullptr);
            if (std::string(name) == "button2") savePng(std::string("cloud_save_confirm_") + locale);
            pressBack();
            stepFor(0.5f);
            EXPECT_EQ(window(), nullptr);
            EXPECT_TRUE(button(name)->isEnabled()) << "given back as by the close button";
            EXPECT_EQ(runningScene(), screen);
        }
        savePng(std::string("cloud_save_after_back_") + locale);
        pressBack();
        step(0.1f);
        step(0.1f);
        EXPECT_NE(runningScene(), screen);
        EXPECT_EQ(runningScene()->getName(), "SettingScene");
    }
}
