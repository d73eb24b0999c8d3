// The data folder: where it lies by default (XDG rules, a missing HOME) and that only one copy of the game
// uses it at a time, however the first copy ends.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "DesktopOptions.h"
#include "platform/DataFolderLock.h"

using tk::platform::DataFolderLock;

namespace {

// Sets or clears environment variables for the life of the object.
class Environment {
  public:
    // Keeps the old value only on the first call for a name. A second set of the same name would
    // otherwise save the test's own value and restore that.
    void set(const char* name, const char* value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            // An empty optional marks a variable that did not exist, so the destructor removes it
            // again instead of leaving it set to an empty string.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Environment() {
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// Clears TESSARK_DATA_DIR before applying the listed variables; those not listed keep the value of
// the test process. The result is built before the environment is restored, and a failed parse
// comes back as text that matches no folder.
std::string dataDirOf(std::initializer_list<std::pair<const char*, const char*>> variables) {
    Environment environment;
    environment.set("TESSARK_DATA_DIR", nullptr);
    for (const auto& [name, value] : variables) environment.set(name, value);
    std::string error;
    const auto options = tessark::parseDesktopOptions({}, error);
    return options ? options->dataDir : "error: " + error;
}

TEST(DataFolderTest, DefaultFollowsTheXdgRulesAndTheAccountWithoutHome) {
    const std::string account = getpwuid(getuid())->pw_dir;
    EXPECT_EQ(dataDirOf({{"XDG_DATA_HOME", "/srv/data"}}), "/srv/data/tessark/");
    EXPECT_EQ(dataDirOf({{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/ann"}}),
              "/home/ann/.local/share/tessark/")
        << "a relative XDG_DATA_HOME is ignored";
    EXPECT_EQ(dataDirOf({{"XDG_DATA_HOME", nullptr}, {"HOME", nullptr}}),
              (std::filesystem::path(account) / ".local/share/tessark/").string())
        << "never the current folder";
    // With a start position of 0, rfind looks at the very beginning only, so 0 means the path
    // starts with the account's folder.
    EXPECT_EQ(dataDirOf({{"XDG_DATA_HOME", nullptr}, {"HOME", "relative-home"}}).rfind(account, 0), 0u);
}

TEST(DataFolderTest, OneCopyPerFolderUntilTheFirstEndsHoweverItEnds) {
    // The process id keeps test runs at the same time out of each other's folder.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("tessark-lock." + std::to_string(getpid()))).string() +
        "/";
    std::filesystem::create_directories(folder);
    {
        DataFolderLock first(folder);
        EXPECT_TRUE(first.held());
        DataFolderLock second(folder);
        EXPECT_FALSE(second.held());
        EXPECT_NE(second.error().find("another copy of the game is already running"), std::string::npos)
            << second.error();
    }
    EXPECT_TRUE(DataFolderLock(folder).held()) << "released when the first copy closes";

    // The child reports through this pipe once it has tried the lock. Without it the parent could
    // look before the child holds anything.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        DataFolderLock held(folder);
        const char mark = held.held() ? 'y' : 'n';
        (void)!write(ready[1], &mark, 1);
        // Keeps the lock held until the signal. SIGKILL cannot be caught, so the child's
        // destructor never runs and the release must come from the system.
        pause();
        _exit(0);
    }
    char mark = 0;
    ASSERT_EQ(read(ready[0], &mark, 1), 1);
    EXPECT_EQ(mark, 'y');
    EXPECT_FALSE(DataFolderLock(folder).held());
    kill(child, SIGKILL);
    // kill returns before the child is gone; waiting makes sure it has ended before the lock is
    // tried again.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(DataFolderLock(folder).held()) << "released when the first copy is killed";
    close(ready[0]);
    close(ready[1]);
    std::filesystem::remove_all(folder);
}

}  // namespace
