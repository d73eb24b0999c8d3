// The desktop window keeps the shape of the application's design size.
#include <gtest/gtest.h>

#include "engine/sdl/WindowLoop.h"

TEST(WindowShape, ARequestedSizeBecomesTheNearestSizeOfTheDesignShape) {
    const struct {
        tk::Size shape;
        int width, height, fittedWidth, fittedHeight;
    } cases[] = {
        {{768, 1024}, 600, 800, 600, 800},   // already 3:4
        {{768, 1024}, 900, 800, 600, 800},   // too wide: the height decides
        {{768, 1024}, 600, 1000, 600, 800},  // too tall: the width decides
        {{768, 1024}, 100, 50, 240, 320},    // never below 240 wide
        {{768, 1024}, 0, 0, 240, 320},       // no size yet
        {{1024, 768}, 800, 800, 800, 600},   // a landscape design
        {{1, 1}, 500, 700, 500, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        int width = c.width, height = c.height;
        tk::fitAspect(width, height, c.shape);
        EXPECT_EQ(width, c.fittedWidth);
        EXPECT_EQ(height, c.fittedHeight);
    }
}
