// The launch flow on the stepped clock: the splash holds for 1.5 s, the loading scene preloads and hands
// over to the play scene one frame later, and the language atlas follows the locale.
#include "DataManager.h"
#include "Game.h"
#include "Loading.h"
#include "Splash.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

template <class T>
bool sceneHolds(tk::Scene* scene) {
    for (auto* child : scene->getChildren())
        if (dynamic_cast<T*>(child)) return true;
    return false;
}

class LaunchFlowTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        if (!useGeneratedPackage()) GTEST_SKIP() << "the package has not been generated";
    }
    void TearDown() override {
        DataManager::destroyInstance();
        SceneFixture::TearDown();
    }
};

TEST_F(LaunchFlowTest, SplashGivesWayToLoadingAtOneAndAHalfSecondsThenToThePlayScene) {
    runScene(Splash::scene());
    EXPECT_FALSE(savePng("splash").empty());
    stepFor(1.4f);
    ASSERT_TRUE(sceneHolds<Splash>(runningScene()));
    step(0.1f);
    EXPECT_TRUE(sceneHolds<Loading>(runningScene())) << "loading replaces the splash at 1.5 s";
    step(1.0f / 30);
    EXPECT_NE(dynamic_cast<Game*>(runningScene()), nullptr) << "loading is shown for one frame";
}

TEST_F(LaunchFlowTest, LoadingSwapsTheLanguageAtlasForTheCurrentLocale) {
    auto& frames = tk::SpriteFrameCache::getInstance();
    DataManager::getInstance()->setLanguageType(9);  // Japanese
    runScene(Loading::scene());
    ASSERT_NE(frames.getSpriteFrameByName("sns_ss_title.png"), nullptr);
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("images/image_ja.plist"));

    DataManager::getInstance()->setLanguageType(0);  // English
    runScene(Loading::scene());
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("images/image_ja.plist"));
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("images/image_en.plist"));
}

}  // namespace
