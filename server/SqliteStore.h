// The store in one plain SQLite file (write-ahead log), its schema brought up to date by numbered
// migrations recorded in the database's user version.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/Store.h"

struct sqlite3;

namespace tessark::server {

class SqliteStore : public Store {
  public:
    static constexpr const char* FILE_NAME = "tessark-server.sqlite";
    // The schema this build writes; a database of a newer schema is refused, never rewritten.
    static int currentSchemaVersion();

    // Opens (creating when missing) `path` and migrates it; null with `error` set on failure.
    static std::unique_ptr<SqliteStore> open(const std::string& path, std::string& error);
    ~SqliteStore() override;

    int schemaVersion() override;

  private:
    explicit SqliteStore(sqlite3* db) : db_(db) {}
    bool migrate(std::string& error);

    std::mutex mutex_;  // one connection, used by one worker at a time
    sqlite3* db_;
};

}  // namespace tessark::server
