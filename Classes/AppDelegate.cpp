// The application delegate: view settings and the first scene at launch; save, reminders and audio on the
// way to the background, and back.
#include "AppDelegate.h"

#include "AnimationSpeedSetting.h"
#include "AudioManager.h"
#include "DataManager.h"
#include "DesktopKeys.h"
#include "PadButtons.h"
#include "ScreenFlow.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/scene/Scene.h"
#include "engine/support/Log.h"

// Must run before the launch callback builds a scene, since labels drawn there need the registered
// font.
void AppDelegate::configureEngine() {
    tk::setLogProgramName(PROGRAM_NAME);
    TranslateManager::registerFont();
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto* director = tk::Director::getInstance();
    // The interval is in seconds per frame, so 1/30 asks for 30 frames a second.
    director->setAnimationInterval(1.0f / 30);
    director->setDesignResolutionSize(DESIGN_SIZE.width, DESIGN_SIZE.height, tk::ResolutionPolicy::NO_BORDER);
    // Everything the first scene depends on is set up before ScreenFlow::start: its actions run at
    // the stored speed from their first frame.
    AnimationSpeedSetting::apply();
    DesktopKeys::install();
    PadButtons::install();
    ScreenFlow::start();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // Animation stops first, so no further frame changes the game while it is being saved.
    tk::Director::getInstance()->stopAnimation();
    DataManager::getInstance()->save();
    DataManager::getInstance()->setNotification();
    AudioManager::getInstance()->pause(false);
}

void AppDelegate::applicationWillEnterForeground() {
    tk::Director::getInstance()->startAnimation();
    AudioManager::getInstance()->resume();
    DataManager::getInstance()->resetNotification();
}
