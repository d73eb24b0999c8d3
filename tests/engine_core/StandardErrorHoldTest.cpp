// Standard error held aside around a noisy call: every line comes back in order but those left out, writes
// at the descriptor (as a library makes them) are held as well as the C library's, and a held text larger
// than any pipe never blocks the writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/support/StandardErrorHold.h"

namespace {

void writeToDescriptor(const std::string& text) {
    ASSERT_EQ(write(STDERR_FILENO, text.data(), text.size()), ssize_t(text.size()));
}

TEST(StandardErrorHoldTest, HeldLinesComeBackInOrderButThoseLeftOut) {
    testing::internal::CaptureStderr();
    {
        tk::StandardErrorHold hold;
        std::fputs("ALSA lib conf.c:5180: cannot find card '0'\n", stderr);
        writeToDescriptor("a library's line\nALSA lib pcm.c:2666: Unknown PCM default\n");
        std::fputs("the caller's line\nno newline at the end", stderr);
        hold.release([](const std::string& line) { return line.rfind("ALSA lib ", 0) == 0; });
        std::fputs("\nafter the hold\n", stderr);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "a library's line\nthe caller's line\nno newline at the end\nafter the hold\n");
}

TEST(StandardErrorHoldTest, WithoutAReleaseEveryLineComesBackAndALargeTextDoesNotBlock) {
    const std::string large(1 << 20, 'x');
    testing::internal::CaptureStderr();
    {
        tk::StandardErrorHold hold;
        writeToDescriptor("ALSA lib kept when nothing is left out\n");
        writeToDescriptor(large + "\n");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ALSA lib kept when nothing is left out\n" + large + "\n");
}

}  // namespace
