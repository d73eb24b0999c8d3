// The programs' one command-line parser: what it takes, what it refuses and how it says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CommandLine.h"

namespace {

// A program with a switch, a flag with a number, one plain argument and what follows "--".
struct Parsed {
    bool verbose = false;
    // No argument list below contains 7, so any other number here must have come from parsing.
    int runs = 7;
    std::string program;
    std::vector<std::string> rest;
    std::string error;
    bool ok = false;
};

// Each handler writes into `out` while line.parse runs. The one for the plain argument returns an
// empty string, meaning it has no complaint; a handler's text otherwise becomes the error.
Parsed parse(const std::vector<std::string>& args) {
    Parsed out;
    tessark::CommandLine line;
    line.flag({"--verbose", "-v"}, [&] { out.verbose = true; })
        .option("--runs", tessark::wholeNumberInto(out.runs, 1, 100, "--runs"))
        .argument([&](const std::string& text) { return out.program = text, std::string(); })
        .afterSeparator([&](std::vector<std::string> rest) { out.rest = std::move(rest); });
    out.ok = line.parse(args, out.error);
    return out;
}

}  // namespace

TEST(CommandLineTest, TakesWhatIsDeclaredAndNamesWhatIsNot) {
    // "--windowed" is not declared, yet it is no error after "--": everything from there on goes
    // to `rest` unread.
    const Parsed all = parse({"-v", "--runs", "12", "game", "--", "--windowed", "600x800"});
    EXPECT_TRUE(all.ok) << all.error;
    EXPECT_TRUE(all.verbose);
    EXPECT_EQ(all.runs, 12);
    EXPECT_EQ(all.program, "game");
    EXPECT_EQ(all.rest, (std::vector<std::string>{"--windowed", "600x800"}));

    // 0 and 101 sit just outside the range on either side, "+5" is refused for its sign although 5
    // would fit, and the 23-digit number is too large for any integer type. The last case has one
    // plain argument more than was declared.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } refused[] = {
        {{"--no-such"}, "unknown option '--no-such'"},
        {{"--runs"}, "option '--runs' needs a value"},
        {{"--runs", ""}, "option '--runs' needs a value"},
        {{"--runs", "0"}, "--runs wants a whole number from 1 to 100 (got '0')"},
        {{"--runs", "101"}, "--runs wants a whole number from 1 to 100 (got '101')"},
        {{"--runs", "+5"}, "--runs wants a whole number from 1 to 100 (got '+5')"},
        {{"--runs", "99999999999999999999999"},
         "--runs wants a whole number from 1 to 100 (got '99999999999999999999999')"},
        {{"a", "b"}, "unexpected argument 'b'"},
    };
    for (const auto& c : refused) {
        const Parsed parsed = parse(c.args);
        EXPECT_FALSE(parsed.ok) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(CommandLineTest, AProgramsMainExitsAtOnceForHelpAndABadArgument) {
    // Takes its arguments by value because argv needs writable characters that stay alive until
    // exitStatus returns.
    const auto statusOf = [](std::vector<std::string> args) {
        std::vector<char*> argv;
        // The loop must go by reference: pointers into a copy would dangle after each round.
        for (std::string& arg : args) argv.push_back(arg.data());
        int kills = 0;
        tessark::CommandLine line;
        line.argument(tessark::wholeNumberInto(kills, 1, 10, "KILLS"));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // Called before the captured output is fetched, as the order in which a call's arguments
        // are evaluated is not fixed.
        const auto status = line.exitStatus(int(argv.size()), argv.data(), "usage: prog [KILLS]\n");
        return std::make_pair(
            status, testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr());
    };
    EXPECT_EQ(statusOf({"prog", "--help"}),
              std::make_pair(std::optional<int>(0), std::string("usage: prog [KILLS]\n")));
    // The message names the program by the last part of its path, and the usage follows after a
    // blank line.
    EXPECT_EQ(
        statusOf({"/bin/prog", "0"}),
        std::make_pair(
            std::optional<int>(2),
            std::string("prog: KILLS wants a whole number from 1 to 10 (got '0')\n\nusage: prog [KILLS]\n")));
    // No status means that main should carry on; the next line shows that the argument may also be
    // left out.
    EXPECT_EQ(statusOf({"prog", "3"}).first, std::nullopt);
    EXPECT_EQ(statusOf({"prog"}).first, std::nullopt);
}
