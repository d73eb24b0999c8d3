// Cost of the rules on the hot paths of a turn and of the short number form.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "DataManager.h"
#include "Utils.h"
#include "engine/support/FileUtils.h"

namespace {

// The manager over a scratch writable directory, so that no player's store is touched.
DataManager* managerInScratchDirectory() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tessark-rules-bench";
    std::filesystem::create_directories(dir);
    tk::FileUtils::getInstance()->setWritablePath(dir.string() + "/");
    return DataManager::getInstance();
}

// A full 5 x 5 board of mixed cards, laid out directly (no dealing, no store).
void layFullBoard(DataManager* dm) {
    dm->clearBoard();
    const CardType kinds[] = {CardType::Blue, CardType::Red, CardType::Yellow, CardType::Yellow,
                              CardType::Red};
    for (int cell = 0; cell < 25; ++cell) dm->addCardStruct(cell, kinds[cell % 5], 1 + cell % 4);
}

void BM_GetBlinkCardGridsFullBoard(benchmark::State& state) {
    DataManager* dm = managerInScratchDirectory();
    layFullBoard(dm);
    for (auto _ : state) benchmark::DoNotOptimize(dm->getBlinkCardGrids());
    dm->clearBoard();
}
BENCHMARK(BM_GetBlinkCardGridsFullBoard);

void BM_FormatNumberK172Digits(benchmark::State& state) {
    const cpp_int value = boost::multiprecision::pow(cpp_int(10), 171) + 123456789;
    for (auto _ : state) benchmark::DoNotOptimize(Utils::formatNumberK(value));
}
BENCHMARK(BM_FormatNumberK172Digits);

// The floor of the short form: the decimal text of the same number alone.
void BM_DecimalText172Digits(benchmark::State& state) {
    const cpp_int value = boost::multiprecision::pow(cpp_int(10), 171) + 123456789;
    for (auto _ : state) benchmark::DoNotOptimize(value.str());
}
BENCHMARK(BM_DecimalText172Digits);

}  // namespace
