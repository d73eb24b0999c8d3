// The fixture of every test that uses the game's process-wide singletons, on top of a plain test or the
// scene fixture: a scratch writable directory (the scene fixture's own, else a new one) for the save store
// and the settings, a new DataManager over it, sounds recorded into `sounds` instead of played, an empty
// host-method registry, the wall clock unpinned and the shared random source seeded with kSeed, so that
// every run of a test sees the same chance. All of it is put back after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "DataManager.h"
#include "TranslateManager.h"
#include "support/SceneFixture.h"

namespace game_singletons {
// Set-up and tear-down behind GameFixture; `ownDirectory` is made (and later removed) when not empty.
void setUp(const std::string& dataDir, std::vector<std::string>& sounds, std::uint32_t seed);
void tearDown(const std::string& ownDirectory);
// A new scratch directory for the test, ending in '/'.
std::string makeScratchDirectory();
}  // namespace game_singletons

template <class Base = ::testing::Test>
class GameFixture : public Base {
  protected:
    static constexpr std::uint32_t kSeed = 20240131;

    void SetUp() override {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        if constexpr (std::is_base_of_v<SceneFixture, Base>) {
            dataDir = this->writablePath();
        } else {
            dataDir = ownDirectory_ = game_singletons::makeScratchDirectory();
        }
        game_singletons::setUp(dataDir, sounds, kSeed);
    }

    void TearDown() override {
        game_singletons::tearDown(ownDirectory_);
        Base::TearDown();
    }

    // The scene fixture's package, with the string table read from it: the table is process-wide, and an
    // earlier test without the package would have left it empty.
    bool useGeneratedPackage() {
        static_assert(std::is_base_of_v<SceneFixture, Base>, "the package is a scene fixture's");
        if (!Base::useGeneratedPackage()) return false;
        TranslateManager::getInstance()->load();
        return true;
    }

    // Discards the manager and builds a new one from the store, as a restart of the game does.
    static DataManager* restartGame() {
        DataManager::destroyInstance();
        return DataManager::getInstance();
    }

    std::string dataDir;  // the writable directory, ending in '/'
    std::vector<std::string> sounds;

  private:
    std::string ownDirectory_;
};
