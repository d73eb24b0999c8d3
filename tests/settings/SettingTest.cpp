// The settings menu on a live scene: the button grid, captions and version label, the save on every
// visit, the three switches, the completed missions, the unit warning and the leaderboard.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "AudioManager.h"
#include "CloudSave.h"
#include "DataManager.h"
#include "Header.h"
#include "Shop.h"
#include "TranslateManager.h"
#include "Unit.h"
#include "Utils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/support/FileUtils.h"
#include "engine/support/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "platform/GameServicesPlugin.h"
#include "platform/UrlOpener.h"
#include "settings/MenuFixture.h"
#include "support/RecordingGameServices.h"

using namespace tk;

namespace {

// Drives the settings menu the way a player would, by taps, drags, wheel turns and the back key,
// then reads the result from the node tree, the stored preferences, the game data, the recorded
// sounds or the calls made to the host. The helpers look their nodes up afresh at each call,
// because a tap may replace an icon or a window. Most tests prepare data or preferences before
// openMenu, since the menu reads them while it is built. Animations and scene changes need frames,
// so steps separate an action from the check that depends on it.
class SettingTest : public MenuFixture {
  protected:
    // The "off" mark on the icon of button i.
    bool hasOffMark(int i) const {
        // Takes the icon the button shows now, so the answer stays right after a switch has
        // swapped its image. Only direct children of the icon are searched.
        Node* icon = buttonItem(i)->getNormalImage();
        for (Node* child : icon->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            if (sprite && sprite->isFrameDisplayed(
                              SpriteFrameCache::getInstance().getSpriteFrameByName("setting_x.png")))
                return true;
        }
        return false;
    }
    // A key that was never written reads as 1, the switched-on state. Reading 0 therefore proves
    // that something was stored, while 1 alone does not.
    static int stored(const char* key) { return UserDefault::getInstance()->getIntegerForKey(key, 1); }
    size_t count(const std::string& line) const {
        return size_t(std::count(sounds.begin(), sounds.end(), line));
    }

