// Shared set-up of the save-store tests: the rules fixture's fresh manager over an empty writable directory,
// plus direct keyed access to the store file to plant rows and read them back behind the manager's back.
#pragma once

#include <string>
#include <vector>

#include "DataManager.h"
#include "rules/RulesFixture.h"
#include "tessark_config.h"

class StoreTest : public RulesTest {
  protected:
    // Discards the manager (if any) and builds a new one from the store, as a restart does.
    DataManager* restart();
    std::string dbPath() const { return dataDir + "data.sqlite"; }
    // Every row of the table in storage order; empty when the table or the file cannot be read.
    std::vector<keyValue> rows(const std::string& table, const std::string& key = TESSARK_DB_KEY) const;
    // Runs SQL on the store (created if missing) through a connection keyed with `key`.
    int execSql(const std::string& sql, const std::string& key = TESSARK_DB_KEY) const;
    // The first column of the first row as text; "error: ..." when the statement fails.
    std::string scalar(const std::string& sql, const std::string& key = TESSARK_DB_KEY) const;
    std::string readFile(const std::string& path) const;
    void writeFile(const std::string& path, const std::string& bytes) const;
    bool exists(const std::string& path) const;
    // A played state: diamonds, big numbers, units in slots, a full 5 x 5 board and a kill history {4, 6}.
    void playSomeGame(DataManager* manager) const;
};
