// The window loop under SDL's dummy video driver: Ctrl+Q ends the loop at once, as closing the window does
// (the background hook runs first, which is where the game saves), and the board does not also see a Q.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/sdl/WindowLoop.h"

namespace {

// Feeds made-up key strokes into SDL's event queue and checks what the window loop makes of them.
// QuitByKeys schedules a plain Q and then a Ctrl+Q, records the key presses the engine delivers
// and counts calls of the background hook; the test reads these after the loop has returned. A
// later quit request ends a loop that ignored Ctrl+Q, and timedOut tells the two endings apart.
void pushKey(SDL_Keycode key, Uint16 modifiers) {
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        // Zeroed, so fields not set here, such as the repeat count, read as 0.
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
}

class QuitByKeys : public tk::Application {
  public:
    bool applicationDidFinishLaunching() override {
        tk::Director* director = tk::Director::getInstance();
        tk::Scene* scene = tk::Scene::create();
        director->runWithScene(scene);
        auto* keys = tk::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](tk::KeyCode code, tk::Event*) { pressed.push_back(code); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
        tk::Scheduler* scheduler = director->getScheduler();
        // The plain Q goes 0.2 seconds ahead, so it is delivered before the loop ends and proves
        // that the listener works.
        scheduler->scheduleOnce([](float) { pushKey(SDLK_q, KMOD_NONE); }, scene, 0.1f, "plainQ");
        scheduler->scheduleOnce([](float) { pushKey(SDLK_q, KMOD_LCTRL); }, scene, 0.3f, "ctrlQ");
        // Should Ctrl+Q do nothing, the test still ends.
        scheduler->scheduleOnce([this](float) { timedOut = true, tk::requestWindowLoopQuit(); }, scene, 3.0f,
                                "timeout");
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override {}

    std::vector<tk::KeyCode> pressed;
    int backgrounds = 0;
    bool timedOut = false;
};

TEST(WindowLoopQuit, CtrlQQuitsAtOnceThroughTheBackgroundHookAndIsNoBoardKey) {
    QuitByKeys app;
    tk::WindowSettings settings{"quit test", {768, 1024}, nullptr};
    tk::WindowGeometry geometry;
    geometry.width = 300;
    geometry.height = 400;
    const int status = tk::runWindowLoop(app, settings, geometry);
    // Comes before the checks, because without a window the scheduled steps may not have run.
    if (status != 0) GTEST_SKIP() << "no window under this video driver";
    EXPECT_FALSE(app.timedOut) << "Ctrl+Q did not quit";
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.pressed, (std::vector<tk::KeyCode>{tk::KeyCode::KEY_Q}))
        << "only the plain Q reaches the game";
}

}  // namespace
