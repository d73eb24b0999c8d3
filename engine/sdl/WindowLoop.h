// The desktop run loop: a resizable portrait window (3:4) that keeps its aspect, F11 fullscreen with the
// picture letterboxed, the mouse as a touch, Escape/Backspace as the back key, minimise/restore as the
// application's background/foreground hooks, and frames paced at the director's animation interval.
#pragma once

#include <string>

namespace tk {

class Application;

struct WindowGeometry {
    int width = 600, height = 800;
    int x = -1, y = -1;  // -1: let the window manager place it
    bool fullscreen = false;
};

// Opens the window, launches `app` and runs until the window is closed (the background hook runs first).
// `geometry` is updated with the last windowed size and position. Returns the process exit status: 0, or 1
// with a message on standard error when there is no display or no renderer.
int runWindowLoop(Application& app, const std::string& title, WindowGeometry& geometry);

// Asks the running window loop to end as if the window had been closed (the background hook runs first).
void requestWindowLoopQuit();

// The 3:4 portrait size nearest to a requested window size.
void fitPortraitAspect(int& width, int& height);

}  // namespace tk
