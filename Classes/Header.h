// The top bar of the play, unit, settings and cloud-save screens: plate with camera, diamond and menu or
// close buttons, the "new" mark, and on its parent the diamond counter, the experience counter and the
// screenshot share window. Refreshed through the custom events "showDiamond", "hideDiamond", "videoMark".
#pragma once

#include <functional>
#include <string>

#include "Utils.h"
#include "engine/scene/Scene.h"

namespace tk {
class Label;
class Sprite;
}  // namespace tk

class Header : public tk::LayerColor {
  public:
    // Children of the header (tag = z).
    static constexpr int TAG_PLATE = 0;
    static constexpr int TAG_EXP_BOX = 1;
    static constexpr int TAG_EXP_LABEL = 3;      // in the experience box
    static constexpr int TAG_DIAMOND_LABEL = 4;  // in the diamond box
    // Children of the plate.
    static constexpr int TAG_DIAMOND_BUTTON = 5;
    static constexpr int TAG_CAMERA_BUTTON = 6;
    static constexpr int TAG_MENU_BUTTON = 7;  // menu (play screen) or close (other screens)
    static constexpr int TAG_NEW_MARK = 8;
    // Children of the parent scene.
    static constexpr int TAG_DIAMOND_BOX = 397;
    static constexpr int TAG_SHARE_WINDOW = 398;
    // The header's counting animation of the experience counter.
    static constexpr int ACTION_EXP_COUNT = 1;
    static constexpr int EXP_COUNT_TICKS = 49;
    static constexpr const char* SCREENSHOT_FILE = "screenshot.png";

    static Header* create();
    // An invisible colour layer; the counters are placed relative to the visible centre.
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The plate and the camera button, then the "new" mark.
    void show();
    // Menu button (to the settings screen, once the play screen's mode is left) and, `withShop`, the diamond
    // button, for the play screen.
    void showMenu(bool withShop = true);
    // Close button (save, back to the play screen) and diamond button, for the other screens.
    void showClose();
    // What the close button does: click, save, and a new play scene in place of the running one.
    static void returnToPlayScreen();
    // What the play screen's menu button does: replaces the running scene with the settings menu.
    static void openSettings();

    // Shows the diamond counter on the parent, creating it when missing (a pending slide-out is called off).
    void showDiamond();
    // After `delay` seconds slides the diamond counter out to the right and removes it, unless the flag
    // was cleared by a screen that keeps the counter.
    void hideDiamond(float delay);
    void setHideDiamondFlg(bool flag) { hideDiamondFlg = flag; }

    // Shows the stored experience, creating the counter when missing.
    void showExp();
    // Stores experience + amount at once, then counts the counter towards it in 49 ticks of 0.02 s and
    // ends on the exact stored value.
    void showExp(const cpp_int& amount);
    void setVisibleExp(bool visible);
    void hideExp();
    const cpp_int& getDisplayedExp() const { return displayedExp; }

    // The "new" mark: a login bonus is waiting ("icon_new2.png" when a rewarded video is also ready).
    void videoMark();

    // Captures the screen, puts the title on it, saves it as "screenshot.png" and opens the share window.
    void screenShot();
    // The share window with the saved picture (once: not when one is already open).
    void screenShotShareWindow(const std::string& path);
    // Draws the captured screen with the title into "screenshot.png"; the saved path, "" on failure.
    static std::string composeScreenshot(const std::string& capturedPath);
    // The text shared with a picture: the high score, or the plain records line while there is none.
    static std::string shareText();

  protected:
    Header() = default;

  private:
    tk::Node* plate() const { return getChildByTag(TAG_PLATE); }
    void addPlateButton(const char* frame, int tag, const tk::Vec2& anchor, const tk::Vec2& position,
                        const std::function<void()>& onTap);
    void addDiamondButton(bool keepDiamondCounter);
    // Opens the shop window on the header's parent.
    void openShop();
    void showExpValue(const cpp_int& value);

    tk::Vec2 centre;
    cpp_int displayedExp = 0;
    bool hideDiamondFlg = true;
};
