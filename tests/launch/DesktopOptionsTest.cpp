// The desktop program's flags that decide how a game runs: the seed from --seed or TESSARK_SEED, the
// game server from --server or TESSARK_SERVER.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DesktopOptions.h"

namespace {

// Sets or clears TESSARK_SEED for one test.
class SeedEnvironment {
  public:
    // A null value removes the variable and an empty string sets it to blank, so the cases can
    // tell "unset" from "set but empty". The final 1 makes setenv replace a value that is already
    // there.
    explicit SeedEnvironment(const char* value) {
        value ? setenv("TESSARK_SEED", value, 1) : unsetenv("TESSARK_SEED");
    }
    // Unsets rather than restores, so a seed set for one case cannot reach the next.
    ~SeedEnvironment() { unsetenv("TESSARK_SEED"); }
};

}  // namespace

TEST(DesktopOptionsTest, SeedComesFromTheFlagOverTheEnvironment) {
    const struct {
        const char* env;
        std::vector<std::string> args;
        // No seed must stay distinct from seed 0: the blank variable expects nullopt, while
        // "--seed 0" expects a real 0.
        std::optional<std::uint32_t> seed;
    } cases[] = {
        {nullptr, {}, std::nullopt},
        {"", {}, std::nullopt},
        {"17", {}, 17u},
        {nullptr, {"--seed", "0"}, 0u},
        {nullptr, {"--seed", "4294967295"}, 4294967295u},
        {"17", {"--seed", "23"}, 23u},
    };
    for (const auto& c : cases) {
        // The second argument is read only when the list is not empty; each non-empty case holds a
        // flag and its value.
        SCOPED_TRACE(std::string(c.env ? c.env : "(unset)") + " " + (c.args.empty() ? "" : c.args[1]));
        SeedEnvironment env(c.env);
        std::string error;
        const auto options = tessark::parseDesktopOptions(c.args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->seed, c.seed);
    }
}

TEST(DesktopOptionsTest, ASeedThatIsNotAWholeNumberInRangeIsRefused) {
    // 4294967296 is one above the largest 32-bit value and the twenty nines overflow 64 bits too.
    // "12x" starts with good digits, and strtoul-style parsing would let "-1", "+3" and " 5"
    // through, so the whole text has to be checked.
    for (const char* bad : {"-1", "+3", "4294967296", "99999999999999999999", "12x", " 5", "0x10", "1.5"}) {
        SCOPED_TRACE(bad);
        std::string error;
        {
            // With the variable cleared, the refusal can only come from the flag. The inner block
            // ends this guard's life before the next one sets the variable; its destructor would
            // otherwise unset it.
            SeedEnvironment env(nullptr);
            EXPECT_FALSE(tessark::parseDesktopOptions({"--seed", bad}, error));
            EXPECT_EQ(error, "--seed wants a whole number from 0 to 4294967295");
        }
        // The same text now arrives through the environment, and the message has to name the
        // variable instead of the flag.
        SeedEnvironment env(bad);
        EXPECT_FALSE(tessark::parseDesktopOptions({}, error));
        EXPECT_EQ(error, "TESSARK_SEED wants a whole number from 0 to 4294967295");
    }
    std::string error;
    // A flag at the end of the list has no value to judge, so it gets a message of its own.
    EXPECT_FALSE(tessark::parseDesktopOptions({"--seed"}, error));
    EXPECT_EQ(error, "option '--seed' needs a value");
}

TEST(DesktopOptionsTest, ServerComesFromTheFlagOverTheEnvironmentAndMustBeHttp) {
    std::string error;
    // SeedEnvironment covers only the seed, so this test sets and clears the server variable by
    // hand.
    unsetenv("TESSARK_SERVER");
    auto options = tessark::parseDesktopOptions({}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->serverUrl, "");  // the embedded server

    setenv("TESSARK_SERVER", "http://game-host:8480", 1);
    EXPECT_EQ(tessark::parseDesktopOptions({}, error)->serverUrl, "http://game-host:8480");
    // The variable still holds game-host here, which is what shows that the flag wins.
    EXPECT_EQ(tessark::parseDesktopOptions({"--server", "https://other"}, error)->serverUrl, "https://other");
    // One address lacks a scheme, one has a scheme that is not HTTP, and one has the scheme but no
    // host.
    for (const char* bad : {"game-host:8480", "ftp://game-host", "http://"}) {
        EXPECT_FALSE(tessark::parseDesktopOptions({"--server", bad}, error)) << bad;
        EXPECT_NE(error.find("http://"), std::string::npos) << bad;
    }
    unsetenv("TESSARK_SERVER");

    // Loopback by IPv4 address, by name and by bracketed IPv6 address, with and without a port or
    // a trailing slash.
    for (const char* local : {"http://127.0.0.1:8480", "http://localhost/", "http://[::1]:80"})
        EXPECT_TRUE(tessark::isLoopbackUrl(local)) << local;
    for (const char* remote : {"http://game-host:8480", "https://10.0.0.1", "http://localhost.example", ""})
        EXPECT_FALSE(tessark::isLoopbackUrl(remote)) << remote;
}

TEST(DesktopOptionsTest, StartupTimeIsPrintedOnlyWhenTheFlagOrTheEnvironmentAsks) {
    std::string error;
    unsetenv("TESSARK_PRINT_STARTUP_TIME");
    EXPECT_FALSE(tessark::parseDesktopOptions({}, error)->printStartupTime);
    EXPECT_TRUE(tessark::parseDesktopOptions({"--print-startup-time"}, error)->printStartupTime);
    setenv("TESSARK_PRINT_STARTUP_TIME", "1", 1);
    EXPECT_TRUE(tessark::parseDesktopOptions({}, error)->printStartupTime);
    // "0" leaves the printing off, so the value matters and not just the presence of the variable.
    setenv("TESSARK_PRINT_STARTUP_TIME", "0", 1);
    EXPECT_FALSE(tessark::parseDesktopOptions({}, error)->printStartupTime);
    unsetenv("TESSARK_PRINT_STARTUP_TIME");
}
