// SDL window, event translation and frame pacing.
#include "engine/sdl/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/support/Log.h"

namespace tk {

namespace {

constexpr int kMouseTouchId = 0;
constexpr int kMinWidth = 240;

// Where the picture of `shape` sits in an output of `w` x `h` pixels (centred, bars where it does not fill).
Rect letterbox(int w, int h, const Size& shape) {
    float scale = std::min(float(w) / shape.width, float(h) / shape.height);
    float vw = std::round(scale * shape.width), vh = std::round(scale * shape.height);
    return {std::floor((float(w) - vw) / 2), std::floor((float(h) - vh) / 2), vw, vh};
}

class WindowSession {
  public:
    WindowSession(SDL_Window* window, SDL_Renderer* sdl, Application& app, const Size& shape,
                  WindowGeometry& geometry)
        : window_(window), sdl_(sdl), app_(app), shape_(shape), geometry_(geometry), renderer_(sdl) {}

    int run();

  private:
    void syncView();
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void keepAspect();
    void toggleFullscreen();
    void goBackground();
    void goForeground();
    // Minimised or hidden = background; shown again = foreground. Judged once per batch of events, since
    // window managers may hide and show a window in one go while mapping it.
    void followVisibility();
    Vec2 designPoint(int windowX, int windowY) const;
    void rememberGeometry();

    SDL_Window* window_;
    SDL_Renderer* sdl_;
    Application& app_;
    Size shape_;
    WindowGeometry& geometry_;
    Renderer renderer_;
    Rect viewport_;
    bool running_ = true;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    bool shown_ = false;
};

void WindowSession::syncView() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    viewport_ = letterbox(w, h, shape_);
    Director* director = Director::getInstance();
    if (director->getFrameSize() != viewport_.size) {
        director->setFrameSize(viewport_.size.width, viewport_.size.height);
    }
    renderer_.setView(director->getDesignScale(), director->getVisibleOrigin(), viewport_);
}

Vec2 WindowSession::designPoint(int windowX, int windowY) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    Vec2 pixel{float(windowX) * float(ow) / float(std::max(ww, 1)) - viewport_.origin.x,
               float(windowY) * float(oh) / float(std::max(wh, 1)) - viewport_.origin.y};
    return Director::getInstance()->convertToGL(pixel);
}

void WindowSession::goBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    mouseDown_ = false;
    app_.applicationDidEnterBackground();
}

void WindowSession::goForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    app_.applicationWillEnterForeground();
}

void WindowSession::followVisibility() {
    bool visible = !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
    if (visible) {
        shown_ = true;
        goForeground();
    } else if (shown_) {
        goBackground();
    }
}

void WindowSession::rememberGeometry() {
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
        return;
    SDL_GetWindowSize(window_, &geometry_.width, &geometry_.height);
    SDL_GetWindowPosition(window_, &geometry_.x, &geometry_.y);
}

void WindowSession::keepAspect() {
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    int fw = w, fh = h;
    fitAspect(fw, fh, shape_);
    if (fw != w || fh != h) SDL_SetWindowSize(window_, fw, fh);
    rememberGeometry();
}

void WindowSession::toggleFullscreen() {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    if (!full) rememberGeometry();
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    geometry_.fullscreen = !full;
}

void WindowSession::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            keepAspect();
            break;
        case SDL_WINDOWEVENT_MOVED:
            rememberGeometry();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (mouseDown_) Director::getInstance()->getEventDispatcher()->cancelAllTouches();
            mouseDown_ = false;
            break;
        default:
            break;
    }
}

void WindowSession::handle(const SDL_Event& event) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            dispatcher->dispatchTouchBegan(kMouseTouchId, designPoint(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_)
                dispatcher->dispatchTouchMoved(kMouseTouchId, designPoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            dispatcher->dispatchTouchEnded(kMouseTouchId, designPoint(event.button.x, event.button.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool pressed = event.type == SDL_KEYDOWN;
            SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_F11 && pressed && !event.key.repeat) toggleFullscreen();
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                if (!event.key.repeat) dispatcher->dispatchKey(KeyCode::KEY_BACK, pressed);
            }
            break;
        }
        default:
            break;
    }
}

int WindowSession::run() {
    TextureCache::getInstance().setRenderer(sdl_);
    Director* director = Director::getInstance();
    director->setRenderer(&renderer_);
    syncView();
    if (!app_.applicationDidFinishLaunching()) return 1;

    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (running_) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        followVisibility();
        if (!running_) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = double(now - last) / double(frequency);
        last = now;
        syncView();
        // A long stall (debugger, suspended machine) counts as one ordinary frame.
        if (director->isAnimating()) {
            renderer_.beginFrame();
            director->mainLoop(float(std::clamp(elapsed, 0.0, 0.25)));
            renderer_.endFrame();
            renderer_.present();
        }
        double interval = std::max(0.001, director->getAnimationInterval());
        double spent = double(SDL_GetPerformanceCounter() - now) / double(frequency);
        if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000));
    }
    // Closing the window: the application saves in its background hook.
    bool wasBackground = inBackground_;
    inBackground_ = false;
    if (!wasBackground) goBackground();
    rememberGeometry();
    director->setRenderer(nullptr);
    Director::reset();
    TextureCache::getInstance().setRenderer(nullptr);
    return 0;
}

// SDL falls back to its window-less drivers when no display answers; only an explicit request may use them.
bool hasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    return requested && name == requested;
}

}  // namespace

void fitAspect(int& width, int& height, const Size& shape) {
    const long long across = std::lround(shape.width), down = std::lround(shape.height);
    assert(across > 0 && down > 0);
    width = std::max(width, kMinWidth);
    height = std::max(height, int(kMinWidth * down / across));
    // Follow whichever side the user changed more, relative to the design's shape.
    if (width * down > height * across) {
        width = int(height * across / down);
    } else {
        height = int(width * down / across);
    }
}

int runWindowLoop(Application& app, const WindowSettings& settings, WindowGeometry& geometry) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error(std::string("no display available (") + SDL_GetError() + "). Run it in a graphical session.");
        return 1;
    }
    if (!hasRealDisplay()) {
        error(
            "no display available (no X11 or Wayland session). Run it in a graphical session, or under "
            "xvfb-run.");
        SDL_Quit();
        return 1;
    }
    fitAspect(geometry.width, geometry.height, settings.designSize);
    int x = geometry.x >= 0 ? geometry.x : int(SDL_WINDOWPOS_CENTERED);
    int y = geometry.y >= 0 ? geometry.y : int(SDL_WINDOWPOS_CENTERED);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (geometry.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), x, y, geometry.width, geometry.height, flags);
    if (!window) {
        error(std::string("cannot open a window (") + SDL_GetError() + ").");
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    int status = 1;
    if (sdl) {
        status = WindowSession(window, sdl, app, settings.designSize, geometry).run();
        SDL_DestroyRenderer(sdl);
    } else {
        error(std::string("cannot create a renderer (") + SDL_GetError() + ").");
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

void requestWindowLoopQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace tk
