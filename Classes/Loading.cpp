// The loading layer: synchronous preloading before the first frame, then the one-frame hand-over.
#include "Loading.h"

#include "AudioManager.h"
#include "Card.h"
#include "DataManager.h"
#include "Game.h"
#include "LumoAdManager.h"
#include "NativeCodeLauncher.h"
#include "ScreenFlow.h"
#include "TranslateManager.h"
#include "Tutorial.h"
#include "Unit.h"
#include "engine/Director.h"
#include "engine/render/BMFontAtlas.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

const std::array<std::string, 26> Loading::LOAD_SE = {
    "voice/0.mp3",      "voice/1.mp3",           "voice/2.mp3",        "voice/3.mp3",
    "voice/4.mp3",      "voice/5.mp3",           "voice/6.mp3",        "se/camera.mp3",
    "se/click.mp3",     "se/data_up.mp3",        "se/diamond.mp3",     "se/error.mp3",
    "se/exp_get.mp3",   "se/gacha.mp3",          "se/highscore.mp3",   "se/mission_conp.mp3",
    "se/panel_dmg.mp3", "se/panel_no.mp3",       "se/panel_skill.mp3", "se/panel_up.mp3",
    "se/result.mp3",    "se/skill_go.mp3",       "se/unit_cutin.mp3",  "se/unit_evolv.mp3",
    "se/unit_lvup.mp3", "se/panel_skill_max.mp3"};

const std::array<std::string, 3> Loading::LOAD_IMAGE = {"images/main0", "images/main1", "images/image_"};

const std::array<std::string, 4> Loading::HELP_IMAGES = {"help/help_unit_4_zh-tw", "help/help_unit_4_ko",
                                                         "help/help_unit_4_ja", "help/help_unit_4_en"};

namespace {
constexpr float kTexturesToFillDelay = 0.05f;
constexpr const char* kTexturesToFillKey = "loading.texturesToFill";
const std::string kLanguageAtlas = "images/image_";
const std::array<std::string, 4> kLanguageAtlases = {"images/image_zh-tw", "images/image_ko",
                                                     "images/image_ja", "images/image_en"};
}  // namespace

tk::Scene* Loading::scene() {
    auto* scene = tk::Scene::create();
    if (auto* layer = Loading::create()) scene->addChild(layer);
    return scene;
}

bool Loading::init() {
    if (!tk::LayerColor::initWithColor(tk::Color4B(100, 100, 100, 200))) return false;

    NativeCodeLauncher::sendScreen("loading");
    NativeCodeLauncher::loginGameCenter();
    LumoAdManager::getInstance()->requestInfo();
    NativeCodeLauncher::requestRewardedVideo();

    for (const auto& file : LOAD_SE) AudioManager::getInstance()->preloadEffect(file);
    loadAtlases();
    auto& textures = tk::TextureCache::getInstance();
    for (const auto& help : HELP_IMAGES) textures.removeTextureForKey(help + ".png");
    return true;
}

std::array<std::string, 3> Loading::atlasesForLocale() {
    std::array<std::string, 3> atlases = LOAD_IMAGE;
    for (auto& base : atlases)
        if (base == kLanguageAtlas) base += TranslateManager::getInstance()->getLocale();
    return atlases;
}

void Loading::decodeAhead() {
    // Once the splash shows: the atlases are packed (read a band of rows at a time, never whole) and the
    // background decoded on worker threads. Textures to fill are made (SDL zero-fills each, briefly taking
    // its size) before the decoded pictures pile up, so that the two never count together.
    tk::Director::getInstance()->getScheduler()->scheduleOnce(
        [](float) {
            auto& frames = tk::SpriteFrameCache::getInstance();
            for (const auto& atlas : atlasesForLocale()) frames.loadAhead(atlas + ".plist", atlas + ".png");
            if (!DataManager::getInstance()->getTutorialEndFlg())
                frames.loadAhead(std::string(Tutorial::ATLAS) + ".plist",
                                 std::string(Tutorial::ATLAS) + ".png");
            auto& textures = tk::TextureCache::getInstance();
            textures.decodeAhead(Game::BACKGROUND_PICTURE);
            textures.makeTexturesToFill();
        },
        nullptr, kTexturesToFillDelay, kTexturesToFillKey);
}

void Loading::prepareAhead() {
    tk::TextureCache::getInstance().makeTexturesAhead();
    // The bitmap fonts of the board and the unit pictures, with their pages.
    for (const char* font : {Card::VALUE_FONT, Unit::LEVEL_FONT}) tk::BMFontAtlas::load(font);
    for (const auto& file : LOAD_SE) AudioManager::getInstance()->preloadEffect(file);
}

void Loading::loadAtlases() {
    auto& frames = tk::SpriteFrameCache::getInstance();
    const auto atlases = atlasesForLocale();
    for (size_t i = 0; i < LOAD_IMAGE.size(); ++i) {
        if (LOAD_IMAGE[i] == kLanguageAtlas) {
            for (const auto& old : kLanguageAtlases) frames.removeSpriteFramesFromFile(old + ".plist");
        }
        frames.addSpriteFramesWithFile(atlases[i] + ".plist", atlases[i] + ".png");
    }
}

void Loading::onEnter() {
    tk::LayerColor::onEnter();
    ScreenFlow::showFirstScreen();
    // A decode ahead that the new screen did not take is not needed.
    tk::TextureCache::getInstance().discardDecodesAhead();
    tk::SpriteFrameCache::getInstance().discardLoadsAhead();
}
