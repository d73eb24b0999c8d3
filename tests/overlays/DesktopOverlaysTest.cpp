// The desktop host's overlays through the bridge, on a running scene: the rewarded video watched or
// skipped, alerts dismissed in turn, the busy indicator taking every touch, the share sheet's copy, the
// overlays staying through a scene change and out of screen captures; PNGs of the video and the alert.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "NativeCodeLauncher.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/support/WallClock.h"
#include "platform/HostMethods.h"
#include "platform/overlays/AlertOverlay.h"
#include "platform/overlays/BusyOverlay.h"
#include "platform/overlays/DesktopOverlays.h"
#include "platform/overlays/PicturesFolder.h"
#include "platform/overlays/ShareSheet.h"
#include "platform/overlays/VideoOverlay.h"
#include "support/SceneFixture.h"
#include "tessark_config.h"

namespace fs = std::filesystem;
using namespace tk;
using tk::platform::DesktopOverlays;
using tk::platform::HostMethods;

namespace {

// Drives the desktop overlays the way the game does, through NativeCodeLauncher, and checks them
// on a running scene. The fixture installs the overlays as the host's methods, so a bridge call
// ends up in `overlays`, and what the video reports comes back through the bridge's own functions.
// The white scene beneath counts the touches and back keys that get through, so a count of 0
// proves that an overlay took the input, while its whiteness makes dimming measurable. Time is
// stepped by hand, which makes loading, countdown and reload exact.
class DesktopOverlaysTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The host methods are one shared table, so it is emptied before this test's overlays are
        // entered.
        HostMethods::instance().clear();
        WallClock::pin(1700000000);
        runScene(makeScene());
        // The tests count on these times: 1.5 s to load a video, 5 s to play it and 4 s until
        // another is ready.
        overlays = std::make_unique<DesktopOverlays>(platform::OverlaySettings{
            .translate = {},
            .onVideoEarned = &NativeCodeLauncher::didCompleteShowVideo,
            .onVideoReady = &NativeCodeLauncher::recevedVideo,
            .picturesDir = writablePath() + "Pictures",
            .videoLoadSeconds = 1.5f,
            .videoSeconds = 5,
            .videoReloadSeconds = 4,
        });
        overlays->install(HostMethods::instance(), TESSARK_HOST_CLASS);
        // Counts the event that accompanies a video becoming ready, so a test can tell one report
        // from two.
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "videoMark", [this](EventCustom*) { ++videoMarks; });
    }
    void TearDown() override {
        // Undoes the set-up in reverse: the overlays go while the engine they draw with is still
        // there, and the base fixture is torn down last.
        overlays.reset();
        HostMethods::instance().clear();
        WallClock::pin(std::nullopt);
        SceneFixture::TearDown();
    }

    // A white scene that counts the touches and back-key releases reaching it.
    Scene* makeScene() {
        Scene* scene = Scene::create();
        auto* ground = LayerColor::create({255, 255, 255, 255});
        scene->addChild(ground);
        auto* touches = EventListenerTouchOneByOne::create();
        // Returning true claims the touch; the count goes up once per touch that reaches the
        // scene, not per move.
        touches->onTouchBegan = [this](Touch*, Event*) {
            ++sceneTouches;
            return true;
        };
        ground->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, ground);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode, Event*) { ++sceneBackKeys; };
        ground->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, ground);
        return scene;
    }

    // Half the content size is the centre in the node's own space; the conversion makes it a point
    // to tap wherever the node hangs in the tree.
    static Vec2 centreOf(const Node* node) {
        const Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    // Returns nothing because a fatal gtest assertion needs a void function. The 1.5 s step is
    // exactly the load time.
    void makeVideoReady() {
        NativeCodeLauncher::requestRewardedVideo();
        stepFor(1.5f);
        ASSERT_TRUE(NativeCodeLauncher::isReadyVideo());
    }

    std::unique_ptr<DesktopOverlays> overlays;
    int sceneTouches = 0;
    int sceneBackKeys = 0;
    int videoMarks = 0;
    int rewards = 0;
};

