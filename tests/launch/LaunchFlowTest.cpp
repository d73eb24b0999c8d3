// The launch flow on the stepped clock: the splash holds for 1.5 s, the loading scene preloads and hands
// over one frame later to the play scene (or, on a first run, to the tutorial), and the language atlas
// follows the locale. The loading scene's host requests and preloads, and the application delegate's
// background and foreground hooks.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "DataManager.h"
#include "Game.h"
#include "Loading.h"
#include "Splash.h"
#include "TranslateManager.h"
#include "Tutorial.h"
#include "audio/RecordingAudioBackend.h"
#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/support/FileUtils.h"
#include "engine/support/UserDefault.h"
#include "platform/HostMethodIds.h"
#include "platform/RecordingHost.h"
#include "support/GameFixture.h"
#include "tessark_config.h"

namespace {

// Looks at the direct children only and also accepts classes derived from T. The tests use it for
// Splash and Loading, which sit inside a scene, whereas Game and Tutorial are cast from the
// running scene itself.
template <class T>
bool sceneHolds(tk::Scene* scene) {
    for (auto* child : scene->getChildren())
        if (dynamic_cast<T*>(child)) return true;
    return false;
}

// Base of the launch tests. Each starts as a player who has finished the tutorial; a test that
// wants a first run destroys the DataManager, because the state set here is not saved and a new
// instance does not see it.
class LaunchFlowTest : public GameFixture<SceneFixture> {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // GTEST_SKIP returns from SetUp at once and the test body does not run, so no test meets a
        // missing atlas.
        if (!useGeneratedPackage()) GTEST_SKIP() << "the package has not been generated";
        // A returning player: the tutorial is behind them.
        DataManager::getInstance()->setTutorialState(Tutorial::END_STATE);
    }

    // A fresh sound device: what was loaded is forgotten, and requests from here on go to `sounds`.
    void recordAudio() {
        // The engine takes ownership of the new device. Callers clear `sounds` afterwards so that
        // their expectations begin with an empty list.
        tk::AudioEngine::getInstance()->setBackend(std::make_unique<RecordingAudioBackend>(sounds));
    }
};

TEST_F(LaunchFlowTest, SplashGivesWayToLoadingAtOneAndAHalfSecondsThenToThePlayScene) {
    runScene(Splash::scene());
    EXPECT_FALSE(savePng("splash").empty());
    stepFor(1.4f);
    // Checked at 1.4 s, so a splash that leaves too early fails here; the next step of 0.1 s
    // reaches the 1.5 s mark.
    ASSERT_TRUE(sceneHolds<Splash>(runningScene()));
    step(0.1f);
    EXPECT_TRUE(sceneHolds<Loading>(runningScene())) << "loading replaces the splash at 1.5 s";
    step(1.0f / 30);
    EXPECT_NE(dynamic_cast<Game*>(runningScene()), nullptr) << "loading is shown for one frame";
    // If Tutorial derived from Game, the cast above would accept it too, so the tutorial is ruled
    // out separately.
    EXPECT_EQ(dynamic_cast<Tutorial*>(runningScene()), nullptr);
}

