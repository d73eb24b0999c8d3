// The shop window: the daily login bonus (10 diamonds, 20 with a rewarded video) once per UTC day after
// the device clock agreed with the server, otherwise the free bonus (3 diamonds per video, then a minute
// of countdown). Opened from the header's diamond button and the settings menu.
#pragma once

#include <memory>

#include "DeviceTimeChecker.h"
#include "Modal.h"

class Lock;

class Shop : public Modal {
  public:
    // Tag and z order of the window on its scene.
    static constexpr int TAG = 395;
    static constexpr int TAG_LOCK = 400;
    static constexpr int DAILY_BONUS = 10;
    static constexpr int FREE_BONUS = 3;
    static constexpr const char* LOADING_NAME = "loading";
    static constexpr const char* FREE_BUTTON_NAME = "freebtn";
    // The clock check's failure: the error's nodes, and the button that checks again.
    static constexpr const char* ERROR_NAME = "timeError";
    static constexpr const char* RETRY_BUTTON_NAME = "retry";

    static Shop* create();
    // Opens the shop on `scene` (tag and z 395) and builds it.
    static Shop* open(tk::Node* scene);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Builds the window and starts the clock check of the daily bonus, or offers the free bonus.
    void createLayer();
    // The clock check's verdict: the receive buttons, or "ERROR" with the warning and a retry button.
    void showLoginBonus(DeviceTimeCheckerResult result);
    // Pays the daily bonus (20 when doubled by a video, else 10). Touches no window: safe after it closed.
    static void receveLoginBonus(bool doubled);
    void showFreeBonus();
    // (Re)builds the free-bonus button, ready or counting down.
    void showFreeBonusBtn();
    // Pays the free bonus and starts its wait. Touches no window.
    static void receveFreeBonus();

    float getWindowX() const { return wx; }
    float getWindowY() const { return wy; }

  protected:
    Shop() = default;

  private:
    void addBackKeyListener();
    // The waiting indicator, the input lock and the clock check, whose verdict comes to showLoginBonus.
    void startClockCheck();
    void addReceiveButtons();
    void showTimeError(DeviceTimeCheckerResult result);
    void endClockCheck();

    float wx = 0;
    float wy = 0;
    // The lock put on the parent while the clock check runs; null otherwise.
    Lock* checkLock = nullptr;
    // Lives as long as the window is on the scene: the clock check's answer is dropped once it has gone.
    std::shared_ptr<bool> life;
};
