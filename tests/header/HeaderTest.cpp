// The header bar on a live scene: the experience count, the diamond counter and its slide-out, the "new"
// mark, the custom events while the header is on the scene, the buttons, and the screenshot with its
// share window.
#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>
#include <vector>

#include "DataManager.h"
#include "Game.h"
#include "GameEvents.h"
#include "Header.h"
#include "Modal.h"
#include "Setting.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "platform/HostMethodIds.h"
#include "platform/HostMethods.h"
#include "platform/RecordingHost.h"
#include "support/GameFixture.h"
#include "tessark_config.h"

using namespace tk;
using tk::platform::HostMethods;
using tk::platform::RecordingHost;

namespace {

// The tests drive a header on an otherwise bare scene, with a recording host in place of the
// platform. The helpers read the members scene and header, so a test that switches to another
// scene has to set both again.
class HeaderTest : public GameFixture<SceneFixture> {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The skip leaves SetUp at this point and the test body does not run, but TearDown still
        // does. It must therefore cope with host and scene being null.
        if (!useGeneratedPackage()) GTEST_SKIP() << "the package has not been generated";
        for (const char* atlas : {"images/main0.plist", "images/main1.plist", "images/image_en.plist"})
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
        // The recording host is made after the base set-up and released before the base tear-down.
        host = std::make_unique<RecordingHost>(HostMethods::instance(), TESSARK_HOST_CLASS);
        for (const auto& id : {tk::platform::host::kShowProgress, tk::platform::host::kDismissProgress,
                               tk::platform::host::kOpenShareDialog})
            host->answer(id);
        data = DataManager::getInstance();
        data->setTutorialState(23);
        scene = Scene::create();
        runScene(scene);
    }

    void TearDown() override {
        host.reset();
        GameFixture::TearDown();
    }

    // A header as the play screen shows it.
    Header* addHeader(bool playScreen = true) {
        header = Header::create();
        header->show();
        // Both variants put their button under the same tag on the plate, TAG_MENU_BUTTON. The
        // tests therefore tap that tag for the menu as well as for the close button.
        if (playScreen) {
            header->showMenu();
        } else {
            header->showClose();
        }
        // The tag is also the z-order.
        scene->addChild(header, Game::TAG_HEADER, Game::TAG_HEADER);
        return header;
    }

    Node* plateChild(int tag) const { return header->getChildByTag(Header::TAG_PLATE)->getChildByTag(tag); }
    // The one button of the menu at `tag` on the plate.
    void tapPlateButton(int tag) {
        // The button is the first child of its menu, and at() throws if the menu is empty. Half
        // the item's size is its middle in its own space, which is converted to the world position
        // for the tap.
        Node* item = plateChild(tag)->getChildren().at(0);
        tap(item->convertToWorldSpace(Vec2(item->getContentSize().width, item->getContentSize().height) *
                                      0.5f));
    }

    std::string expText() const {
        Node* box = header->getChildByTag(Header::TAG_EXP_BOX);
        // A missing box or label gives an empty text instead of a crash, so the counter can be
        // watched while it is hidden.
        auto* label = box ? dynamic_cast<Label*>(box->getChildByTag(Header::TAG_EXP_LABEL)) : nullptr;
        return label ? label->getString() : "";
    }
    // The distinct values the experience counter shows, in order, over 1.5 s (beyond the count's 0.98 s).
    std::vector<std::string> watchExpCount() {
        // The 49 ticks in 0.98 s are 0.02 s apart. Steps of 0.005 s look about four times per
        // tick, so no value is missed, and repeated ones are dropped.
        std::vector<std::string> seen;
        for (int frame = 0; frame < 300; ++frame) {
            step(0.005f);
            std::string text = expText();
            if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
        }
        return seen;
    }
    Node* diamondBox() const { return scene->getChildByTag(Header::TAG_DIAMOND_BOX); }
    std::string diamondText() const {
        auto* label = dynamic_cast<Label*>(diamondBox()->getChildByTag(Header::TAG_DIAMOND_LABEL));
        return label ? label->getString() : "";
    }
    int shareWindows() const {
        int count = 0;
        for (Node* child : scene->getChildren()) count += child->getTag() == Header::TAG_SHARE_WINDOW;
        return count;
    }
    size_t hostCalls(const std::string& name) const { return host->callsOf(name).size(); }
    bool played(const std::string& file) const {
        // The slash before and the space after the name make it match a whole file name:
        // "click.mp3" is not found in a line about "xclick.mp3".
        for (const std::string& line : sounds)
            if (line.find("/" + file + " ") != std::string::npos) return true;
        return false;
    }

