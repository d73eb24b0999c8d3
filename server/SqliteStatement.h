// A prepared SQLite statement with its values bound (never spliced into the SQL), finalised on destruction:
// the one way the SQLite store's parts run a query.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessark::server {

// Wraps one prepared statement from compilation to finalising. Callers test the object first,
// since a failed prepare leaves it null, then chain bind calls, run it with step, row or done, and
// read columns. The column readers copy values out of the current row, so they must be called
// after a step that gave a row and before the next one. Parameters count from 1, columns from 0.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (db == nullptr || sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    Statement& bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy during the call, so the string may be a
        // temporary that is gone before the statement is stepped.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Statement& bind(int index, const std::vector<uint8_t>& bytes) {
        sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or the error.
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }
    bool row() { return step() == SQLITE_ROW; }
    bool done() { return step() == SQLITE_DONE; }
    int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string text(int column) const {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // The size is asked after sqlite3_column_text, which may convert the value and so change
        // its length in bytes. A NULL column reads as an empty string.
        return chars ? std::string(chars, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : "";
    }
    std::vector<uint8_t> blob(int column) const {
        const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
        // SQLite gives a null pointer for a zero-length blob as well as for NULL, so both come
        // back as an empty vector.
        return bytes ? std::vector<uint8_t>(bytes, bytes + sqlite3_column_bytes(stmt_, column))
                     : std::vector<uint8_t>{};
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace tessark::server
