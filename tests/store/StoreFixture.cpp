// Shared set-up of the save-store tests.
#include "StoreFixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/StoreProbe.h"

// Reaches the store in two ways: through the manager, which restart() replaces, and through short
// keyed connections that read or plant rows behind it. Each connection is opened and closed within
// one call, so it holds no lock when the manager next needs the file. After restart() only the new
// dm is valid.
DataManager* StoreTest::restart() {
    dm = restartGame();
    return dm;
}

std::vector<keyValue> StoreTest::rows(const std::string& table, const std::string& key) const {
    std::vector<keyValue> result;
    sqlite3* db = storeOpen(dbPath(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, key);
    sqlite3_stmt* stmt = nullptr;
    // A wrong key shows up here rather than at opening, since SQLite reads the file only when a
    // statement needs it. The statement then stays null, which sqlite3_finalize accepts, and the
    // result is empty.
    if (sqlite3_prepare_v2(db, ("SELECT key, value FROM " + table + " ORDER BY rowid").c_str(), -1, &stmt,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            result.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                              reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))});
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

int StoreTest::execSql(const std::string& sql, const std::string& key) const {
    sqlite3* db = storeOpen(dbPath(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, key);
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

std::string StoreTest::scalar(const std::string& sql, const std::string& key) const {
    return storeScalar(dbPath(), sql, key);
}

std::string StoreTest::readFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void StoreTest::writeFile(const std::string& path, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller goes on.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool StoreTest::exists(const std::string& path) const { return std::filesystem::exists(path); }

void StoreTest::playSomeGame(DataManager* manager) const {
    manager->setTutorialState(23);
    manager->clearBoard();
    manager->setDiamond(1234);
    manager->addScore(cpp_int("1234567890123456789012345678901234567890"));
    manager->setExp(cpp_int("98765432109876543210"));
    manager->setUnitLv(0, 12);
    manager->setUnitLv(3, 100);
    manager->addUnit(3);
    for (int i = 0; i < 25; ++i) {
        // 7 and 25 share no factor, so the 25 steps hit each cell once: 0, 7, 14, 21, 3 and so on.
        const int cell = (i * 7) % 25;  // list order differs from cell order
        manager->addCardStruct(cell, static_cast<CardType>(i % 3), 1 + i % 4);
    }
    manager->addKillHistory(4);
    manager->addKillHistory(6);
}