TEST_F(DesktopOverlaysTest, AVideoWatchedToItsEndRewardsOnceAndAnotherIsReadyLater) {
    EXPECT_FALSE(NativeCodeLauncher::isReadyVideo());
    NativeCodeLauncher::requestRewardedVideo();
    // The second request neither restarts the load nor adds another: ready after 1.4 + 0.1 s, with
    // a single mark.
    NativeCodeLauncher::requestRewardedVideo();  // one load at a time
    stepFor(1.4f);
    EXPECT_FALSE(NativeCodeLauncher::isReadyVideo());
    stepFor(0.1f);
    EXPECT_TRUE(NativeCodeLauncher::isReadyVideo());
    EXPECT_EQ(videoMarks, 1);

    NativeCodeLauncher::showVideo([this] { ++rewards; });
    ASSERT_NE(overlays->video(), nullptr);
    // Showing uses the loaded video up, so a second show would need another load.
    EXPECT_FALSE(NativeCodeLauncher::isReadyVideo());
    // A frame of no length lets the overlay write its countdown without using any of the 5 s.
    step(0);
    EXPECT_EQ(overlays->video()->countdown()->getString(), "Reward in 5 s");
    stepFor(2.5f);
    // After 2.5 s another 2.5 s remain, and the countdown rounds them up to 3.
    EXPECT_EQ(overlays->video()->countdown()->getString(), "Reward in 3 s");
    savePng("overlay_video");
    tap({384, 512});
    EXPECT_EQ(sceneTouches, 0);

    // At 4.5 s the reward already counts as earned and skipping is no longer offered, although the
    // overlay stays until 5 s.
    stepFor(2.0f);  // 4.5 s: the last moments before the promised 5 s
    ASSERT_NE(overlays->video(), nullptr);
    EXPECT_TRUE(overlays->video()->isEarned());
    EXPECT_EQ(overlays->video()->countdown()->getString(), "Reward earned!");
    EXPECT_FALSE(overlays->video()->skipButton()->isVisible());
    EXPECT_EQ(rewards, 0);  // reported once the overlay has closed
    stepFor(0.5f);          // 5 s
    EXPECT_EQ(overlays->video(), nullptr);
    // The reward is reported in a frame after the overlay has gone, so one more step is needed.
    step(0.1f);
    EXPECT_EQ(rewards, 1) << "the reward comes when the countdown said";
    NativeCodeLauncher::didCompleteShowVideo();  // a second report finds nothing pending
    // 5 s cover the 4 s reload: a new video is ready without a request, which gives the second
    // mark.
    stepFor(5);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(NativeCodeLauncher::isReadyVideo());
    EXPECT_EQ(videoMarks, 2);
}

TEST_F(DesktopOverlaysTest, ASkippedVideoEarnsNothingAndIsReadyAgainAfterAWhile) {
    struct Case {
        const char* how;
        std::function<void()> skip;
    };
    // The lambdas look the skip button up when they run, because the table is built before any
    // video is shown.
    const Case cases[] = {
        {"skip button", [this] { tap(centreOf(overlays->video()->skipButton())); }},
        {"back key", [this] { pressBack(); }},
    };
    makeVideoReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const int marksBefore = videoMarks;
        NativeCodeLauncher::showVideo([this] { ++rewards; });
        // 2 s of 5 is well before the reward is earned, so leaving now must give nothing.
        stepFor(2);
        c.skip();
        EXPECT_EQ(overlays->video(), nullptr);
        // Both ways out are consumed by the overlay: neither the tap nor the back key goes on to
        // the scene.
        EXPECT_EQ(sceneTouches, 0);
        EXPECT_EQ(sceneBackKeys, 0);
        EXPECT_FALSE(NativeCodeLauncher::isReadyVideo());
        // 3.9 s and then 0.1 s bracket the 4 s reload, which starts at the skip; the video it
        // brings serves the next case.
        stepFor(3.9f);
        EXPECT_FALSE(NativeCodeLauncher::isReadyVideo());
        stepFor(0.1f);
        EXPECT_TRUE(NativeCodeLauncher::isReadyVideo());
        EXPECT_EQ(videoMarks, marksBefore + 1);
        EXPECT_EQ(rewards, 0);
    }
    NativeCodeLauncher::didCompleteShowVideo();  // the abandoned reward stays pending, as the bridge keeps it
    // Two shows were abandoned, yet one report gives one reward.
    EXPECT_EQ(rewards, 1);
}

