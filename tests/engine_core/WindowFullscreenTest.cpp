// Fullscreen on a real X display (Xvfb), with and without a window manager (openbox): the window covers the
// screen, and leaving gives it back the size and place it had. Without a manager nothing grants SDL's
// fullscreen request, so the window itself must cover the screen. Skipped where Xvfb is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/sdl/WindowLoop.h"

// Starts a private X server, runs the real window loop in it twice and compares the window's
// geometry before, during and after fullscreen. The test body picks the display and sets the
// environment, FullscreenThereAndBack schedules the steps on the engine's clock and keeps the
// measurements, and the checks follow once runWindowLoop has returned. xwininfo finds the window
// by kTitle, so the loop must be given that same title. In the second round a window manager runs
// alongside, between start() and stop().
extern char** environ;

namespace {

constexpr const char* kTitle = "fullscreen test";

// Runs a program with its output thrown away and returns its process id, or 0 on failure, which
// stop() ignores. posix_spawn does not search PATH, so the first argument must be a full path.
pid_t start(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which outlive the call; the cast only meets the
    // signature of posix_spawn.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    return failed ? 0 : pid;
}

void stop(pid_t pid) {
    // kill() with 0 would signal the test's own process group, so a manager that was not started
    // must end here.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // Waiting reaps the child and makes sure it is gone before the caller goes on.
    waitpid(pid, nullptr, 0);
}

struct Geometry {
    // These values remain when the window is not found, and a width of 0 then fails the size
    // checks.
    int x = -1, y = -1, width = 0, height = 0;
};

// The window's geometry as the X server has it (not as SDL believes it).
Geometry serverGeometry(const std::string& display) {
    Geometry g;
    const std::string command = "xwininfo -display " + display + " -name '" + kTitle + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return g;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        // Each line is tried against all four patterns. sscanf leaves its target alone when the
        // literal text does not match, so one line fills at most one field.
        std::sscanf(line, "  Absolute upper-left X: %d", &g.x);
        std::sscanf(line, "  Absolute upper-left Y: %d", &g.y);
        std::sscanf(line, "  Width: %d", &g.width);
        std::sscanf(line, "  Height: %d", &g.height);
    }
    pclose(pipe);
    return g;
}

class FullscreenThereAndBack : public tk::Application {
  public:
    explicit FullscreenThereAndBack(std::string display) : display_(std::move(display)) {}
    bool applicationDidFinishLaunching() override {
        tk::Director* director = tk::Director::getInstance();
        tk::Scene* scene = tk::Scene::create();
        director->runWithScene(scene);
        tk::Scheduler* scheduler = director->getScheduler();
        auto at = [&](float seconds, const char* key, std::function<void()> what) {
            // The step is captured by value because it runs long after this function and its
            // locals are gone.
            scheduler->scheduleOnce([what](float) { what(); }, scene, seconds, key);
        };
        // Each request is measured a second later (1.6 to 2.6, 2.7 to 3.7), since the server and
        // the manager carry it out asynchronously.
        at(1.5f, "before", [this] { before = serverGeometry(display_); });
        at(1.6f, "on", [] { tk::requestFullscreen(true); });
        at(2.6f, "during", [this] {
            during = serverGeometry(display_);
            reportedFullscreen = tk::isWindowFullscreen();
        });
        at(2.7f, "off", [] { tk::requestFullscreen(false); });
        at(3.7f, "after", [this] {
            after = serverGeometry(display_);
            tk::requestWindowLoopQuit();
        });
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    Geometry before, during, after;
    bool reportedFullscreen = false;

  private:
    std::string display_;
};

bool executable(const char* path) { return access(path, X_OK) == 0; }

TEST(WindowFullscreen, CoversTheScreenAndComesBackWithAndWithoutAWindowManager) {
    if (!executable("/usr/bin/Xvfb") || !executable("/usr/bin/xwininfo")) GTEST_SKIP() << "no Xvfb";
    // A display number chosen by Xvfb itself (-displayfd): a lock file we cannot see (another /tmp) or a
    // race with another server must never hand us someone else's display.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Matches the "-displayfd 3" below: Xvfb writes its display number to descriptor 3, the write
    // end of the pipe.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    const char* xvfb[] = {"/usr/bin/Xvfb", "-displayfd", "3",   "-screen", "0",
                          "1280x1024x24",  "-nolisten",  "tcp", nullptr};
    pid_t server = 0;
    const int spawnFailed =
        posix_spawn(&server, xvfb[0], &actions, nullptr, const_cast<char* const*>(xvfb), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With our copy of the write end open, the read below would not see the end of the pipe if
    // Xvfb died, and would wait forever.
    close(fds[1]);
    ASSERT_EQ(spawnFailed, 0);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string display = ":" + number;
    // Set before the loop and the manager start: SDL reads both variables, and openbox gets
    // DISPLAY through the environment that start() passes on.
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    for (bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "openbox" : "no window manager");
        pid_t manager = 0;
        if (managed) {
            if (!executable("/usr/bin/openbox")) continue;
            manager = start({"/usr/bin/openbox"});
            // Gives openbox time to take charge of the display before the window appears.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
        }
        FullscreenThereAndBack app(display);
        tk::WindowSettings settings{kTitle, {768, 1024}, nullptr};
        tk::WindowGeometry geometry;
        // 600 x 800 already has the 3:4 shape of the 768 x 1024 design, so fitting to that shape
        // leaves it alone.
        geometry.width = 600;
        geometry.height = 800;
        const int status = tk::runWindowLoop(app, settings, geometry);
        // Comes before the assertion, which would leave the test with the manager still running.
        stop(manager);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(app.before.width, 600);
        EXPECT_EQ(app.before.height, 800);
        EXPECT_TRUE(app.reportedFullscreen);
        EXPECT_EQ(app.during.width, 1280);
        EXPECT_EQ(app.during.height, 1024);
        EXPECT_EQ(app.during.x, 0);
        EXPECT_EQ(app.during.y, 0);
        EXPECT_EQ(app.after.width, app.before.width) << "the size before, not the size of its creation";
        EXPECT_EQ(app.after.height, app.before.height);
        EXPECT_EQ(app.after.x, app.before.x);
        EXPECT_EQ(app.after.y, app.before.y);
    }
    stop(server);
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