    // Expected numbers go through the game's own formatting, so the tests depend on the values and
    // not on the separators.
    static std::string shown(long long value) { return Utils::formatNumber(cpp_int(value)); }

    std::unique_ptr<RecordingHost> host;
    DataManager* data = nullptr;
    Scene* scene = nullptr;
    Header* header = nullptr;
};

TEST_F(HeaderTest, ExperienceCountsInFortyNineTicksAndEndsOnTheStoredValue) {
    struct Case {
        const char* what;
        long long start, amount;
        std::vector<long long> expected;  // the values shown, in order
    };
    // A change is split into 50 parts, with the last one replaced by the exact total. For +1000 a
    // part is 20: the ticks show 520 to 1480, and the final call shows 1500.
    std::vector<long long> gain;
    for (int tick = 1; tick <= 49; ++tick) gain.push_back(500 + 20 * tick);  // up to +980
    gain.push_back(1500);
    // Whole division drops the remainder: -4999 / 50 is -99, so 49 ticks come down to 149, and the
    // final call goes to the exact 1. For -30 a part is 0, which is why that case shows only 100
    // and then 70.
    std::vector<long long> spend;
    for (int tick = 1; tick <= 49; ++tick) spend.push_back(5000 - 99 * tick);  // -4999 / 50 = -99
    spend.push_back(1);
    const Case cases[] = {
        {"gaining 1000: +20 per tick, then the exact total", 500, 1000, gain},
        {"spending 30: no movement until the last call", 100, -30, {100, 70}},
        {"spending all but one", 5000, -4999, spend},
    };
    addHeader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box of the case before is removed first, so that the count starts from this case's
        // own value. The stored experience must be set before showExp, which adds the amount to
        // it.
        header->hideExp();
        data->setExp(c.start);
        header->showExp(cpp_int(c.amount));
        EXPECT_EQ(data->getExp(), c.start + c.amount) << "stored before the count starts";
        std::vector<std::string> expected;
        for (long long value : c.expected) expected.push_back(shown(value));
        EXPECT_EQ(watchExpCount(), expected);
        EXPECT_EQ(header->getActionByTag(Header::ACTION_EXP_COUNT), nullptr);
    }
}

TEST_F(HeaderTest, ASpentCountNeverShowsLessThanTheStoredExperience) {
    addHeader();
    data->setExp(1000);
    header->showExp(cpp_int(-1000));
    // A part of -1000 is -20, so after half a second, about 25 ticks, the counter shows around
    // 500.
    stepFor(0.5f, 0.01f);
    // The stored value is now above the one shown. The next tick may not go on falling below it,
    // so the counter jumps up to 900 and stays there.
    data->setExp(900);  // raised by something else while the counter falls
    std::vector<std::string> seen = watchExpCount();
    ASSERT_EQ(seen.size(), 2u) << "the value shown then, then the stored value to the end";
    EXPECT_EQ(seen[1], shown(900));
}

TEST_F(HeaderTest, ASecondGainDuringTheCountTakesOverFromTheStoredValue) {
    addHeader();
    data->setExp(0);
    header->showExp(cpp_int(1000));
    stepFor(0.5f, 0.01f);
    // The first gain is already stored in full, although the counter shows only about half of it.
    // The second count starts from that stored 1000, with parts of 500 / 50 = 10, and ends on
    // 1500.
    header->showExp(cpp_int(500));
    EXPECT_EQ(data->getExp(), 1500);
    std::vector<std::string> seen = watchExpCount();
    ASSERT_GE(seen.size(), 2u);
    // The first value seen is what the old count had left on the label. The new count's first tick
    // comes second.
    EXPECT_EQ(seen[1], shown(1010)) << "one count at a time, from the stored 1000 in steps of 10";
    EXPECT_EQ(seen.back(), shown(1500));
    // This only hides the box; it stays a child of the header and can be found by its tag.
    header->setVisibleExp(false);
    EXPECT_FALSE(header->getChildByTag(Header::TAG_EXP_BOX)->isVisible());
}

