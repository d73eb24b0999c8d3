// Fixture of the game-services scene tests: the game's singletons, the generated package with its atlases in
// the chosen language, the tutorial over, and a plug-in slot holding `plugin` unless a test installs
// another.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "DataManager.h"
#include "TranslateManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "platform/GameServicesPlugin.h"
#include "support/GameFixture.h"
#include "support/RecordingGameServices.h"
#include "support/SceneFixture.h"

class ServicesFixture : public GameFixture<SceneFixture> {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(useGeneratedPackage()) << "build the package (target tessark_package) first";
        for (const char* atlas : {"images/main0.plist", "images/main1.plist"})
            tk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
        data = DataManager::getInstance();
        data->setTutorialState(23);
        useLanguage(0);
        tk::platform::GameServicesPlugin::install(&plugin);
    }

    void TearDown() override {
        tk::platform::GameServicesPlugin::install(nullptr);
        GameFixture::TearDown();
    }

    // The player's language (0 English, 9 Japanese) with its string table and word atlas.
    void useLanguage(int languageType) {
        data->setLanguageType(languageType);
        TranslateManager::getInstance()->load();
        const std::string locale = TranslateManager::getInstance()->getLocale();
        tk::SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/image_" + locale + ".plist");
    }

    tk::platform::GameServicesListener* listener() const { return plugin.listener(); }
    // The bytes of a file; empty when it cannot be read.
    static std::string fileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    DataManager* data = nullptr;
    RecordingGameServices plugin;
};