TEST_F(LaunchFlowTest, TheSplashDecodesTheAtlasesAheadLoadingTakesThemAndThePictureGoesWithTheSplash) {
    auto& textures = tk::TextureCache::getInstance();
    auto& frames = tk::SpriteFrameCache::getInstance();
    // The last entry is the language atlas, so the test relies on the locale being English at this
    // point.
    const char* const atlases[] = {"images/main0.plist", "images/main1.plist", "images/image_en.plist"};
    runScene(Splash::scene());
    step(0.1f);  // the decodes start once the splash shows
    for (const char* atlas : atlases) EXPECT_TRUE(frames.isLoadingAhead(atlas)) << atlas;
    EXPECT_TRUE(textures.isDecodingAhead(Game::BACKGROUND_PICTURE));
    // Makes the later check mean something: the picture must be cached now for its absence after
    // the splash to show that it was dropped.
    ASSERT_NE(textures.getTextureForKey(Splash::PICTURE), nullptr);
    EXPECT_FALSE(frames.isLoadingAhead(std::string(Tutorial::ATLAS) + ".plist")) << "no tutorial follows";
    // Together with the 0.1 s above this makes 1.6 s, past the splash's 1.5 s; the single frame
    // after it lets loading hand over to the play scene.
    stepFor(1.5f);
    step(1.0f / 30);
    ASSERT_NE(dynamic_cast<Game*>(runningScene()), nullptr);
    for (const char* atlas : atlases) {
        // Not pending any more and registered as loaded: both are needed to show that loading took
        // the decoded atlas instead of leaving the work waiting.
        EXPECT_FALSE(frames.isLoadingAhead(atlas)) << atlas;
        EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(atlas)) << atlas;
    }
    EXPECT_FALSE(textures.isDecodingAhead(Game::BACKGROUND_PICTURE));
    EXPECT_NE(textures.getTextureForKey(Game::BACKGROUND_PICTURE), nullptr);
    EXPECT_EQ(textures.getTextureForKey(Splash::PICTURE), nullptr) << "no screen shows it any more";
    EXPECT_NE(tk::SpriteFrameCache::getInstance().getSpriteFrameByName("sns_ss_title.png"), nullptr);
}

TEST_F(LaunchFlowTest, ForANewPlayerTheSplashAlsoDecodesTheTutorialsAtlasWhichTheTutorialTakes) {
    // Also throws away the finished tutorial that SetUp put into the old instance.
    DataManager::destroyInstance();  // a fresh store: nothing played yet
    auto& frames = tk::SpriteFrameCache::getInstance();
    const std::string atlas = std::string(Tutorial::ATLAS) + ".plist";
    runScene(Splash::scene());
    step(0.1f);
    EXPECT_TRUE(frames.isLoadingAhead(atlas));
    stepFor(1.5f);
    step(1.0f / 30);
    ASSERT_NE(dynamic_cast<Tutorial*>(runningScene()), nullptr);
    EXPECT_FALSE(frames.isLoadingAhead(atlas));
    // The tutorial is already running, so its atlas must have moved from pending to loaded by now.
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(atlas));
}

TEST_F(LaunchFlowTest, ADamagedAtlasPictureDecodedAheadLeavesItsFramesOutAndTheGameGoesOn) {
    // A package folder ahead of the generated one, holding the first half of one atlas picture.
    const std::string package = writablePath() + "package/";
    // copy_file does not create folders, so the images folder has to exist first.
    std::filesystem::create_directories(package + "images");
    const std::string damaged = package + "images/main1.png";
    const auto& files = tk::FileUtils::getInstance();
    // The path is resolved before the new folder joins the search paths, so the copy is made from
    // the intact picture.
    std::filesystem::copy_file(files->fullPathForFilename("images/main1.png"), damaged);
    // Half of the file keeps it present and findable, yet too short to decode in full.
    std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) / 2);
    std::vector<std::string> paths = files->getSearchPaths();
    // Placed in front, the folder wins for main1.png alone. It holds nothing else, so main1.plist
    // and the other atlases still come from the folders behind it.
    paths.insert(paths.begin(), package);
    files->setSearchPaths(paths);

    // Capturing starts before the splash, so the message is caught whichever step reports it.
    testing::internal::CaptureStderr();
    runScene(Splash::scene());
    step(0.1f);
    // The damaged atlas is still pending at this point, which shows that the failure goes through
    // the ahead-of-time path and not through a plain load.
    ASSERT_TRUE(tk::SpriteFrameCache::getInstance().isLoadingAhead("images/main1.plist"));
    stepFor(1.5f);
    step(1.0f / 30);
    const std::string said = testing::internal::GetCapturedStderr();
    // The message carries the full path of the shortened copy, which proves that the front folder
    // was the one used.
    EXPECT_NE(said.find("the image '" + damaged + "' cannot be read"), std::string::npos) << said;
    auto& frames = tk::SpriteFrameCache::getInstance();
    // Only the damaged atlas is left out; main0 beside it still loads.
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("images/main1.plist"));
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("images/main0.plist"));
    EXPECT_NE(dynamic_cast<Game*>(runningScene()), nullptr) << "the play scene follows regardless";
}