TEST_F(HeaderTest, DiamondCounterFollowsItsEventsWhileTheHeaderIsOnTheScene) {
    addHeader();
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    data->setDiamond(1234);
    events->dispatchCustomEvent("hideDiamond");  // no counter yet: nothing happens
    events->dispatchCustomEvent("showDiamond");
    ASSERT_NE(diamondBox(), nullptr);
    EXPECT_EQ(diamondText(), "1,234");
    // The anchor is the middle of the right edge, so a box at x 768 ends exactly at the right side
    // of the 768 wide screen. Any larger x means it is on its way out.
    EXPECT_EQ(diamondBox()->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_EQ(diamondBox()->getPosition(), Vec2(768, 512 + 370));

    data->setDiamond(1249);
    events->dispatchCustomEvent("showDiamond");
    EXPECT_EQ(diamondText(), "1,249") << "the same box, a new value";

    events->dispatchCustomEvent("hideDiamond");
    // The slide takes 0.5 s, so at 0.3 s the box is still there and already moved.
    stepFor(0.3f);
    EXPECT_GT(diamondBox()->getPositionX(), 768) << "sliding out";
    events->dispatchCustomEvent("showDiamond");
    // One second is longer than the rest of the slide. If the old action were still running, it
    // would have removed the box by now.
    stepFor(1.0f);
    ASSERT_NE(diamondBox(), nullptr) << "asked to show again: the slide-out is called off";
    EXPECT_EQ(diamondBox()->getPosition(), Vec2(768, 512 + 370));

    header->hideDiamond(1.0f);
    // Delay and slide together take 1.5 s: at 1.4 s the box must still be there, and at 1.6 s it
    // must be gone.
    stepFor(1.4f);
    ASSERT_NE(diamondBox(), nullptr) << "waits its delay, then takes 0.5 s";
    stepFor(0.2f);
    EXPECT_EQ(diamondBox(), nullptr);

    header->showDiamond();
    // With the flag cleared, hideDiamond does nothing, even without a delay.
    header->setHideDiamondFlg(false);
    header->hideDiamond(0);
    stepFor(1.0f);
    EXPECT_NE(diamondBox(), nullptr) << "a screen that keeps the counter cleared the flag";

    // The box is a child of the scene and not of the header, so it stays when the header goes and
    // has to be removed separately. Only then does a null box show that the events were not
    // answered.
    header->removeFromParent();
    scene->removeChildByTag(Header::TAG_DIAMOND_BOX);
    events->dispatchCustomEvent("showDiamond");
    events->dispatchCustomEvent("videoMark");
    EXPECT_EQ(diamondBox(), nullptr) << "no listener outlives the header on the scene";
}

TEST_F(HeaderTest, NewMarkShowsWhileALoginBonusWaits) {
    struct Case {
        const char* what;
        bool bonus, videoReady;
        const char* frame;  // null: no mark
    };
    const Case cases[] = {
        {"bonus and a ready video", true, true, "icon_new2.png"},
        {"bonus, no video", true, false, "icon_new.png"},
        {"no bonus, a ready video", false, true, nullptr},
    };
    addHeader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The restart makes a new DataManager, so the old pointer must be replaced before it is
        // used again. The header is the same one in all cases.
        data = restartGame();
        data->setTutorialState(23);
        // A login bonus waits after the restart, so the case without one has to collect it first.
        if (!c.bonus) data->receiveLoginBonus();
        host->answer(tk::platform::host::kIsReadyVideo, c.videoReady);
        // The mark is updated by this event, not by the changed data alone. The event is therefore
        // sent after the bonus and the video's answer are set.
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameEvent::VIDEO_MARK);
        auto* mark = dynamic_cast<Sprite*>(plateChild(Header::TAG_NEW_MARK));
        if (!c.frame) {
            EXPECT_EQ(mark, nullptr);
            continue;
        }
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isFrameDisplayed(SpriteFrameCache::getInstance().getSpriteFrameByName(c.frame)));
        EXPECT_EQ(mark->getPosition(), Vec2(55, 50));
        // The event arrives more than once for the same header, so the marks are counted: an
        // update must replace the old mark and not add another on top of it.
        int marks = 0;
        for (Node* child : header->getChildByTag(Header::TAG_PLATE)->getChildren())
            marks += child->getTag() == Header::TAG_NEW_MARK;
        EXPECT_EQ(marks, 1);
    }
}

