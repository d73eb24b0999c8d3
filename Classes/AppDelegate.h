// The application delegate: the engine calls it once at launch and on every background/foreground change.
#pragma once

#include "engine/Application.h"
#include "engine/base/Types.h"

class AppDelegate : public tk::Application {
  public:
    // The game's constants the engine is handed: the design resolution (the window keeps its shape) and
    // the program name that starts every failure message.
    static constexpr tk::Size DESIGN_SIZE{768, 1024};
    static constexpr const char* PROGRAM_NAME = "tessark";
    // Hands the engine the program name and the game's font; first thing in main, before any message.
    static void configureEngine();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
