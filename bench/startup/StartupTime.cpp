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
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DataManager.h"
#include "Tutorial.h"
#include "engine/support/FileUtils.h"

namespace {

constexpr const char* kMark = "first play frame after ";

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
    std::vector<std::string> programs, flags;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--make-player" && i + 1 < argc) {
            std::filesystem::create_directories(argv[i + 1]);
            makeReturningPlayer(std::filesystem::absolute(argv[i + 1]).string() + "/");
            return 0;
        }
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--splash-ms" && i + 1 < argc) {
            splashMs = std::atol(argv[++i]);
        } else if (arg == "--") {
            flags.assign(argv + i + 1, argv + argc);
            break;
        } else if (arg.rfind("-", 0) == 0) {  // --help, or an option without its value
            programs.clear();
            break;
        } else {
            programs.push_back(std::filesystem::absolute(arg).string());
        }
    }
    if (programs.empty()) {
        std::fputs(
            "usage: tessark_startup [--runs N] [--splash-ms MS] PROGRAM... [-- GAME FLAGS...]\n"
            "       tessark_startup --make-player DIR\n",
            stderr);
        return 2;
    }
    signal(SIGALRM, [](int) {});  // a silent game ends the read instead of the measurement

    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tessark-startup." + std::to_string(getpid()));
    std::map<std::string, std::vector<long>> times;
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
                times[programs[p]].push_back(*ms);
            } else {
                ++failed;
                std::fprintf(stderr, "%s: no startup time\n", programs[p].c_str());
            }
        }
    }
    std::filesystem::remove_all(root);
    for (const auto& program : programs) {
        const auto& all = times[program];
        if (all.empty()) continue;
        std::printf("%s\n  runs:", program.c_str());
        for (long ms : all) std::printf(" %ld", ms);
        const long m = median(all);
        std::printf("\n  median %ld ms, after the splash %ld ms\n", m, m - splashMs);
    }
    return failed == 0 ? 0 : 1;
}