TEST_F(HeaderTest, PlateSitsTopRightWithItsButtons) {
    addHeader();
    Node* plate = header->getChildByTag(Header::TAG_PLATE);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getAnchorPoint(), Vec2(1, 1));
    EXPECT_EQ(plate->getPosition(), Vec2(768, 1024));
    for (int tag : {Header::TAG_DIAMOND_BUTTON, Header::TAG_CAMERA_BUTTON, Header::TAG_MENU_BUTTON})
        EXPECT_NE(plateChild(tag), nullptr) << tag;
    EXPECT_EQ(header->getOpacity(), 0) << "the layer itself is invisible";

    tapPlateButton(Header::TAG_MENU_BUTTON);
    // The tap only asks for the new scene; the change takes effect with the next step, even one of
    // length 0.
    step(0);
    EXPECT_NE(dynamic_cast<Setting*>(runningScene()), nullptr);
    EXPECT_EQ(sounds.size(), 1u) << "only the settings menu's own click: the button makes no sound";
}

TEST_F(HeaderTest, CloseButtonSavesAndReturnsToThePlayScreen) {
    addHeader(false);
    data->setDiamond(77);
    // This header was made with showClose, so the button under this tag is the close button.
    tapPlateButton(Header::TAG_MENU_BUTTON);
    step(0);
    EXPECT_TRUE(played("click.mp3"));
    EXPECT_NE(dynamic_cast<Game*>(runningScene()), nullptr);
    // Dropping the instance forces the next one to read the store. Without this, the value would
    // come from memory and prove nothing about saving.
    DataManager::destroyInstance();
    EXPECT_EQ(DataManager::getInstance()->getDiamond(), 77) << "saved before leaving";
}

TEST_F(HeaderTest, ScreenshotIsSavedAndSharedInOneWindow) {
    addHeader();
    // The score is set before the share text is made, so that the number can be looked for in it.
    data->addScore(cpp_int(1234567));
    tapPlateButton(Header::TAG_CAMERA_BUTTON);
    EXPECT_TRUE(played("camera.mp3"));
    // The progress display starts with the tap, and the capture follows in the next step. Every
    // showProgress needs its dismissProgress, whatever the capture does, or the display would stay
    // up.
    EXPECT_EQ(hostCalls("showProgress"), 1u);
    EXPECT_EQ(shareWindows(), 0) << "the capture is the next frame";
    step(0);
    ASSERT_EQ(shareWindows(), 1);
    EXPECT_EQ(hostCalls("dismissProgress"), 1u);

    const std::string path = writablePath() + "screenshot.png";
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << path;
    EXPECT_EQ(png->w, 768);
    EXPECT_EQ(png->h, 1024);
    EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(png->format->format)) << "saved with alpha";
    SDL_FreeSurface(png);

    // The method is called directly, without going through the button. The capture still runs to
    // its end, so the progress calls stay in pairs, but the open window must keep a second one
    // from being added.
    header->screenShot();  // the window is still open
    step(0);
    EXPECT_EQ(shareWindows(), 1) << "no second window";
    EXPECT_EQ(hostCalls("showProgress"), hostCalls("dismissProgress"));

    auto* window = scene->getChildByTag(Header::TAG_SHARE_WINDOW);
    Node* shareButton = nullptr;
    // The window's layer can hold more than one menu. The close button is told apart by its tag,
    // which leaves the share button.
    for (Node* child : static_cast<Modal*>(window)->getChildLayer()->getChildren())
        if (dynamic_cast<Menu*>(child) && child->getTag() != Modal::CLOSE_BUTTON_TAG) shareButton = child;
    ASSERT_NE(shareButton, nullptr);
    Node* item = shareButton->getChildren().at(0);
    stepFor(0.3f);  // pop-in done
    // The item's place on the screen is worked out after the pop-in, because the window's scale
    // changes while it appears and the tap could miss.
    tap(item->convertToWorldSpace(Vec2(item->getContentSize().width, item->getContentSize().height) * 0.5f));
    auto shares = host->callsOf("openShareDialog");
    ASSERT_EQ(shares.size(), 1u);
    const std::string text = std::get<std::string>(shares[0].args.at(0));
    EXPECT_NE(text.find("1,234,567"), std::string::npos) << text;
    // A leftover "%s2" would mean that the score had not been put into the translated text.
    EXPECT_EQ(text.find("%s2"), std::string::npos) << text;
    EXPECT_EQ(std::get<std::string>(shares[0].args.at(1)), path);
    EXPECT_NE(scene->getChildByTag(Header::TAG_SHARE_WINDOW), nullptr) << "the window stays open";
}