TEST_F(DesktopOverlaysTest, AShowWithoutAReadyVideoShowsNothing) {
    NativeCodeLauncher::showVideo([this] { ++rewards; });
    // 10 s exceed the 1.5 s load and the 5 s play together, so a show that merely waited for a
    // video would have been noticed.
    stepFor(10);
    EXPECT_EQ(overlays->video(), nullptr);
    EXPECT_EQ(rewards, 0);
}

TEST_F(DesktopOverlaysTest, AlertsReturnAtOnceAndAreDismissedOneAfterAnother) {
    NativeCodeLauncher::showAlertView("No video is available right now. Please try again later.");
    // The second alert waits behind the first, whose message is still the one on display.
    NativeCodeLauncher::showAlertView("Second");
    ASSERT_NE(overlays->alert(), nullptr);
    EXPECT_EQ(overlays->alert()->message(), "No video is available right now. Please try again later.");
    step(0.1f);
    savePng("overlay_alert");
    // The white scene has 255 in red; below 200 means that something dark lies over it.
    EXPECT_LT(pixelAt({20, 20}).r, 200);  // the scene is dimmed
    tap({20, 20});
    EXPECT_EQ(sceneTouches, 0);

    // The OK button brings the waiting alert up within the tap itself, without a frame in between.
    tap(centreOf(overlays->alert()->okButton()));
    ASSERT_NE(overlays->alert(), nullptr);
    EXPECT_EQ(overlays->alert()->message(), "Second");
    // The back key dismisses an alert just as the button does, and is used up by it.
    pressBack();
    EXPECT_EQ(overlays->alert(), nullptr);
    EXPECT_EQ(sceneBackKeys, 0);

    // The dimming goes with the next drawn frame; then a tap and a back key reach the scene again,
    // once each.
    step(0.1f);
    EXPECT_EQ(pixelAt({20, 20}).r, 255);
    tap({20, 20});
    pressBack();
    EXPECT_EQ(sceneTouches, 1);
    EXPECT_EQ(sceneBackKeys, 1);
}

TEST_F(DesktopOverlaysTest, OverlaysStayThroughASceneChange) {
    NativeCodeLauncher::showAlertView("Still here");
    // Replaces the scene under the open alert, which has to keep running, dimming and taking
    // touches over the new one.
    runScene(makeScene());
    step(0.1f);
    ASSERT_NE(overlays->alert(), nullptr);
    EXPECT_TRUE(overlays->alert()->isRunning());
    EXPECT_LT(pixelAt({20, 20}).r, 200);
    tap(centreOf(overlays->alert()->okButton()));
    EXPECT_EQ(overlays->alert(), nullptr);
    EXPECT_EQ(sceneTouches, 0);
}

TEST_F(DesktopOverlaysTest, TheOverlaysEndWithTheDirectorWhileTheRendererIsStillThere) {
    NativeCodeLauncher::showAlertView("First");
    NativeCodeLauncher::showAlertView("Waiting");
    NativeCodeLauncher::showProgress();
    // The director ends while the `overlays` object lives on, so its pointers must be null
    // afterwards, and the waiting alert must not step up in place of the first.
    Director::reset();
    EXPECT_EQ(Director::getInstance()->getOverlayNode(), nullptr);
    EXPECT_EQ(overlays->alert(), nullptr);
    EXPECT_EQ(overlays->busyIndicator(), nullptr);
    EXPECT_EQ(overlays->root()->getChildrenCount(), 0u);
}

