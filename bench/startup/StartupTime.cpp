// How long the game takes from exec to the first frame of the play screen, as it prints that itself with
// --print-startup-time. A returning player's data folder is made once (the tutorial ended), then each
// program given is started in turn, `runs` times each, interleaved so that both see the same machine; the
// game is asked to quit (SIGTERM) as soon as it has printed. Needs a display (DISPLAY, e.g. Xvfb).
// --make-player only makes such a folder, to play or look at by hand.
//
//   tessark_startup [--runs N (7)] [--splash-ms MS (1500)] PROGRAM... [-- GAME FLAGS...]
//   tessark_startup --make-player DIR
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DataManager.h"
#include "Tutorial.h"
#include "common/CommandLine.h"
#include "engine/support/FileUtils.h"

namespace {

constexpr const char* kMark = "first play frame after ";
constexpr const char* kUsage =
    "usage: tessark_startup [--runs N (7)] [--splash-ms MS (1500)] PROGRAM... [-- GAME FLAGS...]\n"
    "       tessark_startup --make-player DIR\n"
    "Starts each PROGRAM (a build of the game) in turn, N times each, interleaved, on a returning player's\n"
    "data folder, and prints each one's runs and median from exec to the first play-screen frame, also less\n"
    "the splash. A program named twice is measured as two. Needs a display (DISPLAY).\n"
    "--make-player DIR only makes such a data folder.\n";

// A data folder whose player has ended the tutorial, so that every start goes straight to the play screen.
void makeReturningPlayer(const std::string& folder) {
    tk::FileUtils::getInstance()->setWritablePath(folder);
    DataManager* data = DataManager::getInstance();
    data->setTutorialState(Tutorial::END_STATE);
    data->save();
    DataManager::destroyInstance();
}

// Starts `program` on `folder` and reads its output until the startup line; the milliseconds it printed,
// or nothing when it ended, or stayed silent for 20 s, without printing one.
std::optional<long> timeOneStart(const std::string& program, const std::string& folder,
                                 const std::vector<std::string>& flags) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<std::string> args = {program, "--data-dir", folder, "--print-startup-time"};
        args.insert(args.end(), flags.begin(), flags.end());
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    std::optional<long> ms;
    alarm(20);
    char line[512];
    while (!ms && stream && std::fgets(line, sizeof line, stream)) {
        const std::string text(line);
        if (const auto at = text.find(kMark); at != std::string::npos)
            ms = std::strtol(text.c_str() + at + std::strlen(kMark), nullptr, 10);
    }
    alarm(0);
    kill(child, SIGTERM);
    if (stream) std::fclose(stream);
    waitpid(child, nullptr, 0);
    return ms;
}

long median(std::vector<long> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    long splashMs = 1500;
    std::string playerFolder;
    std::vector<std::string> programs, flags;
    tessark::CommandLine line;
    line.option("--runs", tessark::wholeNumberInto(runs, 1, 1000, "--runs"))
        .option("--splash-ms", tessark::wholeNumberInto(splashMs, 0, 60000, "--splash-ms"))
        .option("--make-player", [&](const std::string& dir) { return playerFolder = dir, std::string(); })
        .argument([&](const std::string& program) { return programs.push_back(program), std::string(); },
                  true)
        .afterSeparator([&](std::vector<std::string> rest) { flags = std::move(rest); });
    if (const auto status = line.exitStatus(argc, argv, kUsage)) return *status;
    if (!playerFolder.empty()) {
        std::filesystem::create_directories(playerFolder);
        makeReturningPlayer(std::filesystem::absolute(playerFolder).string() + "/");
        return 0;
    }
    if (programs.empty()) {
        std::fprintf(stderr, "tessark_startup: name at least one PROGRAM\n\n%s", kUsage);
        return 2;
    }
    for (std::string& program : programs) {
        program = std::filesystem::absolute(program).string();
        if (access(program.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "tessark_startup: %s is not a program that can be run\n", program.c_str());
            return 2;
        }
    }
    signal(SIGALRM, [](int) {});  // a silent game ends the read instead of the measurement

    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tessark-startup." + std::to_string(getpid()));
    std::vector<std::vector<long>> times(programs.size());  // by position: a program named twice is two
    int failed = 0;
    for (size_t p = 0; p < programs.size(); ++p) {
        const std::string folder = (root / std::to_string(p)).string() + "/";
        std::filesystem::create_directories(folder);
        makeReturningPlayer(folder);
        timeOneStart(programs[p], folder, flags);  // a first start warms the caches and is not counted
    }
    for (int run = 0; run < runs; ++run) {
        for (size_t p = 0; p < programs.size(); ++p) {
            const auto ms = timeOneStart(programs[p], (root / std::to_string(p)).string() + "/", flags);
            if (ms) {
                times[p].push_back(*ms);
            } else {
                ++failed;
                std::fprintf(stderr, "%s: no startup time\n", programs[p].c_str());
            }
        }
    }
    std::filesystem::remove_all(root);
    for (size_t p = 0; p < programs.size(); ++p) {
        const auto& all = times[p];
        if (all.empty()) continue;
        std::printf("%s (%zu)\n  runs:", programs[p].c_str(), p + 1);
        for (long ms : all) std::printf(" %ld", ms);
        const long m = median(all);
        std::printf("\n  median %ld ms, after the splash %ld ms\n", m, m - splashMs);
    }
    return failed == 0 ? 0 : 1;
}
