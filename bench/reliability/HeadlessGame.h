// The game's engine on a 768 x 1024 headless output with the generated package and its atlases loaded, for
// the programs that run the play screen without a window (frame benchmarks, soak).
#pragma once

#include <memory>
#include <string>

#include "engine/sdl/HeadlessDisplay.h"

class HeadlessGame {
  public:
    // `dataDir` ends in "/" and becomes the writable directory.
    explicit HeadlessGame(const std::string& dataDir);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One frame of `dt` seconds: clock, scene swap, drawing.
    void frame(float dt);
    tk::HeadlessDisplay& display() { return *display_; }

  private:
    std::unique_ptr<tk::HeadlessDisplay> display_;
};
