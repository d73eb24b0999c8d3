// SDL window, event translation (game controllers through GamePads) and frame pacing.
#include "engine/sdl/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numeric>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/InputDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/GamePads.h"
#include "engine/support/Log.h"

namespace tk {

namespace {

constexpr int MOUSE_TOUCH_ID = 0;
constexpr int MIN_WIDTH = 240;
// Requests from the application to the window (user event codes).
constexpr Sint32 REQUEST_FULLSCREEN = 1, REQUEST_SIZE = 2;

SDL_Window* shownWindow = nullptr;  // the window of the running loop
bool shownCoversScreen = false;     // that window is fullscreen by its own size (no window manager)

ScreenArea usableAreaAt(int x, int y);
bool frameOf(SDL_Window* window, WindowFrame& frame);
void placeOnScreen(SDL_Window* window, WindowGeometry& geometry, const WindowFrame& frame, const Size& shape);

Uint32 requestEventType() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

void pushRequest(Sint32 code, int first, int second) {
    SDL_Event request{};
    request.type = requestEventType();
    if (request.type == Uint32(-1)) return;
    request.user.code = code;
    request.user.data1 = reinterpret_cast<void*>(intptr_t(first));
    request.user.data2 = reinterpret_cast<void*>(intptr_t(second));
    SDL_PushEvent(&request);
}
// The longest sleep while nothing is due: the loop still looks at the window now and then.
constexpr double IDLE_WAKE = 1.0;
// How long the loop waits for the window manager's frame before placing the window without it, and how
// often it looks meanwhile.
constexpr Uint64 FRAME_WAIT_MS = 250;
constexpr double FRAME_LOOK = 0.01;

// Where the picture of `shape` sits in an output of `w` x `h` pixels (centred, bars where it does not fill).
Rect letterbox(int w, int h, const Size& shape) {
    float scale = std::min(float(w) / shape.width, float(h) / shape.height);
    float vw = std::round(scale * shape.width), vh = std::round(scale * shape.height);
    return {std::floor((float(w) - vw) / 2), std::floor((float(h) - vh) / 2), vw, vh};
}

// The engine's key for an SDL key, KEY_NONE for keys the engine does not pass on.
KeyCode keyCodeOf(SDL_Keycode key, Uint16 modifiers) {
    if (modifiers & KMOD_CTRL) {
        // Ctrl+plus is Ctrl+= on most layouts (plus needs Shift there).
        if (key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_KP_PLUS) return KeyCode::KEY_ZOOM_IN;
        if (key == SDLK_MINUS || key == SDLK_KP_MINUS) return KeyCode::KEY_ZOOM_OUT;
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::KEY_BACK;
        case SDLK_TAB:
            return (modifiers & KMOD_SHIFT) ? KeyCode::KEY_BACK_TAB : KeyCode::KEY_TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::KEY_ENTER;
        case SDLK_SPACE:
            return KeyCode::KEY_SPACE;
        case SDLK_LEFT:
            return KeyCode::KEY_LEFT_ARROW;
        case SDLK_RIGHT:
            return KeyCode::KEY_RIGHT_ARROW;
        case SDLK_UP:
            return KeyCode::KEY_UP_ARROW;
        case SDLK_DOWN:
            return KeyCode::KEY_DOWN_ARROW;
        case SDLK_PAGEUP:
            return KeyCode::KEY_PAGE_UP;
        case SDLK_PAGEDOWN:
            return KeyCode::KEY_PAGE_DOWN;
        case SDLK_F1:
            return KeyCode::KEY_F1;
        case SDLK_F2:
            return KeyCode::KEY_F2;
        case SDLK_w:
            return KeyCode::KEY_W;
        case SDLK_s:
            return KeyCode::KEY_S;
        case SDLK_q:
            return KeyCode::KEY_Q;
        case SDLK_a:
            return KeyCode::KEY_A;
        case SDLK_e:
            return KeyCode::KEY_E;
        case SDLK_d:
            return KeyCode::KEY_D;
        default:
            return KeyCode::KEY_NONE;
    }
}

// The key a text field edits with, or KEY_NONE.
KeyCode editingKey(SDL_Keycode key, Uint16 modifiers) {
    const bool ctrl = modifiers & KMOD_CTRL, shift = modifiers & KMOD_SHIFT;
    if (ctrl && key == SDLK_a) return KeyCode::KEY_SELECT_ALL;
    if ((ctrl && key == SDLK_c) || (ctrl && key == SDLK_INSERT)) return KeyCode::KEY_COPY;
    if ((ctrl && key == SDLK_x) || (shift && key == SDLK_DELETE)) return KeyCode::KEY_CUT;
    if ((ctrl && key == SDLK_v) || (shift && key == SDLK_INSERT)) return KeyCode::KEY_PASTE;
    switch (key) {
        case SDLK_HOME:
            return KeyCode::KEY_HOME;
        case SDLK_END:
            return KeyCode::KEY_END;
        case SDLK_DELETE:
            return KeyCode::KEY_DELETE;
        case SDLK_BACKSPACE:
            return KeyCode::KEY_BACKSPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::KEY_ENTER;
        case SDLK_TAB:
            return KeyCode::KEY_TAB;
        default:
            return KeyCode::KEY_NONE;
    }
}

class WindowSession {
  public:
    WindowSession(SDL_Window* window, SDL_Renderer* sdl, Application& app, const WindowSettings& settings,
                  WindowGeometry& geometry, bool place)
        : window_(window),
          sdl_(sdl),
          app_(app),
          shape_(settings.designSize),
          presented_(settings.framePresented),
          geometry_(geometry),
          renderer_(sdl),
          placeBy_(place ? SDL_GetTicks64() + FRAME_WAIT_MS : 0) {}