TEST_F(LaunchFlowTest, LoadingSwapsTheLanguageAtlasForTheCurrentLocale) {
    auto& frames = tk::SpriteFrameCache::getInstance();
    DataManager::getInstance()->setLanguageType(9);  // Japanese
    runScene(Loading::scene());
    // Loading fills the cache while its scene is being set up, so no step is needed before
    // looking.
    ASSERT_NE(frames.getSpriteFrameByName("sns_ss_title.png"), nullptr);
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("images/image_ja.plist"));

    // The second pass starts with the Japanese atlas still in the cache, so the check below fails
    // if loading merely adds the English one without removing the old.
    DataManager::getInstance()->setLanguageType(0);  // English
    runScene(Loading::scene());
    for (const char* other : {"images/image_ja.plist", "images/image_ko.plist", "images/image_zh-tw.plist"})
        EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(other)) << other;
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("images/image_en.plist"));
    // The swap must not touch the two atlases that do not depend on the language.
    for (const char* shared : {"images/main0.plist", "images/main1.plist"})
        EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(shared)) << shared;
}

TEST_F(LaunchFlowTest, LoadingRecordsItsScreenAsksForAVideoAndPreloadsTheEffectsInOrder) {
    // One host records both passes of the loop below, and its calls are read only after the loop.
    tk::platform::RecordingHost host(tk::platform::HostMethods::instance(), TESSARK_HOST_CLASS);
    host.answer(tk::platform::host::kSendScreen);
    host.answer(tk::platform::host::kLoadRewardedVideoAd);
    // The vectors are compared entry by entry, so the order counts as well as the content.
    // se/panel_skill_max.mp3 stands last, apart from the other panel sounds, and sorting the list
    // would break the match.
    const std::vector<std::string> effects = {
        "voice/0.mp3",      "voice/1.mp3",           "voice/2.mp3",        "voice/3.mp3",
        "voice/4.mp3",      "voice/5.mp3",           "voice/6.mp3",        "se/camera.mp3",
        "se/click.mp3",     "se/data_up.mp3",        "se/diamond.mp3",     "se/error.mp3",
        "se/exp_get.mp3",   "se/gacha.mp3",          "se/highscore.mp3",   "se/mission_conp.mp3",
        "se/panel_dmg.mp3", "se/panel_no.mp3",       "se/panel_skill.mp3", "se/panel_up.mp3",
        "se/result.mp3",    "se/skill_go.mp3",       "se/unit_cutin.mp3",  "se/unit_evolv.mp3",
        "se/unit_lvup.mp3", "se/panel_skill_max.mp3"};
    for (const bool effectsOn : {true, false}) {
        SCOPED_TRACE(effectsOn ? "effects on" : "effects off");
        tk::UserDefault::getInstance()->setIntegerForKey("key_se", effectsOn ? 1 : 0);
        // Each pass needs a fresh device: effects still loaded from the first pass might not be
        // requested again, and then an empty list with effects off would prove nothing.
        recordAudio();
        sounds.clear();
        // Creating the layer is enough to trigger the requests and the preloads; the scene is
        // neither run nor stepped.
        Loading* loading = Loading::create();
        ASSERT_NE(loading, nullptr);
        // The engine hands the device full paths inside the package.
        const std::string prefix = "preload " + tk::FileUtils::getInstance()->getSearchPaths().front();
        std::vector<std::string> preloaded;
        // Keeps the preload lines and cuts the package folder off, leaving for example
        // "se/click.mp3". A path from elsewhere stays whole, so it shows up in the failed
        // comparison instead of being lost.
        for (const std::string& line : sounds)
            if (line.rfind("preload ", 0) == 0)
                preloaded.push_back(line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line);
        EXPECT_EQ(preloaded, effectsOn ? effects : std::vector<std::string>{});
    }
    const std::vector<tk::platform::RecordingHost::Call>& calls = host.calls();
    // Two passes with two requests each: entries 0 and 1 belong to the first, 2 and 3 to the
    // second. The effects setting changes only the preloads, not these requests.
    ASSERT_EQ(calls.size(), 4u);
    for (size_t pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(calls[2 * pass].name, "sendScreen");
        EXPECT_EQ(calls[2 * pass].args, (tk::platform::HostArgs{std::string("loading")}));
        EXPECT_EQ(calls[2 * pass + 1].name, "loadRewardedVideoAd")
            << "the video is asked for after the screen";
    }
    // The second pass switched the effects off, so they are switched on again here.
    tk::UserDefault::getInstance()->setIntegerForKey("key_se", 1);
}

