// AudioManager's switches and current track, MusicFade's volume line, and silence without a device.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioManager.h"
#include "MusicFade.h"
#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/support/UserDefault.h"
#include "support/GameFixture.h"

namespace {

tk::AudioEngine* engine() { return tk::AudioEngine::getInstance(); }

class AudioManagerTest : public GameFixture<> {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        audio = AudioManager::getInstance();
        audio->playBGM("", false);  // forget the current track of an earlier test
        sounds.clear();
    }

    void setSwitch(const char* key, int value) {
        tk::UserDefault::getInstance()->setIntegerForKey(key, value);
    }

    AudioManager* audio = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(AudioManagerTest, OnlyTheValueOneSwitchesSoundOn) {
    struct Case {
        int value;
        bool on;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.value);
        sounds.clear();
        setSwitch("key_sound", c.value);
        setSwitch("key_se", c.value);
        audio->playBGM("bgm/main.mp3", true);
        audio->playSE("se/click.mp3");
        audio->playVOICE("voice/3.mp3");
        audio->preloadEffect("se/gacha.mp3");
        audio->unloadEffect("se/gacha.mp3");
        audio->playBGM("bgm/op.mp3", true);  // leaves another file current for the next case
        const Log expected = c.on ? Log{"music bgm/main.mp3 loop",
                                        "effect se/click.mp3 once pan 0.000000 volume 0.700000",
                                        "effect voice/3.mp3 once pan 0.000000 volume 0.700000",
                                        "preload se/gacha.mp3",
                                        "unload se/gacha.mp3",
                                        "music bgm/op.mp3 loop"}
                                  : Log{};
        EXPECT_EQ(sounds, expected);
    }
}

TEST_F(AudioManagerTest, SwitchesNeverWrittenReadAsOn) {
    audio->playBGM("bgm/unit.mp3", false);
    audio->playSE("se/error.mp3");
    EXPECT_EQ(sounds,
              (Log{"music bgm/unit.mp3 once", "effect se/error.mp3 once pan 0.000000 volume 0.700000"}));
}

TEST_F(AudioManagerTest, MusicOffRemembersTheTrackAndRestartPlaysItLooping) {
    setSwitch("key_sound", 0);
    audio->playBGM("bgm/unit.mp3", false);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(audio->getCurrentPlayFileName(), "bgm/unit.mp3");
    setSwitch("key_sound", 1);
    audio->restartBGM();
    EXPECT_EQ(sounds, (Log{"music bgm/unit.mp3 loop"}));
}

TEST_F(AudioManagerTest, TheCurrentTrackIsNotRestartedAndStopKeepsItCurrent) {
    audio->playBGM("bgm/main.mp3", true);
    audio->playBGM("bgm/main.mp3", true);
    AudioManager::stopBackgroundMusic();
    audio->stopBGM();
    EXPECT_EQ(sounds, (Log{"music bgm/main.mp3 loop", "stop music", "stop music"}));
    EXPECT_EQ(audio->getCurrentPlayFileName(), "bgm/main.mp3");
}

TEST_F(AudioManagerTest, PauseAndResumeTakeMusicThenEffects) {
    audio->playBGM("bgm/main.mp3", true);
    audio->pause(true);
    audio->resume();
    EXPECT_EQ(sounds, (Log{"music bgm/main.mp3 loop", "pause music", "pause effects", "resume music",
                           "resume effects"}));
}

TEST_F(AudioManagerTest, WithoutADeviceEverythingIsSilentAndSafe) {
    engine()->setBackend(nullptr);
    audio->playBGM("bgm/op.mp3", true);
    audio->playSE("se/click.mp3");
    audio->preloadEffect("se/click.mp3");
    audio->pause(false);
    audio->resume();
    audio->restartBGM();
    EXPECT_FALSE(engine()->hasDevice());
    EXPECT_FALSE(engine()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getCurrentPlayFileName(), "bgm/op.mp3");
}

TEST(SdlMixerBackend, AnUnknownAudioDriverMeansNoDevice) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "tessark-no-such-driver", 1);
    EXPECT_EQ(tk::openSdlMixerBackend(), nullptr);
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

class MusicFadeTest : public AudioManagerTest {
  protected:
    void SetUp() override {
        AudioManagerTest::SetUp();
        tk::Director::reset();
        scene = tk::Scene::create();
        tk::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        tk::Director::reset();
        engine()->setBackgroundMusicVolume(1.0f);
        AudioManagerTest::TearDown();
    }
    // Steps the engine clock and returns the music volume afterwards.
    float stepAndRead(float dt) {
        tk::Director::getInstance()->mainLoop(dt);
        return engine()->getBackgroundMusicVolume();
    }
    tk::Scene* scene = nullptr;
};

TEST_F(MusicFadeTest, VolumeFollowsAStraightLineOverSteppedTime) {
    audio->playBGM("bgm/main.mp3", true);
    scene->runAction(MusicFade::create(1.0f, 0.0f, false));
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
    for (float volume : expected) EXPECT_NEAR(stepAndRead(0.25f), volume, 1e-5f);
    EXPECT_TRUE(engine()->isBackgroundMusicPlaying());

    scene->runAction(MusicFade::create(0.5f, 0.8f, false));  // starts from where the last fade left it
    EXPECT_NEAR(stepAndRead(0.25f), 0.4f, 1e-5f);
    EXPECT_NEAR(stepAndRead(0.25f), 0.8f, 1e-5f);
}

TEST_F(MusicFadeTest, APausingFadePausesTheMusicAtTheEndAndStaysSilent) {
    audio->playBGM("bgm/main.mp3", true);
    scene->runAction(MusicFade::create(1.0f, 0.0f, true));
    EXPECT_NEAR(stepAndRead(0.5f), 0.5f, 1e-5f);
    EXPECT_TRUE(engine()->isBackgroundMusicPlaying());
    EXPECT_NEAR(stepAndRead(0.5f), 0.0f, 1e-5f);
    stepAndRead(0.1f);
    EXPECT_TRUE(engine()->isBackgroundMusicPaused());
    EXPECT_EQ(sounds.back(), "pause music");
}

TEST_F(MusicFadeTest, CloneKeepsThePauseAndReverseDropsIt) {
    audio->playBGM("bgm/main.mp3", true);
    // Actions are autoreleased: each copy is made in the frame in which it is run.
    scene->runAction(MusicFade::create(0.2f, 0.0f, true)->reverse());
    stepAndRead(0.2f);
    stepAndRead(0.1f);
    EXPECT_FALSE(engine()->isBackgroundMusicPaused());
    EXPECT_FLOAT_EQ(engine()->getBackgroundMusicVolume(), 0.0f);  // same target as the original
    engine()->setBackgroundMusicVolume(1.0f);
    MusicFade* cloned = MusicFade::create(0.2f, 0.0f, true)->clone();
    EXPECT_FLOAT_EQ(cloned->getDuration(), 0.2f);
    scene->runAction(cloned);
    stepAndRead(0.2f);
    stepAndRead(0.1f);
    EXPECT_TRUE(engine()->isBackgroundMusicPaused());
}

}  // namespace
