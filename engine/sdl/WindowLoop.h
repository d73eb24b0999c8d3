// The desktop run loop: a resizable window that keeps the shape of the application's design size, F11
// fullscreen with the picture letterboxed, the mouse as a touch, Escape/Backspace as the back key,
// minimise/restore as the application's background/foreground hooks, and frames paced at the director's
// animation interval.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace tk {

class Application;

// What the application hands the window: its title and the design size whose shape the window keeps.
struct WindowSettings {
    std::string title;
    Size designSize;
};

struct WindowGeometry {
    int width = 0, height = 0;  // the window's size; fitted to the design shape, at least 240 wide
    int x = -1, y = -1;         // -1: let the window manager place it
    bool fullscreen = false;
};

// Opens the window, launches `app` and runs until the window is closed (the background hook runs first).
// `geometry` is updated with the last windowed size and position. Returns the process exit status: 0, or 1
// with a message on standard error when there is no display or no renderer.
int runWindowLoop(Application& app, const WindowSettings& settings, WindowGeometry& geometry);

// Asks the running window loop to end as if the window had been closed (the background hook runs first).
void requestWindowLoopQuit();

// The size of the design's shape nearest to a requested window size, at least 240 pixels wide.
void fitAspect(int& width, int& height, const Size& shape);

}  // namespace tk
