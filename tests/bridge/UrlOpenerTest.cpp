// Links handed to the desktop's URL opener: allowed schemes, the store mapping, one argument, no shell.
#include <gtest/gtest.h>

#include "NativeCodeLauncher.h"
#include "platform/UrlOpener.h"

namespace {

// Runs link opening with the process launcher swapped for one that only records, so no browser
// starts. SetUp installs a lambda that appends each argv to launched and answers true, and keeps
// the launcher it replaced; TearDown puts that one back, since the lambda points into a fixture
// that is about to go. The tests then judge a link by launched: one command for an accepted link,
// none for a refused one.
class UrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = tk::platform::setProgramLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override { tk::platform::setProgramLauncher(previous_); }
    std::vector<std::vector<std::string>> launched;

  private:
    tk::platform::ProgramLauncher previous_;
};

TEST_F(UrlOpenerTest, AllowedLinksReachXdgOpenAsOneArgument) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.com/a?b=1&c=$(reboot);x", "https://example.com/a?b=1&c=$(reboot);x"},
        {"HTTP://example.com", "HTTP://example.com"},
        {"market://details?id=com.tessark.game",
         "https://play.google.com/store/apps/details?id=com.tessark.game"},
    };
    for (const auto& [url, link] : cases) {
        SCOPED_TRACE(url);
        // The recorder only appends, so without this the second case would find two commands where
        // one is expected.
        launched.clear();
        NativeCodeLauncher::openUrl(url);
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", link}));
    }
}

TEST_F(UrlOpenerTest, OtherSchemesAndMalformedLinksAreRefused) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "-e http://x",
                            "https://example.com/a b", "https://example.com/\n--help", "https://",
                            "market://", "example.com", ""}) {
        SCOPED_TRACE(url);
        NativeCodeLauncher::openUrl(url);
    }
    // A null link must be refused like the ten strings above; nothing was cleared between them, so
    // one check covers all.
    NativeCodeLauncher::openUrl(nullptr);
    EXPECT_TRUE(launched.empty());
}

TEST_F(UrlOpenerTest, ReviewOpensTheStorePageOfThePackage) {
    NativeCodeLauncher::showReview("com.tessark.game");
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0][1], "https://play.google.com/store/apps/details?id=com.tessark.game");
}

TEST(ProgramLauncher, AProgramThatDoesNotExistIsReportedNotStarted) {
    // Outside the fixture no recorder is installed, and spawnDetached is called directly.
    EXPECT_FALSE(tk::platform::spawnDetached({"tessark-no-such-program"}));
    EXPECT_FALSE(tk::platform::spawnDetached({}));
}

}  // namespace
