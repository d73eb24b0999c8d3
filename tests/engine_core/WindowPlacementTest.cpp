// Fitting the remembered window into the screen's usable area with the window manager's frame around it.
#include <gtest/gtest.h>

#include "engine/sdl/WindowLoop.h"

namespace {

using tk::ScreenArea;
using tk::WindowFrame;
using tk::WindowGeometry;

// Runs fitIntoScreen on remembered geometries and compares size and place of the client area. The
// position is that of the area inside the frame, so the frame's borders must be kept free around
// it.
TEST(WindowPlacementTest, TheClientAreaIsFittedAndPlacedInsideTheUsableArea) {
    const ScreenArea screen{0, 0, 1280, 1024};
    const WindowFrame frame{20, 1, 5, 1};
    struct Case {
        const char* what;
        WindowGeometry remembered;
        ScreenArea usable;
        WindowGeometry fitted;
    };
    // Worked through: 1024 less 20 above and 5 below leaves 999 rows, and the largest whole 3:4
    // size in that is 747 x 996. A position of -1 asks for the middle: (1280 - 602) / 2 + 1 = 340.
    // At the right edge, 1280 - 1 - 600 = 679.
    const Case cases[] = {
        {"a window that fits stays where it was", {600, 800, 341, 132}, screen, {600, 800, 341, 132}},
        {"a 768 x 1024 window shrinks to 3:4 under its title bar",
         {768, 1024, 100, 0},
         screen,
         {747, 996, 100, 20}},
        {"a centred window takes the middle", {600, 800, -1, -1}, screen, {600, 800, 340, 119}},
        {"a window off the right and bottom edges comes back",
         {600, 800, 1000, 900},
         screen,
         {600, 800, 679, 219}},
        {"a panel at the top pushes the frame below it",
         {600, 800, 341, 0},
         {0, 40, 1280, 984},
         {600, 800, 341, 60}},
        {"no usable area known: left as remembered", {600, 800, 341, 132}, {}, {600, 800, 341, 132}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowGeometry geometry = c.remembered;
        tk::fitIntoScreen(geometry, c.usable, frame, {768, 1024});
        EXPECT_EQ(geometry.width, c.fitted.width);
        EXPECT_EQ(geometry.height, c.fitted.height);
        EXPECT_EQ(geometry.x, c.fitted.x);
        EXPECT_EQ(geometry.y, c.fitted.y);
    }
}

}  // namespace
