// The flow of the game's screens: every change of scene goes through here, so a screen knows only what it
// shows and asks for the next one by what it is.
#pragma once

namespace rules {
struct GameRecord;
}

class ScreenFlow {
  public:
    ScreenFlow() = delete;

    // The first screen of the game's life: the splash.
    static void start();
    // The loading screen (after the splash, a new language or a restored cloud save).
    static void showLoading();
    // What follows loading: the tutorial for a new player, else the play screen.
    static void showFirstScreen();
    // The play screen; false when it could not be built (the running scene stays).
    static bool showPlay();
    // The play screen of a daily try (the state manager already on the day's store); false as above.
    static bool showDailyTry();
    static void showSettings();
    static void showCloudSave();
    static void showUnit();
    // The replay viewer playing `record`; false when it could not be built (the running scene stays).
    static bool showReplay(const rules::GameRecord& record);
};
