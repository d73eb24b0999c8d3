// The replay viewer: a game's record played again on the play screen, from the status window (the best
// game, the last one). Pause, one step forward, three speeds (normal, fast, instant) and a way back; the
// board takes no touch or key meanwhile, and the player's game and store are set aside untouched
// (DataManager::beginReplay) until the viewer is left.
#pragma once

#include <string>

#include "Game.h"
#include "engine/Director.h"
#include "rules/GameRecord.h"

namespace tk {
class Label;
}

class ReplayViewer : public Game {
  public:
    enum class Speed { Normal, Fast, Instant };
    static constexpr int TAG_SHIELD = 404;    // over the board: swallows every touch
    static constexpr int TAG_CONTROLS = 410;  // the control buttons, over the shield
    static constexpr int TAG_PROGRESS = 411;
    // Seconds between inputs at each speed, once the last one has been shown.
    static constexpr float NORMAL_PAUSE = 0.6f, FAST_PAUSE = 0.15f;

    // The viewer over the record's game (autoreleased); the caller runs it as the new scene.
    static ReplayViewer* scene(const rules::GameRecord& record);
    bool init() override;

    bool isPaused() const { return paused; }
    void setPaused(bool pause);
    // Plays the next input now, paused or not (once the last one has been shown).
    void stepOnce();
    Speed getSpeed() const { return speed; }
    void setSpeed(Speed next);
    // Every input has been played.
    bool isFinished() const { return next >= record.inputs.size(); }
    // Back to the player's game, as it was.
    void leave();

  protected:
    ReplayViewer() = default;
    bool takesInput() const override { return false; }
    // The record says whether the game went on: no window is offered.
    void showContinue() override {}

  private:
    void addControls();
    // The text of the control button named `button`.
    void showCaption(const std::string& button, const std::string& key);
    void showProgress();
    void tick(float dt);
    // Plays the next input; false when there is none or the screen is still showing the last.
    bool playNext();

    rules::GameRecord record;
    std::size_t next = 0;
    bool paused = false;
    Speed speed = Speed::Normal;
    float waited = 0;
    tk::AnimationSpeed playerSpeed = tk::AnimationSpeed::NORMAL;
};
