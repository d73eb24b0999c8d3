// Save-store cost: save() and load() of a played state, against the floor: the same rows written (one
// transaction) and read with plain SQLite calls, one connection per operation, on the same disk. The floor
// keys its file as the game keys the store (the page cipher is part of the file format, so the store cannot
// go below it); argument 0 runs it over an unencrypted file, to show what the cipher costs.
// And the cost of a move with its save (the game saves every settled turn) against the move alone.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "DataManager.h"
#include "ModelTurn.h"
#include "engine/support/FileUtils.h"
#include "support/StoreProbe.h"

namespace {

// A manager holding a played game (big numbers, units, a full board, kills) over a fresh directory.
class PlayedStore {
  public:
    PlayedStore() {
        directory_ = std::filesystem::temp_directory_path() / "tessark-store-bench";
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        tk::FileUtils::getInstance()->setWritablePath(directory_.string());
        DataManager::destroyInstance();
        manager_ = DataManager::getInstance();
        manager_->setTutorialState(23);
        manager_->clearBoard();
        manager_->addScore(cpp_int("1234567890123456789012345678901234567890"));
        manager_->setDiamond(1234);
        for (int unit = 0; unit < DataManager::UNIT_COUNT; ++unit) manager_->setUnitLv(unit, 10 + unit);
        for (int cell = 0; cell < 25; ++cell)
            manager_->addCardStruct(cell, static_cast<CardType>(cell % 3), 3);
        for (int lv = 1; lv <= DataManager::KILL_HISTORY_SIZE; ++lv) manager_->addKillHistory(lv);
        manager_->save();
    }
    ~PlayedStore() {
        DataManager::destroyInstance();
        std::filesystem::remove_all(directory_);
    }

    DataManager* manager() const { return manager_; }
    std::string storePath() const { return manager_->getDbPath(); }
    std::string floorPath() const { return (directory_ / "floor.sqlite").string(); }

  private:
    std::filesystem::path directory_;
    DataManager* manager_ = nullptr;
};

void execute(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void insertAll(sqlite3* db, const char* sql, const std::vector<keyValue>& rows) {
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &insert, nullptr);
    for (const keyValue& row : rows) {
        sqlite3_bind_text(insert, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, row.value.data(), static_cast<int>(row.value.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// A connection as the floor opens its file: keyed as the store, or unencrypted.
sqlite3* openFloor(const std::string& path, bool keyed) {
    return storeOpen(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, keyed ? TESSARK_DB_KEY : "");
}

void writeFloor(const std::string& path, bool keyed, const std::vector<keyValue>& params,
                const std::vector<keyValue>& board) {
    sqlite3* db = openFloor(path, keyed);
    execute(db, "begin;");
    execute(db,
            "CREATE TABLE IF NOT EXISTS params (key TEXT NOT NULL, value TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS board (key TEXT NOT NULL, value TEXT NOT NULL);"
            "DELETE FROM params; DELETE FROM board;");
    insertAll(db, "INSERT INTO params (key,value) VALUES (?,?)", params);
    insertAll(db, "INSERT INTO board (key,value) VALUES (?,?)", board);
    execute(db, "commit;");
    sqlite3_close(db);
}

std::vector<keyValue> readRows(sqlite3* db, const char* sql) {
    std::vector<keyValue> rows;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(select, 1))});
    }
    sqlite3_finalize(select);
    return rows;
}

// Each save follows a change of the score, as after a settled turn: a save of an unchanged state would write
// fewer rows than the floor does.
void StoreSave(benchmark::State& state) {
    PlayedStore store;
    for (auto _ : state) {
        store.manager()->addScore(1);
        store.manager()->save();
    }
}

const char* floorLabel(bool keyed) { return keyed ? "keyed as the store" : "unencrypted"; }

void StoreSaveFloor(benchmark::State& state) {
    PlayedStore store;
    const bool keyed = state.range(0) != 0;
    const std::vector<keyValue> params = store.manager()->getSaveData();
    const std::vector<keyValue> board = store.manager()->getSaveBoardData();
    for (auto _ : state) writeFloor(store.floorPath(), keyed, params, board);
    state.SetLabel(floorLabel(keyed));
}

void StoreLoad(benchmark::State& state) {
    PlayedStore store;
    for (auto _ : state) store.manager()->load();
}

// Keyed, the floor reads the store's own file; unencrypted, a file of the same rows written as the save floor
// writes them.
void StoreLoadFloor(benchmark::State& state) {
    PlayedStore store;
    const bool keyed = state.range(0) != 0;
    if (!keyed) {
        writeFloor(store.floorPath(), false, store.manager()->getSaveData(),
                   store.manager()->getSaveBoardData());
    }
    const std::string path = keyed ? store.storePath() : store.floorPath();
    for (auto _ : state) {
        sqlite3* db = openFloor(path, keyed);
        execute(db, "begin;");
        benchmark::DoNotOptimize(readRows(db, "SELECT key, value FROM params"));
        benchmark::DoNotOptimize(readRows(db, "SELECT key, value FROM board"));
        execute(db, "commit;");
        sqlite3_close(db);
    }
    state.SetLabel(floorLabel(keyed));
}

// One move of the rules, then the save that ends a settled turn; argument 0 measures the move alone (the
// save of a game still in its tutorial writes nothing).
void StoreMoveAndSave(benchmark::State& state) {
    PlayedStore store;
    if (state.range(0) == 0) store.manager()->setTutorialState(0);
    std::mt19937 random(20261230);
    for (auto _ : state) {
        playModelTurn(*store.manager(), random);
        store.manager()->save();
    }
    state.SetLabel(state.range(0) ? "move + save" : "move alone");
}

}  // namespace

BENCHMARK(StoreMoveAndSave)
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(StoreSave)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreSaveFloor)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreLoad)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreLoadFloor)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);
