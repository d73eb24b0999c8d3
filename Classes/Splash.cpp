// The splash layer: shows "portrait.png" centred on the visible area and moves on after 1.5 s; meanwhile the
// loading scene's pictures are decoded on worker threads, and half a second before the end their textures
// made and the sounds preloaded.
#include "Splash.h"

#include "GameEvents.h"
#include "Loading.h"
#include "ScreenFlow.h"
#include "engine/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

tk::Scene* Splash::scene() {
    auto* scene = tk::Scene::create();
    if (auto* layer = Splash::create()) scene->addChild(layer);
    return scene;
}

bool Splash::init() {
    if (!tk::Layer::init()) return false;
    auto* director = tk::Director::getInstance();
    tk::Vec2 origin = director->getVisibleOrigin();
    tk::Size visible = director->getVisibleSize();
    // A missing picture leaves the splash black; the launch goes on regardless.
    if (auto* picture = tk::Sprite::create(PICTURE)) {
        picture->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(picture, 0);
    }
    scheduleOnce([this](float elapsed) { gameStart(elapsed); }, 1.5f, TimerKey::GAME_START);
    Loading::decodeAhead();
    scheduleOnce([](float) { Loading::prepareAhead(); }, 1.0f, TimerKey::PREPARE_LOADING);
    return true;
}

void Splash::onExit() {
    tk::Layer::onExit();
    // No other screen shows the picture: it goes with the splash.
    tk::TextureCache::getInstance().removeTextureForKey(PICTURE);
}

void Splash::gameStart(float) { ScreenFlow::showLoading(); }
