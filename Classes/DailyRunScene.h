// The play screen of a daily try: the shared play scene in the daily board's mode, as its hooks ask: the
// day's mark over the board, no shop, the try's own result window, and the try left before the settings
// menu opens (DailyRun keeps the store, the progress and the submission).
#pragma once

#include "Game.h"

class DailyRunScene : public Game {
  public:
    // The scene over the day's store (autoreleased); null when building fails.
    static DailyRunScene* scene();
    bool init() override;
    // The try's score, whether it counted, the countdown, practice again or back to the player's game.
    void showResult() override;
    bool offersShop() const override { return false; }
    void leaveForMenu() override;

  protected:
    DailyRunScene() = default;
};
