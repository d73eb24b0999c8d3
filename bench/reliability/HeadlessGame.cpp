// Setting up the headless engine with the generated package for a program, stepping its frames and
// tearing it down again.
#include "HeadlessGame.h"

#include "DataManager.h"
#include "engine/Director.h"
#include "engine/render/BMFontAtlas.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/support/FileUtils.h"
#include "tessark_config.h"

HeadlessGame::HeadlessGame(const std::string& dataDir) : display_(tk::HeadlessDisplay::create(768, 1024)) {
    tk::TextureCache::getInstance().setRenderer(display_->renderer().sdlRenderer());
    auto* files = tk::FileUtils::getInstance();
    files->setWritablePath(dataDir);
    files->setSearchPaths({TESSARK_PACKAGE_DIR});
    for (const char* atlas : {"images/main0.plist", "images/main1.plist", "images/image_en.plist"})
        tk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
    tk::Director* director = tk::Director::getInstance();
    director->setFrameSize(768, 1024);
    director->setDesignResolutionSize(768, 1024, tk::ResolutionPolicy::NO_BORDER);
    director->setRenderer(&display_->renderer());
    display_->renderer().setView(director->getDesignScale(), director->getVisibleOrigin(), {0, 0, 768, 1024});
}

HeadlessGame::~HeadlessGame() {
    tk::Director::reset();
    DataManager::destroyInstance();
    // The atlases' and bitmap fonts' textures die with this display's renderer: a later game loads them
    // again.
    tk::SpriteFrameCache::getInstance().removeSpriteFrames();
    tk::BMFontAtlas::clearCache();
    tk::TextureCache::getInstance().setRenderer(nullptr);
}

void HeadlessGame::frame(float dt) {
    display_->renderer().beginFrame();
    tk::Director::getInstance()->mainLoop(dt);
    display_->renderer().endFrame();
}