TEST_F(HeaderTest, TheShareTextNamesTheHighScoreOnlyOnceThereIsOne) {
    TranslateManager* strings = TranslateManager::getInstance();
    strings->load();
    // If the lookup gave back the key itself, the next comparison would hold without any real
    // text. This makes sure the string was loaded.
    ASSERT_NE(strings->getString("share_text2"), "share_text2");
    EXPECT_EQ(Header::shareText(), strings->getString("share_text2")) << "a fresh game has no high score";
    data->addScore(cpp_int(1234567));
    // The expected text is built from the template in the same way, with the formatted score in
    // place of "%s2".
    std::string expected = strings->getString("share_text1");
    Utils::strReplace(expected, "%s2", "1,234,567");
    EXPECT_EQ(Header::shareText(), expected);
}

TEST_F(HeaderTest, FailedCaptureOnlyDismissesTheProgress) {
    addHeader();
    // Without a renderer the capture cannot succeed. The progress display has already started by
    // then, so it must still be dismissed, and no share window may open.
    Director::getInstance()->setRenderer(nullptr);
    header->screenShot();
    step(0);
    EXPECT_EQ(hostCalls("showProgress"), 1u);
    EXPECT_EQ(hostCalls("dismissProgress"), 1u);
    EXPECT_EQ(shareWindows(), 0);
}

TEST_F(HeaderTest, CaptureThatEndsAfterTheSceneIsGoneOpensNothing) {
    addHeader();
    header->screenShot();
    header->removeFromParent();  // the scene changes before the frame is drawn
    // The removal can free the header, so the pointer is cleared before anything uses it again.
    // The pending capture runs in the next step and must not rely on the header either, but it
    // still has to dismiss the progress.
    header = nullptr;
    step(0);
    EXPECT_EQ(shareWindows(), 0);
    EXPECT_EQ(hostCalls("dismissProgress"), 1u);
}

TEST_F(HeaderTest, PlayScreenShowsTheHeaderAndSharesItsScreenshot) {
    // Diamonds and experience are set before the scene is built, so the header's counters show
    // these values in the picture.
    data->setDiamond(2480);
    data->setExp(cpp_int(1234567));
    Game* game = Game::scene();
    ASSERT_NE(game, nullptr);
    runScene(game);
    // The helpers look for windows and plates through these two members, so both are pointed at
    // the play scene and its own header.
    scene = game;
    header = game->getHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getLocalZOrder(), Game::TAG_HEADER);
    EXPECT_NE(plateChild(Header::TAG_NEW_MARK), nullptr) << "today's login bonus waits";
    header->showDiamond();
    header->showExp();
    stepFor(2.0f);  // the board has been dealt
    EXPECT_FALSE(savePng("play_screen_header").empty());

    tapPlateButton(Header::TAG_CAMERA_BUTTON);
    step(0);
    ASSERT_EQ(shareWindows(), 1);
    // The window has popped in fully by then, so the picture shows it at its final size.
    stepFor(0.3f);
    EXPECT_FALSE(savePng("play_screen_share_window").empty());
}

}  // namespace