    int run();

  private:
    void syncView();
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void keepAspect();
    bool isFullscreen() const;
    void toggleFullscreen();
    void handleRequest(const SDL_UserEvent& event);
    void goBackground();
    void goForeground();
    // Minimised or hidden = background; shown again = foreground. Judged once per batch of events, since
    // window managers may hide and show a window in one go while mapping it.
    void followVisibility();
    // Starts or stops the system's text input as the director asks.
    void followTextInput();
    Vec2 designPoint(int windowX, int windowY) const;
    void rememberGeometry();
    // The window manager frames a window some time after it is mapped, and places the frame, not the client
    // area, at the position asked for. The first frames show meanwhile; once the frame is known (or the
    // wait is over) the window is fitted and placed.
    void followPlacement();

    SDL_Window* window_;
    SDL_Renderer* sdl_;
    Application& app_;
    Size shape_;
    std::function<void()> presented_;
    WindowGeometry& geometry_;
    Renderer renderer_;
    GamePads pads_;
    Rect viewport_;
    bool running_ = true;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    bool shown_ = false;
    bool coversScreen_ = false;  // fullscreen by the window's own size and place (no window manager)
    Uint64 placeBy_;             // 0 once placed
};

void WindowSession::followPlacement() {
    if (placeBy_ == 0) return;
    WindowFrame frame;
    const bool framed = frameOf(window_, frame);
    if (!framed && SDL_GetTicks64() < placeBy_) return;
    placeBy_ = 0;
    placeOnScreen(window_, geometry_, framed ? frame : WindowFrame{}, shape_);
}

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
    if (coversScreen_ ||
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
        return;
    SDL_GetWindowSize(window_, &geometry_.width, &geometry_.height);
    SDL_GetWindowPosition(window_, &geometry_.x, &geometry_.y);
}

void WindowSession::keepAspect() {
    if (coversScreen_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)))
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    int fw = w, fh = h;
    fitAspect(fw, fh, shape_);
    if (fw != w || fh != h) SDL_SetWindowSize(window_, fw, fh);
    rememberGeometry();
}

bool WindowSession::isFullscreen() const {
    return coversScreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
}

// Fullscreen is the window manager's to grant: without one (no frame around the window) nothing acts on
// the request, and the window would keep its size while drawing for the screen's. There the window is
// itself moved and sized over its display. Leaving, either way, gives the window back the size and place
// it had, not the size it was created with.
void WindowSession::toggleFullscreen() {
    const bool full = isFullscreen();
    if (!full) {
        rememberGeometry();
        WindowFrame frame;
        SDL_Rect screen{};
        if (frameOf(window_, frame) ||
            SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            coversScreen_ = true;
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        }
    } else if (coversScreen_) {
        coversScreen_ = false;
        SDL_SetWindowSize(window_, geometry_.width, geometry_.height);
        SDL_SetWindowPosition(window_, std::max(0, geometry_.x), std::max(0, geometry_.y));
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, geometry_.width, geometry_.height);  // the manager keeps the place
    }
    shownCoversScreen = coversScreen_;
    geometry_.fullscreen = !full;
    renderer_.invalidate();
}

