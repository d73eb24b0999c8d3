// The desktop run loop: a resizable window that keeps the shape of the application's design size and opens
// with its client area where it was, fitted into the screen's usable area; F11 or Alt+Enter fullscreen with
// the picture letterboxed, the mouse as a touch, Escape/Backspace as the back key, game controllers as keys,
// minimise/restore as the application's background/foreground hooks, and frames paced at the director's
// animation interval.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace tk {

class Application;

// What the application hands the window: its title and the design size whose shape the window keeps.
struct WindowSettings {
    std::string title;
    Size designSize;
    std::function<void()> framePresented{};  // called after each frame shown, when set
};

// The client area of the window (inside the window manager's frame) and whether it is fullscreen.
struct WindowGeometry {
    int width = 0, height = 0;  // the window's size; fitted to the design shape, at least 240 wide
    int x = -1, y = -1;         // -1: centred on the screen
    bool fullscreen = false;
};

// A rectangle of the screen in pixels, such as the part that panels and docks leave free.
struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// The window manager's frame around the client area, in pixels on each side.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// Opens the window, launches `app` and runs until the window is closed (the background hook runs first).
// `geometry` is updated with the last windowed size and position. Returns the process exit status: 0, or 1
// with a message on standard error when there is no display or no renderer.
int runWindowLoop(Application& app, const WindowSettings& settings, WindowGeometry& geometry);

// Asks the running window loop to end as if the window had been closed (the background hook runs first).
void requestWindowLoopQuit();
// Asks the running window loop for fullscreen on or off, or a windowed size (fitted to the design's shape
// and the screen); both take effect at the next frame. Whether the window is fullscreen now.
void requestFullscreen(bool on);
void requestWindowSize(int width, int height);
bool isWindowFullscreen();

// The size of the design's shape nearest to a requested window size, at least 240 pixels wide.
void fitAspect(int& width, int& height, const Size& shape);

// Fits the client area of `geometry` with `frame` around it into `usable`: the largest size of `shape` that
// fits when it is too large, and a position that keeps the whole frame inside (a centred window gets the
// middle).
void fitIntoScreen(WindowGeometry& geometry, const ScreenArea& usable, const WindowFrame& frame,
                   const Size& shape);

}  // namespace tk
