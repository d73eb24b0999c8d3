// Entry point of the test program: headless SDL drivers unless the caller chose others, then GoogleTest;
// objects a test created but never stepped a frame to release are released at the end, as a frame would.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Ref.h"

// Leaks the sanitizer build must not blame on us: the X11 video driver's desktop-bus connection (a test in a
// real Xvfb window) keeps a buffer until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    tk::AutoreleasePool::getInstance().clear();
    return status;
}
