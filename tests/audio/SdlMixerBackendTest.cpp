// The SDL2_mixer device over SDL's dummy driver: the game's effects play whatever is kept of them, and the
// decoded samples held for replay stay within their bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Loading.h"
#include "engine/audio/AudioBackend.h"
#include "tessark_config.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kKeptBound = 512 * 1024;

class SdlMixerBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::is_directory(TESSARK_PACKAGE_DIR)) GTEST_SKIP() << "the package is not built";
        backend = tk::openSdlMixerBackend();
        if (!backend) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    static std::string effect(const std::string& file) {
        return std::string(TESSARK_PACKAGE_DIR) + "/" + file;
    }
    std::unique_ptr<tk::AudioBackend> backend;
};

TEST_F(SdlMixerBackendTest, EveryEffectPlaysWhileTheKeptSamplesStayBounded) {
    for (const auto& file : Loading::LOAD_SE) EXPECT_TRUE(backend->preloadEffect(effect(file))) << file;
    EXPECT_GT(backend->keptEffectBytes(), 0u);
    EXPECT_LE(backend->keptEffectBytes(), kKeptBound);
    // Twice round, so that effects let go are decoded again.
    for (int round = 0; round < 2; ++round) {
        for (const auto& file : Loading::LOAD_SE) {
            EXPECT_TRUE(backend->playEffect(effect(file), false, 0.0f, 1.0f)) << file;
            backend->stopEffects();
            EXPECT_LE(backend->keptEffectBytes(), kKeptBound) << file;
        }
    }
    backend->unloadEffect(effect(Loading::LOAD_SE.back()));
    EXPECT_TRUE(backend->playEffect(effect(Loading::LOAD_SE.back()), false, 0.0f, 1.0f));
}

TEST_F(SdlMixerBackendTest, ASoundingEffectIsNeverLetGo) {
    // Looping effects on all 16 channels: every one keeps sounding, whatever the bound.
    for (std::size_t i = 0; i < 16; ++i)
        ASSERT_TRUE(backend->playEffect(effect(Loading::LOAD_SE[i]), true, 0.0f, 0.0f))
            << Loading::LOAD_SE[i];
    EXPECT_GT(backend->keptEffectBytes(), kKeptBound);
    backend->stopEffects();
    EXPECT_TRUE(backend->playEffect(effect(Loading::LOAD_SE.back()), false, 0.0f, 1.0f));
    EXPECT_LE(backend->keptEffectBytes(), kKeptBound);
}

TEST_F(SdlMixerBackendTest, AMissingOrDamagedEffectFailsEveryTime) {
    const fs::path damaged = fs::temp_directory_path() / "tessark-damaged-effect.mp3";
    std::ofstream(damaged) << "not a sound";
    for (const std::string& path : {damaged.string(), effect("se/no-such-effect.mp3")}) {
        EXPECT_FALSE(backend->preloadEffect(path)) << path;
        EXPECT_FALSE(backend->playEffect(path, false, 0.0f, 1.0f)) << path;
    }
    EXPECT_EQ(backend->keptEffectBytes(), 0u);
    fs::remove(damaged);
}

}  // namespace
