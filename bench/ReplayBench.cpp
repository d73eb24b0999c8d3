// Game records: fidelity (games played on the game's own model with their records kept, each replayed by
// the rules to the same board, score, move count and gauge) and the cost of the server's proof of a score,
// per 100 moves.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "DataManager.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Random.h"
#include "rules/Replay.h"
#include "server/ScoreProof.h"
#include "support/ScriptedGames.h"

namespace {

DataManager* managerInScratchDirectory() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tessark-replay-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    tk::FileUtils::getInstance()->setWritablePath(dir.string() + "/");
    DataManager::destroyInstance();
    DataManager* data = DataManager::getInstance();
    data->setTutorialState(23);
    data->setUnitLv(0, 30);
    data->setUnitLv(6, 12);
    data->addUnit(6);
    return data;
}

bool replaysToTheSameGame(const DataManager& data) {
    rules::Replay replay(data.getGameRecord());
    if (!replay.playAll()) return false;
    const rules::GameState& end = replay.state();
    const std::vector<CardStruct> board = data.getBoard();
    return end.board.size() == board.size() && std::equal(board.begin(), board.end(), end.board.begin()) &&
           end.score == data.getScore() && end.moveNum == data.getMoveNum() &&
           end.skillGauge == data.getSkillGauge();
}

// 1,000 games over three seeds (each seed's games follow one another, each from a seed of its own).
void BM_ReplayFidelity1000Games(benchmark::State& state) {
    DataManager* data = managerInScratchDirectory();
    long mismatches = 0, moves = 0;
    for (auto _ : state) {
        mismatches = moves = 0;
        for (int game = 0; game < 1000; ++game) {
            if (game % 334 == 0) tk::Random::seedShared(std::uint32_t(7 + game));
            std::mt19937 pick{std::uint32_t(game)};
            scripted_games::playToTheEnd(*data, pick);
            mismatches += data->isRecording() && replaysToTheSameGame(*data) ? 0 : 1;
            moves += data->getMoveNum();
        }
    }
    state.counters["mismatches"] = double(mismatches);
    state.counters["moves_per_game"] = double(moves) / 1000;
    DataManager::destroyInstance();
}
BENCHMARK(BM_ReplayFidelity1000Games)->Iterations(1)->Unit(benchmark::kMillisecond);

// The server's whole proof of a finished game's record: read, replay, judge.
void BM_ProveScore(benchmark::State& state) {
    const scripted_games::PlayedGame game =
        scripted_games::playScripted(20240131, std::uint32_t(state.range(0)));
    const std::string record = game.record.write();
    for (auto _ : state) benchmark::DoNotOptimize(tessark::server::proveScore(record, std::nullopt));
    state.counters["moves"] = game.state.moveNum;
    state.counters["per_100_moves_us"] =
        benchmark::Counter(double(game.state.moveNum) / 100,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProveScore)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
