// Kill test: a child plays and saves as the game does (a save after every settled turn), is killed with
// SIGKILL at a random moment, and the store is then checked and opened the way the game opens it. Prints
// the kills, the integrity failures, lost and partial boards, values gone back, and the moves lost per kill.
//
//   tessark_killtest [kills (1000)] [seed]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "DataManager.h"
#include "ModelTurn.h"
#include "common/CommandLine.h"
#include "engine/support/FileUtils.h"
#include "support/StoreProbe.h"

namespace {

constexpr const char* kUsage =
    "usage: tessark_killtest [KILLS (1000)] [SEED (20261230)]\n"
    "Kills a child that plays and saves KILLS times (SIGKILL at a random moment), checks the store and "
    "opens\n"
    "it as the game does after each kill, and prints the integrity failures, lost and partial boards, "
    "values\n"
    "gone back and moves lost per kill. Exits 0 when none was lost beyond the move in flight.\n";

// What the child reports through the pipe, each with the number of its turn.
enum Event : int { TurnStarted, NewBoardStarted, Saved };
struct Report {
    int event;
    int turn;
};

// Plays until killed. The turn number is kept in the diamonds, which no rule touches, so that the store
// says which turn it last holds.
[[noreturn]] void playAndSave(int out, unsigned seed) {
    std::mt19937 random(seed);
    DataManager* data = DataManager::getInstance();
    for (;;) {
        const int turn = data->getDiamond() + 1;
        const Report started{data->getBlinkCardGrids().empty() ? NewBoardStarted : TurnStarted, turn};
        (void)!write(out, &started, sizeof started);
        data->setDiamond(turn);
        playModelTurn(*data, random);
        data->save();
        const Report saved{Saved, turn};
        (void)!write(out, &saved, sizeof saved);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 1000;
    unsigned seed = 20261230u;
    tessark::CommandLine line;
    line.argument(tessark::wholeNumberInto(kills, 1, 1000000, "KILLS"))
        .argument(tessark::wholeNumberInto(seed, 0, UINT32_MAX, "SEED"));
    if (const auto status = line.exitStatus(argc, argv, kUsage)) return *status;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tessark-killtest." + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    tk::FileUtils::getInstance()->setWritablePath(dir.string() + "/");
    const std::string store = dir.string() + "/data.sqlite";
    {
        DataManager* data = DataManager::getInstance();
        data->setTutorialState(23);
        data->clearBoard();
        data->initBoard();
        data->save();
        DataManager::destroyInstance();
    }

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(2000, 40000);
    int integrityFailures = 0, lostBoards = 0, partialBoards = 0, wentBack = 0, insideTransaction = 0;
    int freshBoardsNotYetSaved = 0;
    std::map<int, int> movesLost;  // moves lost -> kills
    int lastStored = 0;
    long totalTurns = 0;
    for (int kill = 0; kill < kills; ++kill) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return 1;
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            playAndSave(pipeEnds[1], seed + static_cast<unsigned>(kill));
        }
        close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        Report report{}, last{-1, lastStored};
        while (read(pipeEnds[0], &report, sizeof report) == sizeof report) last = report;
        close(pipeEnds[0]);
        if (std::filesystem::exists(store + "-journal")) ++insideTransaction;

        if (storeIntegrity(store) != "ok") ++integrityFailures;
        const int boardRows = storeRowCount(store, "board");
        DataManager* data = DataManager::getInstance();  // opens the store as the game does
        const int stored = data->getDiamond();
        const int cells = data->getGrid() * data->getGrid();
        std::set<int> occupied;
        for (const CardStruct& card : data->getBoard()) occupied.insert(card.gridNo);
        if (data->getBoard().empty()) {
            // Dealing the board after a game over empties the stored one before the save that stores the
            // new one: a kill in between loses a board on which nothing was played yet.
            last.event == NewBoardStarted ? ++freshBoardsNotYetSaved : ++lostBoards;
        } else if (static_cast<int>(occupied.size()) != cells || boardRows != cells * 3 + 10) {
            ++partialBoards;
        }
        if (stored < lastStored) ++wentBack;
        // The turn in flight may or may not have been committed when the kill came.
        ++movesLost[std::max(0, last.turn - stored)];
        totalTurns += stored - lastStored;
        lastStored = stored;
        DataManager::destroyInstance();
    }
    std::filesystem::remove_all(dir);

    std::printf("kills: %d (%d inside a save's transaction), turns played and saved: %ld\n", kills,
                insideTransaction, totalTurns);
    std::printf("integrity failures: %d\nlost boards: %d\npartial boards: %d\nvalues gone back: %d\n",
                integrityFailures, lostBoards, partialBoards, wentBack);
    std::printf("new boards after a game over not yet saved (nothing played on them): %d\n",
                freshBoardsNotYetSaved);
    std::printf("moves lost per kill:");
    for (const auto& [lost, count] : movesLost) std::printf(" %d: %d kills;", lost, count);
    std::printf("\n");
    const bool sound = integrityFailures == 0 && lostBoards == 0 && partialBoards == 0 && wentBack == 0 &&
                       movesLost.rbegin()->first <= 1;
    std::printf("%s\n", sound ? "PASS" : "FAIL");
    return sound ? 0 : 1;
}
