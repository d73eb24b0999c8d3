// The flow of the game's screens: which scene each request builds, and the director's change to it (a scene
// that could not be built leaves the running one in place).
#include "ScreenFlow.h"

#include "CloudSave.h"
#include "DailyRunScene.h"
#include "DataManager.h"
#include "Game.h"
#include "Loading.h"
#include "ReplayViewer.h"
#include "Setting.h"
#include "Splash.h"
#include "Tutorial.h"
#include "Unit.h"
#include "engine/Director.h"

namespace {

void show(tk::Scene* scene) { tk::Director::getInstance()->replaceScene(scene); }

}  // namespace

void ScreenFlow::start() { tk::Director::getInstance()->runWithScene(Splash::scene()); }

void ScreenFlow::showLoading() { show(Loading::scene()); }

void ScreenFlow::showFirstScreen() {
    // A new player is taught first; the tutorial hands over to the play scene when it ends.
    show(DataManager::getInstance()->getTutorialEndFlg() ? Game::scene() : Tutorial::scene());
}

bool ScreenFlow::showPlay() {
    Game* game = Game::scene();
    show(game);
    return game != nullptr;
}

bool ScreenFlow::showDailyTry() {
    DailyRunScene* scene = DailyRunScene::scene();
    if (scene) show(scene);
    return scene != nullptr;
}

void ScreenFlow::showSettings() { show(Setting::scene()); }

void ScreenFlow::showCloudSave() { show(CloudSave::scene()); }

void ScreenFlow::showUnit() { show(Unit::scene()); }

bool ScreenFlow::showReplay(const rules::GameRecord& record) {
    ReplayViewer* viewer = ReplayViewer::scene(record);
    if (viewer) show(viewer);
    return viewer != nullptr;
}
