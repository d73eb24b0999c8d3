// The daily try's play scene: the shared scene built as it is, then the daily board's mark; its hooks hand
// the result and the leaving to the try.
#include "DailyRunScene.h"

#include "DailyRun.h"

DailyRunScene* DailyRunScene::scene() {
    auto* scene = new DailyRunScene();
    return autoreleaseIfInitialised(scene, scene->init());
}

bool DailyRunScene::init() {
    if (!Game::init()) return false;
    DailyRun::decorate(this);
    return true;
}

void DailyRunScene::showResult() { DailyRun::showResult(this); }

void DailyRunScene::leaveForMenu() { DailyRun::end(); }
