// The status window over the settings menu: nine records of the player (high score, total score, the best
// values of a single game, skill uses, units, games played), read once when it opens, and a share button
// that shares a titled picture of the list without the window's buttons.
#pragma once

#include <string>

#include "Modal.h"

class Status : public Modal {
  public:
    static constexpr int ROW_COUNT = 9;
    static constexpr const char* SHARE_BUTTON_NAME = "share";
    static constexpr const char* SCREENSHOT_FILE = "screenshot.png";

    TK_CREATE_FUNC(Status)
    // The window with its title, the rows and the share button.
    void createLayer();
    void showContents();
    void showShareBtn();
    // The buttons that watch the best game and the last one in the replay viewer.
    void showReplayButtons();
    // Shows or hides the buttons (share and replays), which the shared picture leaves out.
    void setVisibleShareBtn(bool visible);
    // Draws the list into "screenshot.png" and opens the share sheet with it.
    void screenShot();
    // The picture of the list with its title, saved as "screenshot.png"; the full path, "" on failure.
    std::string composeScreenshot();

    // The value text of row i as the window shows it.
    static std::string rowValue(int row);

  protected:
    Status() = default;

  private:
    tk::Vec2 centre;
};