void WindowSession::handleRequest(const SDL_UserEvent& event) {
    const int first = int(intptr_t(event.data1)), second = int(intptr_t(event.data2));
    const bool full = isFullscreen();
    if (event.code == REQUEST_FULLSCREEN && bool(first) != full) toggleFullscreen();
    if (event.code == REQUEST_SIZE) {
        if (full) toggleFullscreen();
        WindowGeometry wanted = geometry_;
        wanted.width = first;
        wanted.height = second;
        fitAspect(wanted.width, wanted.height, shape_);
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        fitIntoScreen(wanted, usableAreaAt(x, y), {}, shape_);
        SDL_SetWindowSize(window_, wanted.width, wanted.height);
        SDL_SetWindowPosition(window_, wanted.x, wanted.y);  // kept inside the screen
        rememberGeometry();
    }
}

void WindowSession::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            keepAspect();
            renderer_.invalidate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            renderer_.invalidate();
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
    if (pads_.handle(event)) return;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEWHEEL)
        noteInputDevice(InputDevice::KEYBOARD_AND_MOUSE);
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
            dispatcher->dispatchTouchBegan(MOUSE_TOUCH_ID, designPoint(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_)
                dispatcher->dispatchTouchMoved(MOUSE_TOUCH_ID, designPoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            dispatcher->dispatchTouchEnded(MOUSE_TOUCH_ID, designPoint(event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            dispatcher->dispatchMouseScroll(designPoint(x, y),
                                            Vec2(float(event.wheel.x), float(event.wheel.y)) * flip);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool pressed = event.type == SDL_KEYDOWN;
            SDL_Keycode key = event.key.keysym.sym;
            const Uint16 modifiers = event.key.keysym.mod;
            const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
            // F11 and Alt+Enter toggle fullscreen; Alt+Enter is no Enter.
            if (key == SDLK_F11 || (enter && (modifiers & KMOD_ALT))) {
                if (pressed && !event.key.repeat) toggleFullscreen();
                break;
            }
            // Ctrl+Q quits at once as closing the window does (the background hook saves); the board
            // does not also see a Q.
            if (key == SDLK_q && (modifiers & KMOD_CTRL)) {
                if (pressed) running_ = false;
                break;
            }
            // While a text field takes text, the editing keys are its own and repeat as they are held; typed
            // characters come as text, so the board's letter keys and Space do not also play.
            if (Director::getInstance()->isTextInputActive()) {
                const KeyCode editing = editingKey(key, modifiers);
                if (editing != KeyCode::KEY_NONE) {
                    dispatcher->dispatchKey(editing, pressed);
                    break;
                }
                if (key == SDLK_SPACE || (key >= SDLK_a && key <= SDLK_z)) break;
            }
            const KeyCode code = keyCodeOf(key, modifiers);
            // The back key does not repeat; focus and cursor keys do while held.
            if (code != KeyCode::KEY_NONE && !(code == KeyCode::KEY_BACK && event.key.repeat))
                dispatcher->dispatchKey(code, pressed);
            break;
        }
        case SDL_TEXTINPUT:
            if (Director::getInstance()->isTextInputActive()) dispatcher->dispatchText(event.text.text);
            break;
        default:
            if (event.type == requestEventType()) handleRequest(event.user);
            break;
    }
}

void WindowSession::followTextInput() {
    const bool wanted = Director::getInstance()->isTextInputActive();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

int WindowSession::run() {
    TextureCache::getInstance().setRenderer(sdl_);
    shownWindow = window_;
    Director* director = Director::getInstance();
    director->setRenderer(&renderer_);
    // Only what changed is drawn, into a canvas that each present shows whole.
    renderer_.setDamageTracking(true);
    renderer_.setCanvas(true);
    syncView();
    if (!app_.applicationDidFinishLaunching()) return 1;

    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double planned = 0;  // the sleep chosen after the previous frame
    while (running_) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        followVisibility();
        followTextInput();
        followPlacement();
        if (!running_) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = double(now - last) / double(frequency);
        last = now;
        pads_.update(elapsed);
        syncView();
        // A long stall (debugger, suspended machine) counts as one ordinary frame; a planned sleep in
        // which nothing was due counts in full, so waits keep their length.
        if (director->isAnimating()) {
            renderer_.beginFrame();
            director->mainLoop(float(std::clamp(elapsed, 0.0, std::max(0.25, planned + 0.25))));
            renderer_.endFrame();
            if (renderer_.pixelsDrawn() > 0) {
                renderer_.present();
                if (presented_) presented_();
            }
        }
        double interval = std::max(0.001, director->getAnimationInterval());
        // Nothing due: sleep until the next timer or action, or until input wakes the loop.
        planned = std::max(interval,
                           std::min(director->isAnimating() ? director->quietFor() : IDLE_WAKE, IDLE_WAKE));
        if (placeBy_ != 0) planned = std::min(planned, FRAME_LOOK);
        planned = std::min(planned, std::max(interval, pads_.quietFor()));
        // A scene waiting (say the one a loading screen has just built) is shown without the frame pause.
        if (director->isAnimating() && director->isSceneWaiting()) planned = 0;
        double spent = double(SDL_GetPerformanceCounter() - now) / double(frequency);
        if (spent < planned && SDL_WaitEventTimeout(&event, int((planned - spent) * 1000))) handle(event);
    }
    // Closing the window: the application saves in its background hook.
    bool wasBackground = inBackground_;
    inBackground_ = false;
    if (!wasBackground) goBackground();
    rememberGeometry();
    director->setRenderer(nullptr);
    shownWindow = nullptr;
    shownCoversScreen = false;
    Director::reset();
    TextureCache::getInstance().setRenderer(nullptr);
    return 0;
}

// The usable area (without panels and docks) of the display holding the point, or of the first display.
ScreenArea usableAreaAt(int x, int y) {
    int display = 0;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        const SDL_Point point{x, y};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&point, &bounds)) display = i;
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
    return {usable.x, usable.y, usable.w, usable.h};
}

