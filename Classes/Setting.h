// The settings menu: twelve icon buttons on a 3 x 4 grid (units, shop, status, music, effects,
// notifications, language, review, help, ranking, completed missions, cloud save), the version label, the
// cross-promotion buttons, the gear of the desktop options, the daily board's entry, under the header whose
// close button leads back to the play screen. Every visit saves the game. Split by aspect: Setting.cpp
// (screen, buttons, switches, back key), SettingWindows.cpp (unit warning, completed missions,
// cross-promotion).
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Scene.h"

class Setting : public tk::Scene {
  public:
    static constexpr int BUTTON_COUNT = 12;
    // Children of the scene (tag = z).
    static constexpr int TAG_BACKGROUND = 0;
    static constexpr int TAG_VERSION = 1;
    static constexpr int TAG_OPTIONS_GEAR = 2;
    static constexpr int TAG_DAILY_BOARD = 3;
    static constexpr const char* DAILY_BOARD_BUTTON = "DailyBoardButton";
    static constexpr int TAG_UPPER_FRAME = 335;
    static constexpr int TAG_LOWER_FRAME = 336;
    static constexpr int TAG_BUTTON = 343;  // + button index
    static constexpr int TAG_WINDOW = 373;  // unit warning, language, completed missions
    static constexpr int TAG_HELP = 374;
    static constexpr int TAG_HEADER = 376;
    static constexpr int TAG_SHOP = 395;
    static constexpr int TAG_STATUS = 396;
    static constexpr int TAG_TICKER = 401;
    // The completed-missions list on its window's child layer.
    static constexpr int TAG_MISSION_LIST = 337;
    // The buttons by index.
    enum Button {
        UNITS = 0,
        SHOP = 1,
        STATUS = 2,
        MUSIC = 3,
        EFFECTS = 4,
        NOTIFICATIONS = 5,
        LANGUAGE = 6,
        REVIEW = 7,
        HELP = 8,
        RANKING = 9,
        MISSIONS = 10,
        CLOUD_SAVE = 11,
    };

    // Creates and builds the menu (autoreleased); the caller replaces the running scene with it.
    static Setting* scene();
    bool init() override;

    // (Re)builds button i: icon, caption and, for an off switch, the "off" mark.
    void showBtn(int i);
    void tapBtn(int i);
    // The warning before the unit screen: going there abandons the game in progress.
    void showUnitWindow();
    // The completed missions with the completion percentage; later missions stay hidden.
    void showMission();
    // The two fixed cross-promotion buttons (images and store ids are build settings).
    void showLumoAd();
    // The info feed's cross-promotion button, left of the fixed ones: a random ad whose app is not
    // installed, once its picture is on the device and the lesson is over.
    void showLumoAd2();

    const tk::Vec2& getCentre() const { return centre; }

  protected:
    Setting() = default;

  private:
    void addVersionLabel();
    void addOptionsGear();
    void addDailyBoardButton();
    void addBackKeyListener();
    void addFrames();
    void toggleMusic();
    // Flips a stored switch (0 becomes 1, anything else 0).
    static void toggleSwitch(const char* key);
    void submitAndShowRanking();
    void openShop();
    static void openCloudSave();

    // Centre of the visible area; the menu is laid out around it.
    tk::Vec2 centre;
};
