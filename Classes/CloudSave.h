// The cloud-save screen, opened from the settings menu: sign in or out of the game services, upload the
// whole store as the saved game, or replace the store with the saved game and restart. Split by aspect:
// CloudSave.cpp (screen, buttons, waiting window), CloudSaveWindows.cpp (the two confirm windows).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "DataManager.h"
#include "engine/base/Types.h"
#include "engine/scene/Scene.h"

class GameServices;
class Modal;
namespace tk {
class Label;
}

class CloudSave : public tk::Scene {
  public:
    // Tags of the scene's children; each child's z-order equals its tag.
    static constexpr int TAG_BACKGROUND = 0;
    static constexpr int TAG_TOP_FRAME = 335;
    static constexpr int TAG_BOTTOM_FRAME = 336;
    static constexpr int TAG_CLOSE_MENU = 365;
    static constexpr int TAG_WINDOW = 373;
    static constexpr int TAG_HEADER = 376;
    static constexpr int TAG_SERVICES = 402;
    // Seconds the waiting window stays when no answer removes it.
    static constexpr float WAIT_SECONDS = 5;

    static CloudSave* scene();
    bool init() override;

    // Creates the buttons and time labels on the first call; refreshes them from the sign-in state and the
    // cloud-save time afterwards.
    void showBtn();
    // The waiting window, in place of any open window.
    void execWindow();
    void showSaveConfirmWindow();
    // Shows the saved game and the game on this machine side by side before one replaces the other.
    void showLoadConfirmWindow();

    // The cloud-save time as the screen shows it: a date in the locale's format, or "no_data".
    static std::string timeText(int epochSeconds);

  protected:
    CloudSave() = default;

  private:
    // Adds `child` (when there is one) to `parent` at `position` by its `anchor`.
    static void place(tk::Node* parent, tk::Node* child, const tk::Vec2& position,
                      const tk::Vec2& anchor = {0.5f, 0.5f});
    // A translated text of `size`, wrapped at `width` and centred line by line.
    static tk::Label* wrappedText(const std::string& key, int size, float width);
    // The title and the wrapped description of a confirm window.
    void addHeading(Modal* window, const std::string& titleKey, float titleY,
                    const std::string& descriptionKey, float descriptionY);
    void addCloseButton();
    void addBackKeyListener();
    // Back to the settings menu (the close button, the back key).
    void leave();
    void addTexts();
    void createButtons();
    GameServices* services() const;
    // A confirm window of the visible width x `height` with its close button; closed in any way but
    // "yes", it enables `button` again.
    Modal* openConfirmWindow(float height, const std::string& buttonName);
    // Cancel and yes buttons at `y` on the window; yes runs `onYes` and then shows the waiting window.
    void addConfirmButtons(Modal* window, float y, const std::function<void()>& onYes);
    void addSummaryColumn(Modal* window, float x, float top, const std::string& captionKey, int savedTime,
                          const std::optional<StoreSummary>& summary);

    tk::Vec2 centre;
};
