// The store probe's SQLite calls: the keyed open, one scalar, the integrity check, row counts, planted rows.
#include "StoreProbe.h"

#include <sqlite3.h>

#include "tessark_config.h"

// Opens a SQLite store on a separate connection and reads values from it or plants rows in it. The
// other functions all reach the file through storeOpen, which sets a given key before any
// statement runs; a wrong key therefore shows up as a failing statement, not as a failed open.
// storeScalar and storeInsert close their connection before they return, and storeRowCount
// recognises a failure by storeScalar's "error:" prefix.
sqlite3* storeOpen(const std::string& path, int flags, const std::string& key) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails, and that handle must be
        // closed too; closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    if (!key.empty()) {
        sqlite3mc_config(db, "cipher", sqlite3mc_cipher_index("aes128cbc"));
        sqlite3mc_config_cipher(db, "aes128cbc", "legacy", 0);
        sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    }
    sqlite3_busy_timeout(db, 3000);
    return db;
}

std::string storeScalar(const std::string& path, const std::string& sql, const std::string& key) {
    std::string result;
    if (sqlite3* db = storeOpen(path, SQLITE_OPEN_READWRITE, key)) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            result = text != nullptr ? text : "";
        } else {
            // A statement that yields no row ends up here as well. The message belongs to the
            // connection, so it is copied before the close.
            result = std::string("error: ") + sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    } else {
        result = "error: cannot open";
    }
    return result;
}

std::string storeIntegrity(const std::string& path) { return storeScalar(path, "PRAGMA integrity_check"); }

int storeRowCount(const std::string& path, const std::string& table) {
    const std::string count = storeScalar(path, "SELECT count(*) FROM " + table);
    return count.rfind("error:", 0) == 0 ? -1 : std::stoi(count);
}

bool storeInsert(const std::string& path, const std::string& table, const std::vector<keyValue>& rows) {
    sqlite3* db = storeOpen(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const std::string create =
        "CREATE TABLE IF NOT EXISTS " + table + " (key TEXT NOT NULL,value TEXT NOT NULL)";
    bool ok = db != nullptr && sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    const std::string insert = "INSERT INTO " + table + " (key,value) VALUES (?,?)";
    sqlite3_stmt* stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, insert.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
    // No transaction surrounds the loop, so rows inserted before a failure stay in the table.
    for (std::size_t i = 0; ok && i < rows.size(); ++i) {
        // SQLITE_STATIC makes SQLite use these bytes without copying them, so rows must stay
        // unchanged until the step is done.
        sqlite3_bind_text(stmt, 1, rows[i].key.data(), static_cast<int>(rows[i].key.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, rows[i].value.data(), static_cast<int>(rows[i].value.size()),
                          SQLITE_STATIC);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}