TEST_F(DesktopOverlaysTest, TheBusyIndicatorSwallowsEveryTouchUntilDismissed) {
    NativeCodeLauncher::showProgress();
    NativeCodeLauncher::showProgress();  // still one indicator
    ASSERT_NE(overlays->busyIndicator(), nullptr);
    EXPECT_EQ(overlays->root()->getChildrenCount(), 1u);
    const float before = overlays->busyIndicator()->spinner()->getRotation();
    stepFor(0.5f);
    EXPECT_NE(overlays->busyIndicator()->spinner()->getRotation(), before);  // it turns

    // Two points near opposite corners and the middle, each tapped and dragged, to show that the
    // indicator leaves no edge uncovered.
    for (Vec2 point : {Vec2{5, 5}, Vec2{384, 512}, Vec2{760, 1000}}) {
        tap(point);
        drag(point, point + Vec2{60, 0});
    }
    // Unlike an alert, the indicator takes the back key without closing.
    pressBack();
    EXPECT_EQ(sceneTouches, 0);
    EXPECT_EQ(sceneBackKeys, 0);
    EXPECT_NE(overlays->busyIndicator(), nullptr);

    // One dismissal is enough after two calls to show it: the calls are not counted.
    NativeCodeLauncher::dissmissProgress();
    EXPECT_EQ(overlays->busyIndicator(), nullptr);
    tap({384, 512});
    EXPECT_EQ(sceneTouches, 1);
}

TEST_F(DesktopOverlaysTest, SharingCopiesThePictureToThePicturesFolderAndSaysWhere) {
    const std::string screenshot = writablePath() + "screenshot.png";
    // The last drawn output serves as the screenshot to share.
    ASSERT_TRUE(display().renderer().saveOutputPng(screenshot));
    NativeCodeLauncher::showProgress();  // as the callers do before sharing
    NativeCodeLauncher::openShareDialog("High score 1,234!", screenshot.c_str(), "Thanks for sharing!");

    EXPECT_EQ(overlays->busyIndicator(), nullptr);  // the sheet takes the indicator's place
    ASSERT_NE(overlays->shareSheet(), nullptr);
    const std::string copy = overlays->lastSharedPicture();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(fs::path(copy).parent_path(), fs::path(writablePath() + "Pictures"));
    // Equal sizes stand for an equal copy here; the contents are not compared.
    EXPECT_EQ(fs::file_size(copy), fs::file_size(screenshot));
    EXPECT_EQ(overlays->shareSheet()->savedLine()->getString(),
              "Picture saved to " + tk::platform::pathForDisplay(copy));
    step(0.1f);
    savePng("overlay_share_sheet");
    // A tap beside the button is swallowed but leaves the sheet open, as the next tap on its
    // button needs.
    tap({384, 900});
    EXPECT_EQ(sceneTouches, 0);

    tap(centreOf(overlays->shareSheet()->okButton()));
    EXPECT_EQ(overlays->shareSheet(), nullptr);

    // With a missing source the sheet still opens, but it says so, and the path of the earlier
    // copy is cleared.
    NativeCodeLauncher::openShareDialog("again", (writablePath() + "missing.png").c_str(), "");
    ASSERT_NE(overlays->shareSheet(), nullptr);
    EXPECT_EQ(overlays->lastSharedPicture(), "");
    EXPECT_EQ(overlays->shareSheet()->savedLine()->getString(), "The picture could not be saved.");
    // Counts the folder's entries: the first copy alone, so the failed share left no file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(writablePath() + "Pictures"), fs::directory_iterator()),
              1);
}

TEST_F(DesktopOverlaysTest, ScreenCapturesLeaveTheOverlaysOut) {
    NativeCodeLauncher::showAlertView("Not in the picture");
    const std::string path = writablePath() + "capture.png";
    bool captured = false;
    // The request only asks for a capture; the file is written and the callback run in the frame
    // stepped next.
    display().renderer().requestCapture(path, [&](bool ok, const std::string&) { captured = ok; });
    step(0.1f);
    ASSERT_TRUE(captured);
    // Taken from the screen, not from the file, to show that the alert really was up during the
    // capture.
    EXPECT_LT(pixelAt({384, 512}).r, 200);  // on screen: the alert over the dimmed scene

    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    // On a little-endian machine this format puts the bytes in the order red, green, blue, alpha,
    // so centre[0] is red and centre[1] green.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
    // The pixel at (384, 512): 512 rows of `pitch` bytes down, which may include padding, and 384
    // x 4 = 1536 bytes along.
    const auto* centre = static_cast<const uint8_t*>(rgba->pixels) + 512 * rgba->pitch + 384 * 4;
    EXPECT_EQ(centre[0], 255);  // in the picture: the white scene alone
    EXPECT_EQ(centre[1], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

}  // namespace
