// One prepared SQLite statement with its values bound, finalised on destruction: how the server's SQLite
// store and the game's save store run every query; and statements without values.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessark {

// A prepared statement with bound values, finalised on destruction; empty (false) when it did not prepare.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql) : db_(db) {
        if (db == nullptr ||
            sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    // Text is copied: it need not outlive the step.
    Statement& bind(int index, std::string_view text) { return bindText(index, text, SQLITE_TRANSIENT); }
    // Text bound without a copy: it must outlive the step (the save store's many pairs).
    Statement& bindView(int index, std::string_view text) { return bindText(index, text, SQLITE_STATIC); }
    Statement& bind(int index, int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Statement& bind(int index, const std::vector<uint8_t>& bytes) {
        sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or the error. A failed step's message is kept for this thread
    // (lastStepError): resetting or finalising the statement replaces the connection's own message with
    // "not an error".
    int step() {
        const int rc = stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) lastStepError() = sqlite3_errmsg(db_);
        return rc;
    }
    static std::string& lastStepError() {
        thread_local std::string message;
        return message;
    }
    bool row() { return step() == SQLITE_ROW; }
    bool done() { return step() == SQLITE_DONE; }
    void reset() { sqlite3_reset(stmt_); }
    int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string text(int column) const { return std::string(textView(column)); }
    // The column of the current row, valid until the next step; empty for NULL.
    std::string_view textView(int column) const {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return chars ? std::string_view(chars, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                     : std::string_view();
    }
    std::vector<uint8_t> blob(int column) const {
        const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
        return bytes ? std::vector<uint8_t>(bytes, bytes + sqlite3_column_bytes(stmt_, column))
                     : std::vector<uint8_t>{};
    }

  private:
    Statement& bindText(int index, std::string_view text, sqlite3_destructor_type lifetime) {
        // An empty view may have no data; SQLite would bind that as NULL, not as empty text.
        const char* data = text.data() != nullptr ? text.data() : "";
        sqlite3_bind_text(stmt_, index, data, static_cast<int>(text.size()), lifetime);
        return *this;
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs statements without values (migrations, transactions); false with `error` set on failure.
inline bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

}  // namespace tessark
