// The application delegate: the engine calls it once at launch and on every background/foreground change.
#pragma once

#include "engine/Application.h"

class AppDelegate : public tk::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