// Pumps events until the window stands elsewhere than (x, y), for at most a fifth of a second.
void waitUntilMovedFrom(SDL_Window* window, int x, int y) {
    for (int step = 0; step < 20; ++step) {
        SDL_PumpEvents();
        int atX = 0, atY = 0;
        SDL_GetWindowPosition(window, &atX, &atY);
        if (atX != x || atY != y) return;
        SDL_Delay(10);
    }
}

// Moves the client area to (x, y). A window manager may put its frame, not the client area, at a requested
// position: `offset` is how far the client area landed from the request that created the window, and a
// second request takes back what is still off after the first.
void moveClientArea(SDL_Window* window, int x, int y, int offsetX, int offsetY) {
    int requestX = x - offsetX, requestY = y - offsetY;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int atX = 0, atY = 0;
        SDL_GetWindowPosition(window, &atX, &atY);
        if (atX == x && atY == y) return;
        if (attempt > 0) {
            requestX += x - atX;
            requestY += y - atY;
        }
        SDL_SetWindowPosition(window, requestX, requestY);
        waitUntilMovedFrom(window, atX, atY);
    }
}

// Whether the window manager has framed the window yet, and how.
bool frameOf(SDL_Window* window, WindowFrame& frame) {
    return SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
           frame.top > 0;
}

// Fits the window into the screen beside its frame and moves its client area where it belongs.
void placeOnScreen(SDL_Window* window, WindowGeometry& geometry, const WindowFrame& frame,
                   const Size& shape) {
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    const int offsetX = x - geometry.x, offsetY = y - geometry.y;
    fitIntoScreen(geometry, usableAreaAt(x, y), frame, shape);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width != geometry.width || height != geometry.height)
        SDL_SetWindowSize(window, geometry.width, geometry.height);
    moveClientArea(window, geometry.x, geometry.y, offsetX, offsetY);
}

// Whether the renderer's OpenGL is a software rasteriser (no GPU): drawing through it costs more than
// SDL's own software renderer.
bool rasterisesInSoftware(SDL_Renderer* sdl) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!name) return false;
    const std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

// Whether the machine has a device a GPU driver could drive (on Linux a DRM node, NVIDIA's own or WSL's
// GPU); without one OpenGL can only rasterise in software, and is not worth creating just to ask.
bool mayHaveGpu() {
#ifdef __linux__
    std::error_code ignored;
    for (const char* device : {"/dev/dri", "/dev/nvidiactl", "/dev/dxg"})
        if (std::filesystem::exists(device, ignored)) return true;
    return false;
#else
    return true;
#endif
}