TEST_F(LaunchFlowTest, LoadingDropsTheCachedHelpPicturesOfEveryLanguage) {
    auto& textures = tk::TextureCache::getInstance();
    for (const char* locale : {"en", "ja", "ko", "zh-tw"}) {
        const std::string picture = std::string("help/help_unit_4_") + locale + ".png";
        // Each picture must really be in the cache first; otherwise the null checks after loading
        // would pass without loading having done anything.
        ASSERT_NE(textures.addImage(picture), nullptr) << picture;
    }
    // Has no locale in its name and serves as the counterexample that must survive.
    ASSERT_NE(textures.addImage("help/help_unit_0.png"), nullptr);
    runScene(Loading::scene());
    for (const char* locale : {"en", "ja", "ko", "zh-tw"}) {
        const std::string picture = std::string("help/help_unit_4_") + locale + ".png";
        EXPECT_EQ(textures.getTextureForKey(picture), nullptr) << picture;
    }
    EXPECT_NE(textures.getTextureForKey("help/help_unit_0.png"), nullptr) << "only the language pictures go";
}

TEST_F(LaunchFlowTest, AFirstRunOpensTheTutorialAndAStoreThatHasEndedItThePlayScene) {
    DataManager::destroyInstance();  // a fresh store: nothing played yet
    ASSERT_FALSE(DataManager::getInstance()->getTutorialEndFlg());
    runScene(Loading::scene());
    step(1.0f / 30);
    EXPECT_NE(dynamic_cast<Tutorial*>(runningScene()), nullptr);
    EXPECT_EQ(DataManager::getInstance()->getTutorialState(), 0) << "the first run is not recorded as taught";

    DataManager::getInstance()->setTutorialState(Tutorial::END_STATE);
    // Saving has to come before destroyInstance. The next instance starts from the store, so an
    // unsaved state would be lost and the tutorial would open again.
    DataManager::getInstance()->save();
    DataManager::destroyInstance();  // the next launch reads the store
    runScene(Loading::scene());
    step(1.0f / 30);
    EXPECT_NE(dynamic_cast<Game*>(runningScene()), nullptr);
    EXPECT_EQ(dynamic_cast<Tutorial*>(runningScene()), nullptr);
}

TEST_F(LaunchFlowTest, BackgroundStopsTheLoopThenPausesTheSoundAndForegroundResumesBoth) {
    runScene(Loading::scene());
    step(1.0f / 30);
    // The device is replaced before the music starts, so the track belongs to the recording device
    // and there is something for the background hook to pause.
    recordAudio();
    tk::AudioEngine::getInstance()->playBackgroundMusic("bgm/main.mp3", true);  // music that can pause
    // Drops the line for starting the music, so the exact comparisons below see only what the
    // hooks cause.
    sounds.clear();
    AppDelegate app;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(tk::Director::getInstance()->isAnimating());
    // Compared as a whole list: music comes before effects, and no other sound request may slip
    // in.
    EXPECT_EQ(sounds, (std::vector<std::string>{"pause music", "pause effects"}));
    sounds.clear();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(tk::Director::getInstance()->isAnimating());
    EXPECT_EQ(sounds, (std::vector<std::string>{"resume music", "resume effects"}));
}

}  // namespace
