// The real program against a hostile server (tests/network/HostileServer.h: a 16 MB scores body, a feed of
// 5,000 ads whose pictures are each just under 4 MiB, ...): a returning player signed in to it plays on the
// dummy video driver for a while. For each program given (say a build of main and this one) it prints the
// peak resident memory (VmHWM), whether the play screen came, how long the program took to quit on SIGTERM
// (its frame loop still answering), the picture requests the server saw and the most at once, what the data
// folder holds afterwards, and whether the store still reads the player's diamonds.
//
//   tessark_hostile [--seconds N (20)] PROGRAM...
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DataManager.h"
#include "Tutorial.h"
#include "common/CommandLine.h"
#include "engine/support/FileUtils.h"
#include "network/HostileServer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kUsage =
    "usage: tessark_hostile [--seconds N (20)] PROGRAM...\n"
    "Runs each PROGRAM (a build of the game) for N seconds, signed in to a hostile server of its own on\n"
    "loopback, and prints its peak memory, whether the play screen came, how it quit on SIGTERM, the "
    "picture\n"
    "requests the server saw and what the data folder holds afterwards.\n";

// A known amount, stored before the run and compared with what the store gives after it.
constexpr int kDiamonds = 777;

// Writes the data folder the program will open: a finished tutorial, the diamonds and a signed-in
// session. The folder's name must end in "/", since file names are appended to it as they stand.
void makeReturningPlayer(const std::string& folder, const std::string& server) {
    tk::FileUtils::getInstance()->setWritablePath(folder);
    DataManager* data = DataManager::getInstance();
    data->setTutorialState(Tutorial::END_STATE);
    data->setDiamond(kDiamonds);
    data->save();
    // Drops the instance these values were set on, so that diamondsInStore does not just read them
    // back from it.
    DataManager::destroyInstance();
    std::ofstream(folder + "game-services.json")
        << R"({"server":")" << server << R"(","name":"ada","token":"a-good-token"})";
}

int diamondsInStore(const std::string& folder) {
    tk::FileUtils::getInstance()->setWritablePath(folder);
    const int diamonds = DataManager::getInstance()->getDiamond();
    DataManager::destroyInstance();
    return diamonds;
}

long kilobytesOf(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The field is passed with its colon, as in "VmHWM:". strtol passes over the blanks before
        // the number and stops at the unit after it.
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::strlen(field) + 1, nullptr, 10);
    }
    // The process is gone or has no such line; the std::max in runOne then keeps the earlier peak.
    return -1;
}

std::uintmax_t bytesUnder(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code error;
    // A folder that does not exist gives an empty walk, so info_feed/ counts 0 bytes when the
    // program made none.
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file(error)) bytes += entry.file_size(error);
    return bytes;
}

void runOne(const std::string& program, int seconds) {
    // A server for this program alone, so the picture counts printed below are its own; it has to
    // outlive the child.
    const HostileServer hostile;
    std::string pattern = (fs::temp_directory_path() / "tessark-hostile-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on pattern is the new folder's path.
    if (!mkdtemp(pattern.data()) || !hostile.running()) return;
    const std::string folder = pattern + "/data/";
    makeReturningPlayer(folder, hostile.url());
    const std::string output = pattern + "/stdout.txt";

    const pid_t child = fork();
    if (child == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string url = hostile.url();
        execl(program.c_str(), program.c_str(), "--data-dir", folder.c_str(), "--server", url.c_str(),
              "--print-startup-time", static_cast<char*>(nullptr));
        // Reached when execl failed. _exit skips the exit handlers and stdio buffers copied from
        // the parent, which exit would run and flush a second time.
        _exit(127);
    }
    // Until the exec, the child's figures are this program's.
    const fs::path exe = fs::canonical(program);
    const std::string exeLink = "/proc/" + std::to_string(child) + "/exe";
    std::error_code notYet;
    // The link in /proc names the resolved file, hence canonical above. waitpid gives 0 while the
    // child runs, so a child that ends early also ends this wait.
    while (fs::read_symlink(exeLink, notYet) != exe && waitpid(child, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    long peakKb = 0;
    for (const auto end = Clock::now() + std::chrono::seconds(seconds); Clock::now() < end;) {
        // The kernel keeps the highest value itself, so a peak between two samples is not lost; it
        // is read during the run because the figure goes when the process ends.
        peakKb = std::max(peakKb, kilobytesOf(child, "VmHWM:"));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const auto asked = Clock::now();
    kill(child, SIGTERM);
    int status = 0;
    bool quit = false;
    // Asked about every 5 ms for up to 10 seconds, so the time printed can exceed the real one by
    // roughly 5 ms.
    while (!(quit = waitpid(child, &status, WNOHANG) == child) &&
           Clock::now() - asked < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const long quitMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count();
    // After SIGKILL the wait blocks until the child is gone, so it no longer writes to the folder
    // while that is measured and removed.
    if (!quit) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    std::ifstream said(output);
    std::stringstream text;
    text << said.rdbuf();
    // Found by the wording of a line in the program's output; a program that words it differently
    // would be reported as NOT shown.
    const bool played = text.str().find("first play frame after") != std::string::npos;

    std::printf("%s\n  peak memory %.1f MB; play screen %s; quit on SIGTERM %s (%ld ms)\n", program.c_str(),
                double(peakKb) / 1024, played ? "shown" : "NOT shown", quit ? "yes" : "NO", quitMs);
    std::printf("  picture requests %d, at most %d at once; standard output %zu bytes\n",
                hostile.pictureRequests(), hostile.mostPicturesAtOnce(), text.str().size());
    std::printf("  data folder %.1f MB in all, info_feed/ %.1f MB; the store reads %d diamonds (%s)\n",
                double(bytesUnder(folder)) / (1 << 20), double(bytesUnder(folder + "info_feed")) / (1 << 20),
                diamondsInStore(folder), diamondsInStore(folder) == kDiamonds ? "as it was" : "CHANGED");
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 20;
    std::vector<std::string> programs;
    tessark::CommandLine line;
    line.option("--seconds", tessark::wholeNumberInto(seconds, 1, 3600, "--seconds"))
        .argument(
            [&programs](const std::string& program) {
                // A returned text rejects the argument and an empty one accepts it, so a bad path
                // is reported before the first run starts.
                if (access(program.c_str(), X_OK) != 0) return program + " is not a program that can be run";
                return programs.push_back(program), std::string();
            },
            true);
    if (const auto status = line.exitStatus(argc, argv, kUsage)) return *status;
    if (programs.empty()) {
        std::fprintf(stderr, "tessark_hostile: name at least one PROGRAM\n\n%s", kUsage);
        return 2;
    }
    for (const std::string& program : programs) runOne(program, seconds);
    // The status is 0 whatever the runs showed: the results are in the printed lines.
    return 0;
}