// SDL's software renderer, showing its surface straight through the window system.
SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The accelerated renderer unless it rasterises in software anyway (or there is no GPU to begin with);
// TESSARK_RENDERER=software or =accelerated forces one.
SDL_Renderer* createRenderer(SDL_Window* window) {
    const char* forced = SDL_getenv("TESSARK_RENDERER");
    const std::string choice = forced ? forced : "";
    if (!choice.empty() && choice != "software" && choice != "accelerated")
        warn("TESSARK_RENDERER wants software or accelerated, not " + choice + "; choosing by itself");
    if (choice == "software" || (choice != "accelerated" && !mayHaveGpu()))
        return createSoftwareRenderer(window);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (sdl && choice != "accelerated" && rasterisesInSoftware(sdl)) {
        SDL_DestroyRenderer(sdl);
        sdl = nullptr;
    }
    return sdl ? sdl : createSoftwareRenderer(window);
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

// A Wayland compositor is reached through WAYLAND_SOCKET, an absolute WAYLAND_DISPLAY or a socket under
// XDG_RUNTIME_DIR. With none of them (a console, ssh, su) Wayland's library can only fail, and says so on
// standard error before SDL goes on to its next driver: SDL is then offered its other drivers alone, in
// its own order. A driver the player names (SDL_VIDEODRIVER) stands.
void leaveOutUnreachableWayland() {
    if (SDL_getenv("SDL_VIDEODRIVER") || SDL_getenv("WAYLAND_SOCKET")) return;
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    if ((display && display[0] == '/') || (runtime && runtime[0] == '/')) return;
    std::string others;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (driver != "wayland") others += (others.empty() ? "" : ",") + driver;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

}  // namespace

void fitIntoScreen(WindowGeometry& geometry, const ScreenArea& usable, const WindowFrame& frame,
                   const Size& shape) {
    if (usable.width <= 0 || usable.height <= 0) return;
    const int roomWidth = std::max(1, usable.width - frame.left - frame.right);
    const int roomHeight = std::max(1, usable.height - frame.top - frame.bottom);
    if (geometry.width > roomWidth || geometry.height > roomHeight) {
        // The largest whole multiple of the shape in lowest terms (3 x 4 for 768 x 1024) that fits.
        const long long across = std::max(1L, std::lround(shape.width)),
                        down = std::max(1L, std::lround(shape.height));
        const long long common = std::gcd(across, down);
        const long long unit =
            std::max(1LL, std::min(roomWidth / (across / common), roomHeight / (down / common)));
        geometry.width = int(unit * (across / common));
        geometry.height = int(unit * (down / common));
    }
    auto place = [](int position, int size, int start, int room, int before) {
        const int first = start + before;
        const int last = std::max(first, start + before + room - size);
        return position < 0 ? first + std::max(0, room - size) / 2 : std::clamp(position, first, last);
    };
    geometry.x = place(geometry.x, geometry.width, usable.x, roomWidth, frame.left);
    geometry.y = place(geometry.y, geometry.height, usable.y, roomHeight, frame.top);
}

void fitAspect(int& width, int& height, const Size& shape) {
    const long long across = std::lround(shape.width), down = std::lround(shape.height);
    assert(across > 0 && down > 0);
    width = std::max(width, MIN_WIDTH);
    height = std::max(height, int(MIN_WIDTH * down / across));
    // Follow whichever side the user changed more, relative to the design's shape.
    if (width * down > height * across) {
        width = int(height * across / down);
    } else {
        height = int(width * down / across);
    }
}

namespace {

int openWindowAndRun(Application& app, const WindowSettings& settings, WindowGeometry& geometry) {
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
    // A size remembered on a larger screen shrinks before the window first shows.
    fitIntoScreen(geometry, usableAreaAt(std::max(0, geometry.x), std::max(0, geometry.y)), {},
                  settings.designSize);
    int x = geometry.x, y = geometry.y;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (geometry.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), x, y, geometry.width, geometry.height, flags);
    if (!window) {
        error(std::string("cannot open a window (") + SDL_GetError() + ").");
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* sdl = createRenderer(window);
    int status = 1;
    if (sdl) {
        status = WindowSession(window, sdl, app, settings, geometry, !geometry.fullscreen).run();
        SDL_DestroyRenderer(sdl);
    } else {
        error(std::string("cannot create a renderer (") + SDL_GetError() + ").");
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace

int runWindowLoop(Application& app, const WindowSettings& settings, WindowGeometry& geometry) {
    leaveOutUnreachableWayland();
    const int status = openWindowAndRun(app, settings, geometry);
    // What the application handed the director before the loop (the overlay node, autoreleased nodes and
    // their listeners) ends with it also when no window opened or the application did not launch.
    if (status != 0) Director::reset();
    return status;
}

void requestFullscreen(bool on) { pushRequest(REQUEST_FULLSCREEN, on ? 1 : 0, 0); }

void requestWindowSize(int width, int height) { pushRequest(REQUEST_SIZE, width, height); }

bool isWindowFullscreen() {
    return shownWindow && (shownCoversScreen || (SDL_GetWindowFlags(shownWindow) & SDL_WINDOW_FULLSCREEN));
}

void requestWindowLoopQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace tk
