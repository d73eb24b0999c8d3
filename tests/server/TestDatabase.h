// The two stores the server's tests run against: SQLite in the server's data folder, and a fresh database
// on the throw-away PostgreSQL cluster that scripts/with-postgresql.sh starts (its maintenance database's
// URI in TESSARK_TEST_POSTGRESQL). Without that cluster the PostgreSQL cases skip, saying why.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

enum class StoreKind { Sqlite, Postgres };

// "Sqlite" / "Postgres", for the names of parameterised cases.
std::string storeKindName(const ::testing::TestParamInfo<StoreKind>& info);

class TestDatabase {
  public:
    explicit TestDatabase(StoreKind kind);
    ~TestDatabase();  // drops the PostgreSQL database
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // Why this store cannot be tested here; empty when it can.
    const std::string& unavailable() const { return unavailable_; }
    // The server's --db: empty for SQLite (the file in the data folder), the fresh database's URI otherwise.
    const std::string& location() const { return location_; }
    // Makes the PostgreSQL database take no connection and ends those it has: a database gone.
    void refuseConnections() const;
    void allowConnections() const;
    // Runs SQL on the PostgreSQL database as its owner; each row's columns joined by '|'.
    std::vector<std::string> query(const std::string& sql) const;

  private:
    std::string unavailable_;
    std::string location_;
    std::string admin_;  // the maintenance database, where this one is created and dropped
    std::string name_;
};
