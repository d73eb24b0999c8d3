// Soak: the real play screen, headless, driven by drags of legal moves (each turn saved as in the game),
// with a new game at every game over, for 10 000 moves. Prints the resident memory after the warm-up, at
// its peak and at the end; fails when it grew by 5 MB or more.
//
//   tessark_soak [moves (10000)]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "DataManager.h"
#include "Game.h"
#include "HeadlessGame.h"
#include "common/CommandLine.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"

namespace {

constexpr float kFrame = 0.1f;  // the turn timeline in steps of 0.1 s, as the scene tests step it
constexpr int kWarmUpMoves = 500;
constexpr const char* kUsage =
    "usage: tessark_soak [MOVES (10000, at least 600)]\n"
    "Plays MOVES legal moves on the headless play screen (a new game at every game over) and prints the\n"
    "resident memory after the 500 warm-up moves, at its peak and at the end. Exits 1 when it grew by 5 MB\n"
    "or more.\n";

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The play screen driven as a player would drive it.
class Player {
  public:
    explicit Player(const std::string& dataDir) : game_(dataDir) {}

    void frame() { game_.frame(kFrame); }

    // A new game on a new play scene; no mission window will interrupt the drags.
    Game* newGame() {
        DataManager* data = DataManager::getInstance();
        data->setTutorialState(23);
        data->setMissionProgress(DataManager::MISSION_COUNT);
        data->setMissionReceived(DataManager::MISSION_COUNT);
        data->clearBoard();
        Game* game = Game::scene();
        tk::Director* director = tk::Director::getInstance();
        director->getRunningScene() ? director->replaceScene(game) : director->runWithScene(game);
        for (int i = 0; i < 30; ++i) frame();  // the board is dealt card by card
        return game;
    }

    void drag(tk::Vec2 from, tk::Vec2 to) {
        tk::EventDispatcher* events = tk::Director::getInstance()->getEventDispatcher();
        events->dispatchTouchBegan(0, from);
        for (int i = 1; i <= 4; ++i) events->dispatchTouchMoved(0, from + (to - from) * (float(i) / 4));
        events->dispatchTouchEnded(0, to);
    }

  private:
    HeadlessGame game_;
};

}  // namespace

int main(int argc, char** argv) {
    int moves = 10000;
    tessark::CommandLine line;
    line.argument(tessark::wholeNumberInto(moves, kWarmUpMoves + 100, 10000000, "MOVES"));
    if (const auto status = line.exitStatus(argc, argv, kUsage)) return *status;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tessark-soak." + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::mt19937 random(20261230);
    long warmKb = 0, peakKb = 0, finalKb = 0;
    int games = 1, made = 0, endedInAWindow = 0;
    {
        Player player(dir.string() + "/");
        Game* game = player.newGame();
        DataManager* data = DataManager::getInstance();
        while (made < moves) {
            const std::vector<int> movable = data->getBlinkCardGrids();
            if (movable.empty()) {
                game = player.newGame();
                ++games;
                continue;
            }
            const int from = movable[random() % movable.size()];
            std::vector<int> targets;
            for (int to : data->getMoveGrids(from))
                if (data->isMovingGrid(from, to)) targets.push_back(to);
            const int before = data->getMoveNum();
            player.drag(game->getCardPosition(from),
                        game->getCardPosition(targets[random() % targets.size()]));
            for (int i = 0; i < 30 && game->getChildByTag(Game::TAG_LOCK) != nullptr; ++i) player.frame();
            player.frame();
            if (data->getMoveNum() != before + 1 || game->getChildByTag(Game::TAG_LOCK) != nullptr) {
                // The game ended in one of its windows (continue, result), which holds the screen.
                ++endedInAWindow;
                game = player.newGame();
                ++games;
                continue;
            }
            ++made;
            if (made == kWarmUpMoves) warmKb = residentKb();
            if (made % 100 == 0) peakKb = std::max(peakKb, residentKb());
        }
        finalKb = residentKb();
    }
    std::filesystem::remove_all(dir);
    const long growthKb = finalKb - warmKb;
    std::printf("moves: %d in %d games (%d ended in the continue or result window)\n", made, games,
                endedInAWindow);
    std::printf("resident memory: %ld kB after %d moves, peak %ld kB, final %ld kB (growth %ld kB)\n", warmKb,
                kWarmUpMoves, peakKb, finalKb, growthKb);
    const bool sound = growthKb < 5 * 1024;
    std::printf("%s\n", sound ? "PASS" : "FAIL");
    return sound ? 0 : 1;
}
