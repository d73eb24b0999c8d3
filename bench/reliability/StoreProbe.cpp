#include "StoreProbe.h"

#include <sqlite3.h>

#include <cstring>

#include "tessark_config.h"

namespace {

// The first column of the first row of `sql`, or "error: ..." when it fails.
std::string scalar(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    // Read-write, as the game opens it: the first read rolls back the journal of a save cut short.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3mc_config(db, "cipher", sqlite3mc_cipher_index("aes128cbc"));
        sqlite3mc_config_cipher(db, "aes128cbc", "legacy", 0);
        sqlite3_key(db, TESSARK_DB_KEY, static_cast<int>(std::strlen(TESSARK_DB_KEY)));
        sqlite3_busy_timeout(db, 3000);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            result = text != nullptr ? text : "";
        } else {
            result = std::string("error: ") + sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    } else {
        result = "error: cannot open";
    }
    sqlite3_close(db);
    return result;
}

}  // namespace

std::string storeIntegrity(const std::string& path) { return scalar(path, "PRAGMA integrity_check"); }

int storeRowCount(const std::string& path, const std::string& table) {
    const std::string count = scalar(path, "SELECT count(*) FROM " + table);
    return count.rfind("error:", 0) == 0 ? -1 : std::stoi(count);
}