    // The rows of the completed-missions window: the list's content.
    Node* missionRows(Modal* window) const {
        // A missing child and a child of another type both give null here, so callers assert on
        // the result before using it.
        auto* list =
            dynamic_cast<ui::ScrollView*>(window->getChildLayer()->getChildByTag(Setting::TAG_MISSION_LIST));
        return list ? list->getInnerContainer() : nullptr;
    }
};

// Checks six buttons by position, then every button for its caption and drawing order.
TEST_F(SettingTest, TwelveButtonsStandOnTheirGridWithTheirCaptions) {
    openMenu();
    struct Case {
        int button;
        Vec2 offset;  // from the centre of the visible area
    };
    // Columns stand 180 apart and rows 150 apart, three buttons to a row. Button 5 is in row 1,
    // column 2: x is 180 and y is 300 - 150 = 150. Button 11, in row 3, comes to 300 - 450 = -150.
    const Case cases[] = {{0, {-180, 300}}, {2, {180, 300}}, {5, {180, 150}},
                          {6, {-180, 0}},   {7, {0, 0}},     {11, {180, -150}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NE(buttonItem(c.button), nullptr);
        EXPECT_EQ(buttonItem(c.button)->getPosition(), centre() + c.offset);
    }
    for (int i = 0; i < Setting::BUTTON_COUNT; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(buttonItem(i), nullptr);
        // The tag doubles as the z-order, so changing the tag constants also changes what is drawn
        // on top.
        EXPECT_EQ(menu->getChildByTag(Setting::TAG_BUTTON + i)->getLocalZOrder(), Setting::TAG_BUTTON + i);
        const std::string caption = TranslateManager::getInstance()->getString("setting" + std::to_string(i));
        Label* label = labelShowing(caption, buttonItem(i)->getNormalImage());
        ASSERT_NE(label, nullptr);
        // The caption is a child of the icon, so its position counts from the icon's corner:
        // centred across the width and 10 below the lower edge.
        EXPECT_EQ(label->getPosition(), Vec2(buttonItem(i)->getContentSize().width * 0.5f, -10));
    }
    auto* version = dynamic_cast<Label*>(menu->getChildByTag(Setting::TAG_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getString(), "Ver.1.2-p");
    EXPECT_EQ(version->getPosition(), Vec2(758, 10));
    for (int tag : {Setting::TAG_BACKGROUND, Setting::TAG_UPPER_FRAME, Setting::TAG_LOWER_FRAME,
                    Setting::TAG_HEADER, Setting::TAG_TICKER})
        EXPECT_NE(menu->getChildByTag(tag), nullptr) << tag;
    EXPECT_TRUE(played("se/click.mp3")) << "the menu opens with a click";
}

TEST_F(SettingTest, EveryVisitSavesAndTheCloseButtonReturnsToThePlayScreen) {
    setBoard({{CardType::Blue, 3, 7}});
    data->setDiamond(321);
    openMenu();
    // Dropping the instance discards everything held in memory, so the values read next can only
    // come from what the menu saved.
    DataManager::destroyInstance();
    EXPECT_EQ(DataManager::getInstance()->getDiamond(), 321) << "saved when the menu opened";
    EXPECT_EQ(DataManager::getInstance()->getCardStruct(7).lv, 3);
    // The fixture's pointer still refers to the destroyed instance and must be renewed before it
    // is used again.
    data = DataManager::getInstance();

    Node* plate = menu->getChildByTag(Setting::TAG_HEADER)->getChildByTag(Header::TAG_PLATE);
    tapItem(plate->getChildByTag(Header::TAG_MENU_BUTTON)->getChildren().at(0));
    // A frame of zero length lets the scene change take effect without moving any animation on.
    step(0);
    EXPECT_NE(dynamic_cast<Game*>(runningScene()), nullptr);
    EXPECT_EQ(data->getCardStruct(7).lv, 3) << "the game goes on";
}

TEST_F(SettingTest, SwitchesShowTheirMarkAndFlipTheStoredValue) {
    // Stored before the menu opens, so the first check covers the icon as it is built, not as a
    // tap changes it. Buttons 3, 4 and 5 go with key_sound, key_se and key_push.
    UserDefault::getInstance()->setIntegerForKey("key_se", 0);
    openMenu();
    EXPECT_TRUE(hasOffMark(4));
    EXPECT_FALSE(hasOffMark(3));
    EXPECT_FALSE(hasOffMark(5));
    tapButton(4);
    EXPECT_EQ(stored("key_se"), 1);
    EXPECT_FALSE(hasOffMark(4)) << "the rebuilt icon";
    EXPECT_TRUE(played("se/click.mp3"));
    tapButton(4);
    EXPECT_EQ(stored("key_se"), 0);
    EXPECT_TRUE(hasOffMark(4));

    // Notifications: the switch counts the next time the app goes to the background.
    tapButton(5);
    EXPECT_EQ(stored("key_push"), 0);
    EXPECT_TRUE(hasOffMark(5));
    // Called directly in place of sending the app to the background. The host count is a running
    // total: it stays 0 while the switch is off, so the 2 below come from the one call made after
    // switching on.
    data->setNotification();
    EXPECT_EQ(hostCalls("showLocalNotification"), 0u);
    tapButton(5);
    data->setNotification();
    EXPECT_EQ(hostCalls("showLocalNotification"), 2u);
}

TEST_F(SettingTest, MusicStopsAtOnceWhenSwitchedOffAndRestartsWhenOn) {
    // A track has to be playing before the menu opens, as it is the one expected back when music
    // is switched on again.
    AudioManager::getInstance()->playBGM("bgm/unit.mp3", true);
    openMenu();
    // Forgets the lines from starting the track and opening the menu, so the counts below cover
    // the two taps only.
    sounds.clear();
    tapButton(3);
    EXPECT_EQ(stored("key_sound"), 0);
    EXPECT_EQ(count("stop music"), 1u);
    EXPECT_TRUE(hasOffMark(3));
    tapButton(3);
    EXPECT_EQ(stored("key_sound"), 1);
    EXPECT_FALSE(hasOffMark(3));
    // The log holds the resolved path of the track, so the expected line is built from the same
    // lookup.
    EXPECT_GE(count("music " + tk::FileUtils::getInstance()->fullPathForFilename("bgm/unit.mp3") + " loop"),
              1u);
}

TEST_F(SettingTest, CompletedMissionsShowTheShareDoneAndHideTheRest) {
    struct Case {
        int progress;
        const char* percent;
    };
    // With 17 missions, 5 done is 5 / 17 = 29.4 percent, shown as 29%. The other two cases are the
    // ends of the range.
    for (const Case& c : {Case{5, "29%"}, Case{17, "100%"}, Case{0, "0%"}}) {
        SCOPED_TRACE(c.progress);
        data->setMissionProgress(c.progress);
        openMenu();
        tapButton(Setting::MISSIONS);
        Modal* window = openWindow();
        ASSERT_NE(window, nullptr);
        const std::string expected = TranslateManager::getInstance()->getString("comp_per") + " " + c.percent;
        Label* label = labelShowing(expected, window);
        ASSERT_NE(label, nullptr);
        // The window stands 56 lower than the centre, clear of the header.
        EXPECT_EQ(label->getPosition(), centre() + Vec2(270, 370 - 56));
        EXPECT_NE(labelShowing("Completed Mission", window), nullptr);

        Node* rows = missionRows(window);
        ASSERT_NE(rows, nullptr);
        const std::vector<MissionRecord> missions = DataManager::MISSION_LIST;
        int hidden = 0;
        for (Node* child : rows->getChildren()) {
            if (auto* text = dynamic_cast<Label*>(child)) hidden += text->getString() == "????????????";
        }
        // Each mission not yet done shows the question marks in place of its text: 17 - 5 = 12 of
        // them in the first case.
        EXPECT_EQ(hidden, DataManager::MISSION_COUNT - c.progress);
        if (c.progress == 5) {
            // The list runs in its own order; the mission of order 4 stands at index 1 and is done.
            const MissionRecord& done = missions[1];
            // The index in the list sets the row, while the order decides whether the mission is
            // done. This guards the example against a reordered list.
            ASSERT_EQ(done.order, 4);
            std::string detail =
                TranslateManager::getInstance()->getMissionDetail(static_cast<int>(done.kind));
            Utils::strReplace(detail, "%s", std::to_string(done.goal));
            Label* row = labelShowing(detail, rows);
            ASSERT_NE(row, nullptr);
            // Row i stands at 1250 - 30 - 70 * i within the content, so index 1 is at 1150.
            EXPECT_EQ(row->getPosition(), Vec2(384 - 170, 1250 - 30 - 70 * 1));
        }
        // By the same spacing the last row, index 16, is at 1220 - 1120 = 100. A lower value would
        // mean an extra or misplaced row.
        float lowest = 1e9f;
        for (Node* child : rows->getChildren()) lowest = std::min(lowest, child->getPositionY());
        EXPECT_FLOAT_EQ(lowest, 100) << "the last of 17 rows";
    }
}

TEST_F(SettingTest, CompletedMissionsScrollByDragAndWheelBetweenTheirEnds) {
    openMenu();
    tapButton(Setting::MISSIONS);
    Modal* window = openWindow();
    ASSERT_NE(window, nullptr);
    Node* rows = missionRows(window);
    ASSERT_NE(rows, nullptr);
    // The view is 730 high, from y 71 to 801 on the screen: the top of the list shows first.
    EXPECT_FLOAT_EQ(rows->getPositionY(), 730 - 1250);
    // The content's y runs from -520 at the top of the list to 0 at the bottom. Dragging up by 200
    // moves it to -320; the next drag of 500 would reach 180, so it has to spring back to 0.
    drag({384, 300}, {384, 500});
    EXPECT_FLOAT_EQ(rows->getPositionY(), 730 - 1250 + 200);
    drag({384, 200}, {384, 700});
    stepFor(2.0f, 0.05f);  // past the end it springs back
    EXPECT_FLOAT_EQ(rows->getPositionY(), 0) << "the bottom end";
    // Each wheel unit moves the content by 60, so 2 units give -120. The 100 units further on
    // would go far past -520 and stop there at once, with no spring to wait for.
    Director::getInstance()->getEventDispatcher()->dispatchMouseScroll({384, 500}, {0, 2});
    EXPECT_FLOAT_EQ(rows->getPositionY(), -120) << "the wheel turned up shows earlier rows";
    Director::getInstance()->getEventDispatcher()->dispatchMouseScroll({384, 500}, {0, 100});
    EXPECT_FLOAT_EQ(rows->getPositionY(), 730 - 1250) << "the top end";
    // The drag starts at y 50, under the list's lower edge at 71, and must leave the list where it
    // is even though it ends inside it.
    drag({384, 50}, {384, 500});  // below the list: the window's veil, not the list
    stepFor(1.0f, 0.05f);
    EXPECT_FLOAT_EQ(rows->getPositionY(), 730 - 1250);
}

TEST_F(SettingTest, UnitWarningCancelsOrAbandonsTheGame) {
    setBoard({{CardType::Blue, 3, 7}});
    openMenu();
    tapButton(Setting::UNITS);
    Modal* window = openWindow();
    ASSERT_NE(window, nullptr);
    TranslateManager* strings = TranslateManager::getInstance();
    EXPECT_NE(labelShowing(strings->getString("unit_warning"), window), nullptr);
    EXPECT_NE(labelShowing(strings->getString("setting0"), window), nullptr);
    Label* cancel = labelShowing(strings->getString("cancel"), window);
    ASSERT_NE(cancel, nullptr);
    // The label is only the caption; its parent is the item that takes the tap.
    tapItem(cancel->getParent());
    // The window leaves with an animation, so its tag is still found until that has run.
    stepFor(0.5f);
    EXPECT_EQ(menu->getChildByTag(Setting::TAG_WINDOW), nullptr);
    EXPECT_EQ(data->getMoveNum(), 10) << "the game is kept";

    tapButton(Setting::UNITS);
    // The first window is gone, so the pointer has to be fetched again.
    window = openWindow();
    tapItem(labelShowing(strings->getString("yes"), window)->getParent());
    // The data changes during the tap itself and is checked before any frame runs; the new screen
    // shows only after the step below.
    EXPECT_EQ(data->getMoveNum(), 0) << "the game in progress is abandoned";
    EXPECT_EQ(data->getBoard().size(), 25u) << "and a new board dealt";
    EXPECT_NE(data->getCardStruct(7).lv, 3);
    step(0);
    EXPECT_NE(dynamic_cast<Unit*>(runningScene()), nullptr) << "and the unit screen opens";
}

// Presses back at each level in turn: a window still opening, an open window, the help, and the
// bare menu.
TEST_F(SettingTest, BackKeyClosesWhatIsOpenThenLeavesForThePlayScreen) {
    openMenu();
    tapButton(Setting::LANGUAGE);
    pressBack();  // still popping in: stays
    EXPECT_NE(menu->getChildByTag(Setting::TAG_WINDOW), nullptr);
    stepFor(0.3f);
    pressBack();
    stepFor(0.5f);
    EXPECT_EQ(menu->getChildByTag(Setting::TAG_WINDOW), nullptr);
    tapButton(Setting::HELP);
    // The help closes at once, so no frames are needed here, unlike with the window above.
    pressBack();
    EXPECT_EQ(menu->getChildByTag(Setting::TAG_HELP), nullptr);
    EXPECT_EQ(runningScene(), menu);
    pressBack();
    step(0);
    EXPECT_NE(dynamic_cast<Game*>(runningScene()), nullptr);
}

TEST_F(SettingTest, TheShopButtonOpensTheShopWhichTheBackKeyClosesOnTheMenu) {
    openMenu();
    tapButton(Setting::SHOP);
    auto* shop = dynamic_cast<Shop*>(menu->getChildByTag(Setting::TAG_SHOP));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), Setting::TAG_SHOP);
    // Gives the shop time to finish opening before the back key is pressed.
    stepFor(0.3f);
    pressBack();
    stepFor(0.5f);
    EXPECT_EQ(menu->getChildByTag(Setting::TAG_SHOP), nullptr);
    EXPECT_EQ(runningScene(), menu);  // the key closed the shop, not the menu
}

TEST_F(SettingTest, RankingSubmitsTheSaturatedHighScoreAndReviewOpensTheStorePage) {
    RecordingGameServices services;
    tk::platform::GameServicesPlugin::install(&services);
    std::vector<std::vector<std::string>> launched;
    // The launcher records each command line and reports success, so no browser starts. The
    // previous launcher is kept to be put back at the end.
    auto previous = tk::platform::setProgramLauncher([&launched](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // 5000000000 is above 2147483647, the largest signed 32-bit value, so the score must be
    // submitted as that limit and not wrapped around.
    data->addScore(cpp_int("5000000000"));  // beyond 32 bits
    openMenu();
    tapButton(Setting::RANKING);
    // Comparing the whole list also fixes the order, submit before show, and rules out further
    // requests.
    EXPECT_EQ(services.requests, (std::vector<std::string>{"submit highscore 2147483647", "show highscore"}));

    EXPECT_EQ(data->getReviewFlg(), 0);
    tapButton(Setting::REVIEW);
    EXPECT_EQ(data->getReviewFlg(), 1);
    ASSERT_EQ(launched.size(), 1u);
    // The address is the last argument, after the program that opens it.
    EXPECT_EQ(launched[0].back(),
              std::string("https://play.google.com/store/apps/details?id=") + TESSARK_APP_STORE_ID);

    tk::platform::setProgramLauncher(previous);
    tk::platform::GameServicesPlugin::install(nullptr);
}

// Without xdg-open (nothing on the PATH) the review and the cross-promotion buttons say that no browser could
// be opened and give the address, instead of doing nothing.
TEST_F(SettingTest, LinksThatNoBrowserCanOpenAreShownWithTheirAddress) {
    host->answer(tk::platform::host::kShowAlertView);
    // An empty directory as the whole PATH leaves no program to be found by name.
    const std::string emptyDir = writablePath() + "nobin";
    FileUtils::getInstance()->createDirectory(emptyDir);
    const char* path = std::getenv("PATH");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string savedPath = path ? path : "";
    setenv("PATH", emptyDir.c_str(), 1);
    openMenu();
    struct Case {
        const char* name;
        std::function<void()> press;
        std::string address;
    };
    const std::string store = "https://play.google.com/store/apps/details?id=";
    const std::vector<Case> cases = {
        {"review", [this] { tapButton(Setting::REVIEW); }, store + TESSARK_APP_STORE_ID},
        {"first promoted app",
         [this] {
             // The promoted apps are tapped by screen position: 380 below the centre is y 132,
             // under the lowest row of buttons. The second stands 180 to the right of the first.
             tap({384, 512 - 380});
         },
         store + "com.tessark.runner"},
        {"second promoted app",
         [this] {
             tap({384 + 180, 512 - 380});
         },
         store + "com.tessark.blocks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count runs on across the cases, so each one checks for a single new alert.
        const size_t before = hostCalls("showAlertView");
        c.press();
        ASSERT_EQ(hostCalls("showAlertView"), before + 1);
        const tk::platform::HostArgs args = host->callsOf("showAlertView").back().args;
        ASSERT_FALSE(args.empty());
        const std::string* message = std::get_if<std::string>(&args[0]);
        ASSERT_NE(message, nullptr);
        // Searches for the address within the message, so the words around it may differ by
        // language.
        EXPECT_NE(message->find(c.address), std::string::npos) << *message;
    }
    // The environment belongs to the whole process, so later tests would also run without a PATH
    // if it were not put back.
    setenv("PATH", savedPath.c_str(), 1);
}

TEST_F(SettingTest, TheCloudButtonOpensTheCloudSaveScreenWhoseCloseComesBack) {
    openMenu();
    tapButton(Setting::CLOUD_SAVE);
    step(0);
    ASSERT_NE(dynamic_cast<CloudSave*>(runningScene()), nullptr);
    stepFor(5.1f);  // the waiting window goes
    // Taps the close button at (718, 899), 50 from the right edge and 125 from the top.
    tap({768 - 50, 1024 - 125});
    step(0);
    // Checked by type, not against the menu pointer, because coming back may build a new menu.
    EXPECT_NE(dynamic_cast<Setting*>(runningScene()), nullptr);
}

}  // namespace
