// The game's singletons around a test.
#include "support/GameFixture.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "LumoAdManager.h"
#include "audio/RecordingAudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Random.h"
#include "engine/support/UserDefault.h"
#include "engine/support/WallClock.h"
#include "platform/HostMethods.h"

namespace game_singletons {

// These functions give a test its own copy of the game's process-wide state and take it away
// again. setUp switches the writable path first and only then drops the old settings and rebuilds
// DataManager, so that the new objects start from the new directory. tearDown destroys the
// singletons before it removes that directory.
std::string makeScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessark-game-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot create a scratch directory";
        return "";
    }
    return pattern + "/";
}

void setUp(const std::string& dataDir, std::vector<std::string>& sounds, std::uint32_t seed) {
    tk::FileUtils::getInstance()->setWritablePath(dataDir);
    tk::UserDefault::destroyInstance();
    tk::platform::HostMethods::instance().clear();
    tk::AudioEngine::getInstance()->setBackend(std::make_unique<RecordingAudioBackend>(sounds));
    tk::WallClock::pin(std::nullopt);
    tk::Random::seedShared(seed);
    DataManager::destroyInstance();
    DataManager::getInstance();
    LumoAdManager::destroyInstance();
}

void tearDown(const std::string& ownDirectory) {
    DataManager::destroyInstance();
    LumoAdManager::destroyInstance();
    // The recording backend was given the fixture's `sounds`, so it is taken out before the
    // fixture goes.
    tk::AudioEngine::getInstance()->setBackend(nullptr);
    tk::platform::HostMethods::instance().clear();
    tk::WallClock::pin(std::nullopt);
    tk::Random::seedShared(std::nullopt);
    tk::UserDefault::destroyInstance();
    std::error_code ignored;
    // An empty name means the scene fixture owns the directory and removes it itself. The error
    // code keeps a failed removal from throwing.
    if (!ownDirectory.empty()) std::filesystem::remove_all(ownDirectory, ignored);
}

}  // namespace game_singletons
