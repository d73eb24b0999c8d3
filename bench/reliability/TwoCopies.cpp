// Two copies on one data folder: a first copy holds the folder and saves in a loop; a second one is started
// again and again. Each start of the real program must refuse with its message; and each start that opens
// the store anyway (as a copy would where no lock can be had) must read the saved values, never defaults,
// and never values older than a start before it.
//
//   tessark_twocopies [starts (1000)]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "DataManager.h"
#include "common/CommandLine.h"
#include "engine/support/FileUtils.h"
#include "platform/DataFolderLock.h"

namespace {

constexpr const char* kUsage =
    "usage: tessark_twocopies [STARTS (1000)]\n"
    "Holds a data folder with a first copy that saves in a loop, then starts the real program on it STARTS\n"
    "times (each must refuse) and as often opens the store anyway (each must read the saved values).\n";

// The first copy: holds the folder as the program does, and saves a changed state every 2 ms (the game
// saves once a turn, some hundred times less often). Back to back, with no pause at all, its writes
// could keep a reader waiting past the busy time-out; the reader then knows it read nothing.
[[noreturn]] void holdAndSave(const std::string& folder, int ready) {
    const tk::platform::DataFolderLock lock(folder);
    DataManager* data = DataManager::getInstance();
    const char mark = lock.held() ? 'y' : 'n';
    (void)!write(ready, &mark, 1);
    for (;;) {
        data->setDiamond(data->getDiamond() + 1);
        data->shuffleBoard();
        data->save();
        usleep(2000);
    }
}

// Starts the real program on the folder; true when it refused with the message about another copy.
bool refusedByTheRealProgram(const std::string& folder) {
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                                TESSARK_PROGRAM + "' --data-dir '" + folder + "' 2>&1";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return false;
    std::string said;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) said += buffer;
    const int status = pclose(out);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1 &&
           said.find("another copy of the game is already running") != std::string::npos;
}

// A start that reads the store anyway, in a process of its own: the diamonds it read, or -1 when it read
// defaults (no tutorial end or no board) in their place.
int diamondsReadByAStart() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        DataManager* data = DataManager::getInstance();
        const int read = data->getTutorialEndFlg() && !data->getBoard().empty() ? data->getDiamond() : -1;
        (void)!write(pipeEnds[1], &read, sizeof read);
        _exit(0);
    }
    close(pipeEnds[1]);
    int read = -1;
    if (::read(pipeEnds[0], &read, sizeof read) != sizeof read) read = -1;
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return read;
}

}  // namespace

int main(int argc, char** argv) {
    int starts = 1000;
    tessark::CommandLine line;
    line.argument(tessark::wholeNumberInto(starts, 1, 1000000, "STARTS"));
    if (const auto status = line.exitStatus(argc, argv, kUsage)) return *status;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tessark-twocopies." + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string folder = dir.string() + "/";
    tk::FileUtils::getInstance()->setWritablePath(folder);
    {
        DataManager* data = DataManager::getInstance();
        data->setTutorialState(23);
        data->setDiamond(1);
        data->clearBoard();
        data->initBoard();
        data->save();
        DataManager::destroyInstance();
    }

    int ready[2];
    if (pipe(ready) != 0) return 1;
    const pid_t first = fork();
    if (first == 0) holdAndSave(folder, ready[1]);
    char mark = 0;
    if (read(ready[0], &mark, 1) != 1 || mark != 'y') {
        std::printf("the first copy could not hold the folder\n");
        return 1;
    }

    int refused = 0, readDefaults = 0, wentBack = 0, lastRead = 0;
    for (int start = 0; start < starts; ++start) {
        if (refusedByTheRealProgram(folder)) ++refused;
        const int read = diamondsReadByAStart();
        if (read < 1) {
            ++readDefaults;
        } else {
            if (read < lastRead) ++wentBack;
            lastRead = read;
        }
    }
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    std::filesystem::remove_all(dir);

    std::printf(
        "starts: %d; refused by the real program: %d; starts reading the store anyway: %d read "
        "defaults, %d read values older than before; last diamonds read %d\n",
        starts, refused, readDefaults, wentBack, lastRead);
    const bool sound = refused == starts && readDefaults == 0 && wentBack == 0;
    std::printf("%s\n", sound ? "PASS" : "FAIL");
    return sound ? 0 : 1;
}
