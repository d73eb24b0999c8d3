// The save store: the encrypted "data.sqlite" with its tables "params" and "board" of text pairs. Keyed
// connections, one per operation; bound statements; every save in one transaction that is rolled back on
// any failed write, so the last good store stays; a file that cannot be read as the store is moved aside
// (kept for recovery) and a fresh store takes its place; a store that cannot be read at all is never written.
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <unordered_map>
#include <variant>

#include "DataManager.h"
#include "NativeCodeLauncher.h"
#include "TranslateManager.h"
#include "common/SqliteStatement.h"
#include "engine/support/Device.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"
#include "tessark_config.h"

namespace {

// The table shape of both tables, stored by SQLite exactly as written here.
constexpr const char* kParamsTable = "CREATE TABLE params (key  \t\tTEXT    \tNOT NULL,value\tTEXT NOT NULL)";
constexpr const char* kBoardTable = "CREATE TABLE board (key  \t\tTEXT    \tNOT NULL,value\tTEXT NOT NULL)";
constexpr const char* kDropBoard = "DROP TABLE IF EXISTS board";

// The highest levels a stored value may hold; beyond them the store is damaged. A skill card never passes
// level 6 (merges stop at 5), units end at 100, and no card gets near MAX_CARD_LV.
constexpr int kMaxSkillCardLv = 6;
constexpr int kMaxUnitLv = 100;

// The longest value the game stores is a number of a few dozen digits; a longer one is damage (and would
// take long to read as a number).
constexpr std::size_t kMaxValueBytes = 1024;

// How long a connection waits for a lock held by another connection before it reports the store busy.
constexpr int kBusyTimeoutMs = 3000;
// Failed saves in a row before the player is told that the game cannot be saved.
constexpr int kSaveFailuresBeforeAlert = 3;

std::string creationScript(const char* table) {
    return std::string("PRAGMA foreign_keys=OFF;BEGIN TRANSACTION;") + table + ";COMMIT;";
}

// A connection to the store file, keyed right after opening with the wxSQLite3 AES-128 page codec
// (legacy=0), closed on destruction. Empty (false) when opening or keying failed; error() then says why.
class Connection {
  public:
    Connection(const std::string& path, int openFlags) {
        if (sqlite3_open_v2(path.c_str(), &db_, openFlags, nullptr) != SQLITE_OK || !applyKey()) {
            error_ = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            return;
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    explicit operator bool() const { return db_ != nullptr; }
    sqlite3* get() const { return db_; }
    const std::string& error() const { return error_; }
    // Runs a script; returns the result code and, when wanted, the error text.
    int exec(const std::string& sql, std::string* error = nullptr) const {
        char* message = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        if (error != nullptr && message != nullptr) *error = message;
        sqlite3_free(message);
        return rc;
    }

  private:
    bool applyKey() {
        const int aes128 = sqlite3mc_cipher_index("aes128cbc");
        if (aes128 <= 0 || sqlite3mc_config(db_, "cipher", aes128) != aes128) return false;
        if (sqlite3mc_config_cipher(db_, "aes128cbc", "legacy", 0) != 0) return false;
        const char* key = TESSARK_DB_KEY;
        return sqlite3_key(db_, key, static_cast<int>(std::strlen(key))) == SQLITE_OK;
    }

    sqlite3* db_ = nullptr;
    std::string error_;
};

using tessark::Statement;

// Leading decimal digits with an optional sign, as C's decimal conversion reads them; anything else is 0.
// Values beyond the 32-bit range are clamped.
int toInt(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Plain decimal digits with an optional minus sign; anything else (only a damaged store holds it) reads as 0.
// Leading zeros are dropped first: the big-number parser would take "010" as octal and throw on "09".
cpp_int toBig(const std::string& text) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool digits =
        text.size() > start && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                                           [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) return 0;
    const std::size_t first = text.find_first_not_of('0', start);
    if (first == std::string::npos) return 0;
    const cpp_int magnitude(text.c_str() + first);
    return start == 1 ? cpp_int(-magnitude) : magnitude;
}

std::string toText(int value) { return std::to_string(value); }
std::string toText(bool value) { return value ? "1" : "0"; }
std::string toText(const cpp_int& value) { return value.str(); }
void fromText(const std::string& text, int& value) { value = toInt(text); }
void fromText(const std::string& text, bool& value) { value = toInt(text) != 0; }
void fromText(const std::string& text, cpp_int& value) { value = toBig(text); }

// "<prefix><index>", the key of an indexed value, built in place: a load looks up a hundred of them.
class IndexedKey {
  public:
    IndexedKey(std::string_view prefix, int index) {
        const std::size_t length = std::min(prefix.size(), sizeof(text_) - kMaxDigits);
        std::memcpy(text_, prefix.data(), length);
        size_ = static_cast<std::size_t>(std::to_chars(text_ + length, std::end(text_), index).ptr - text_);
    }
    operator std::string_view() const { return {text_, size_}; }

  private:
    static constexpr std::size_t kMaxDigits = 11;  // "-2147483648"
    char text_[40];
    std::size_t size_ = 0;
};

std::string indexedKey(std::string_view prefix, int index) { return std::string(IndexedKey(prefix, index)); }

// The rows of one table as one query reads them, looked up by key: of duplicate keys the first in rowid
// order counts, as a lookup by key finds it. Keys and values share one buffer and an open-addressed index
// finds them, so reading a table allocates a few times, not per row.
class TableRows {
  public:
    // Reads every row of the table over db; false, with SQLite's complaint in error, when the read failed (a
    // table that is not there has no rows: that is no failure).
    // Only a table of that name is read: a view or anything else of that name has no rows. A value longer
    // than kMaxValueBytes is damage and reads as missing.
    bool read(sqlite3* db, const std::string& table, std::string& error) {
        Statement kind(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?");
        if (kind) kind.bindView(1, table);
        if (kind && kind.step() != SQLITE_ROW) return true;
        Statement select(db, "SELECT key, value FROM " + table + " ORDER BY rowid");
        int rc = select ? SQLITE_ROW : sqlite3_errcode(db);
        if (rc == SQLITE_ERROR) return true;
        while (rc == SQLITE_ROW && (rc = select.step()) == SQLITE_ROW) {
            if (select.textView(1).size() <= kMaxValueBytes)
                rows_.push_back(append(select.textView(0), select.textView(1)));
        }
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db);
            return false;
        }
        reindex();
        return true;
    }
    // The value of key, valid until the next add(); nothing when the table lacks the key.
    std::optional<std::string_view> find(std::string_view wanted) const {
        if (slots_.empty()) return std::nullopt;
        const std::uint32_t slot = slots_[slotOf(wanted)];
        if (slot == kFree) return std::nullopt;
        return value(rows_[slot]);
    }
    // A row the table lacked.
    void add(std::string_view newKey, std::string_view newValue) {
        rows_.push_back(append(newKey, newValue));
        if (2 * rows_.size() > slots_.size()) {
            reindex();
        } else {
            slots_[slotOf(newKey)] = static_cast<std::uint32_t>(rows_.size() - 1);
        }
    }

  private:
    struct Row {
        std::size_t key, keySize, value, valueSize;  // spans of text_
    };
    static constexpr std::uint32_t kFree = std::numeric_limits<std::uint32_t>::max();

    Row append(std::string_view newKey, std::string_view newValue) {
        const Row row{text_.size(), newKey.size(), text_.size() + newKey.size(), newValue.size()};
        text_.append(newKey).append(newValue);
        return row;
    }
    std::string_view key(const Row& row) const {
        return std::string_view(text_).substr(row.key, row.keySize);
    }
    std::string_view value(const Row& row) const {
        return std::string_view(text_).substr(row.value, row.valueSize);
    }
    // The slot holding the key, or the free slot where it belongs; the index is never more than half full.
    std::size_t slotOf(std::string_view wanted) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = std::hash<std::string_view>()(wanted) & mask;
        while (slots_[slot] != kFree && key(rows_[slots_[slot]]) != wanted) slot = (slot + 1) & mask;
        return slot;
    }
    // Indexes the rows in their order, so a key stored twice keeps its first row.
    void reindex() {
        std::size_t size = 16;
        while (size < 2 * rows_.size()) size *= 2;
        slots_.assign(size, kFree);
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            std::uint32_t& slot = slots_[slotOf(key(rows_[row]))];
            if (slot == kFree) slot = static_cast<std::uint32_t>(row);
        }
    }

    std::string text_;
    std::vector<Row> rows_;             // in rowid order, then the rows added
    std::vector<std::uint32_t> slots_;  // indexes into rows_, or kFree
};

enum class StoreState {
    Ready,        // opens with the key, passes the check and holds the "params" table
    NoParams,     // a sound database without the "params" table (a first creation that never committed)
    Unreadable,   // not a database, another key, truncated or damaged
    Unavailable,  // could not be opened or read at all (permissions, I/O): left alone
};

// A failed check: damaged content is unreadable; anything else (locks, I/O, memory) says nothing about it.
StoreState stateOfFailure(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? StoreState::Unreadable
                                                                 : StoreState::Unavailable;
}

StoreState inspectStore(const std::string& path) {
    Connection connection(path, SQLITE_OPEN_READWRITE);
    if (!connection) return StoreState::Unavailable;
    Statement check(connection.get(), "PRAGMA quick_check");
    if (!check) return stateOfFailure(sqlite3_errcode(connection.get()));
    const int rc = check.step();
    if (rc != SQLITE_ROW) return stateOfFailure(rc);
    if (check.textView(0) != "ok") return StoreState::Unreadable;
    Statement params(connection.get(), "SELECT 1 FROM sqlite_master WHERE type='table' AND name='params'");
    return params && params.step() == SQLITE_ROW ? StoreState::Ready : StoreState::NoParams;
}

// Moves an unreadable store (and a journal beside it) to the first free name "<file>.unreadable-N".
bool moveAside(const std::string& path) {
    const tk::FileUtils* files = tk::FileUtils::getInstance();
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".unreadable-" + std::to_string(n);
        if (!files->isFileExist(aside) && !files->isFileExist(aside + "-journal")) break;
    }
    if (!files->renameFile(path, aside)) {
        tk::error("the save store " + path + " cannot be read and could not be moved aside");
        return false;
    }
    if (files->isFileExist(path + "-journal")) files->renameFile(path + "-journal", aside + "-journal");
    tk::warn("the save store " + path + " could not be read; kept as " + aside +
             ", starting with a fresh store");
    return true;
}

std::string insertSql(const std::string& table) {
    return "INSERT INTO " + table + " (key,value) VALUES (?,?)";
}

// Stores one pair with a prepared insert; SQLITE_OK, or the result code of the failed step.
int insertPair(Statement& insert, std::string_view key, std::string_view value) {
    insert.bindView(1, key);
    insert.bindView(2, value);
    const int rc = insert.step();
    insert.reset();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Inserts every pair into the table with one reused statement; the first failing result code, else SQLITE_OK.
int insertPairs(sqlite3* db, const std::string& table, const std::vector<keyValue>& pairs) {
    Statement insert(db, insertSql(table));
    if (!insert) return sqlite3_errcode(db);
    for (const keyValue& pair : pairs) {
        if (const int rc = insertPair(insert, pair.key, pair.value); rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// Updates each "params" pair in place (every stored row of its key), inserting the keys that are not stored
// yet; rows that hold their value already are left alone. One scan finds the rows, so a save does not scan
// the table once per key. As insertPairs.
int writeParams(sqlite3* db, const std::vector<keyValue>& pairs) {
    std::unordered_map<std::string_view, std::size_t> pairOfKey;
    pairOfKey.reserve(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) pairOfKey.emplace(pairs[i].key, i);
    std::vector<bool> stored(pairs.size(), false);
    std::vector<std::pair<sqlite3_int64, std::size_t>> changed;  // rowid, pair
    Statement select(db, "SELECT rowid, key, value FROM params");
    if (!select) return sqlite3_errcode(db);
    int rc = SQLITE_ROW;
    while ((rc = select.step()) == SQLITE_ROW) {
        const auto pair = pairOfKey.find(select.textView(1));
        if (pair == pairOfKey.end()) continue;
        stored[pair->second] = true;
        if (select.textView(2) != pairs[pair->second].value)
            changed.emplace_back(select.integer(0), pair->second);
    }
    if (rc != SQLITE_DONE) return rc;

    Statement update(db, "UPDATE params SET value = ? WHERE rowid = ?");
    if (!update) return sqlite3_errcode(db);
    for (const auto& [rowid, pair] : changed) {
        update.bindView(1, pairs[pair].value);
        update.bind(2, rowid);
        rc = update.step();
        update.reset();
        if (rc != SQLITE_DONE) return rc;
    }
    if (std::all_of(stored.begin(), stored.end(), [](bool isStored) { return isStored; })) return SQLITE_OK;
    Statement insert(db, insertSql("params"));
    if (!insert) return sqlite3_errcode(db);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (stored[i]) continue;
        if (rc = insertPair(insert, pairs[i].key, pairs[i].value); rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// Whether the table "board" is there in the shape the store creates it; the result code of the look in rc.
bool boardHasStoredShape(sqlite3* db, int& rc) {
    Statement shape(db, "SELECT sql FROM sqlite_master WHERE type='table' AND name='board'");
    if (!shape) {
        rc = sqlite3_errcode(db);
        return false;
    }
    rc = shape.step();
    const bool stored = rc == SQLITE_ROW && shape.textView(0) == kBoardTable;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    return stored;
}

// Replaces the table "board" by the pairs; the caller holds the transaction, so a crash keeps the old board
// or the new one, never neither. A table of the stored shape is emptied (cheaper than a schema change), any
// other made anew.
int rewriteBoard(const Connection& connection, const std::vector<keyValue>& pairs) {
    int rc = SQLITE_OK;
    if (boardHasStoredShape(connection.get(), rc)) {
        rc = connection.exec("DELETE FROM board");
    } else if (rc == SQLITE_OK) {
        rc = connection.exec(kDropBoard);
        if (rc == SQLITE_OK) rc = connection.exec(kBoardTable);
    }
    return rc != SQLITE_OK ? rc : insertPairs(connection.get(), "board", pairs);
}

// Runs `write` in one immediate transaction on a new connection and commits it; on any failure rolls back
// and returns why (empty on success). A failed write leaves the store as the last commit left it.
template <class Write>
std::string writeTransaction(const std::string& path, Write write) {
    Connection connection(path, SQLITE_OPEN_READWRITE);
    if (!connection) return connection.error().empty() ? "it cannot be opened" : connection.error();
    Statement::lastStepError().clear();
    int rc = connection.exec("begin immediate;");
    if (rc == SQLITE_OK) rc = write(connection);
    if (rc == SQLITE_OK) rc = connection.exec("commit;");
    if (rc == SQLITE_OK) return {};
    const std::string error =
        Statement::lastStepError().empty() ? sqlite3_errmsg(connection.get()) : Statement::lastStepError();
    if (!sqlite3_get_autocommit(connection.get())) connection.exec("rollback;");
    return error.empty() ? sqlite3_errstr(rc) : error;
}

// Writes the whole state (the "params" pairs and the board) in one transaction: values and board change
// together or not at all. Empty, or why it failed.
std::string writeState(const std::string& path, const std::vector<keyValue>& params,
                       const std::vector<keyValue>& boardPairs) {
    return writeTransaction(path, [&](const Connection& connection) {
        const int rc = writeParams(connection.get(), params);
        return rc != SQLITE_OK ? rc : rewriteBoard(connection, boardPairs);
    });
}

// A store file exists at path, even as a directory or a link that leads nowhere.
bool storeFileExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Points `slot` at a value for a scope, and at nothing after it.
template <class T>
class ScopedPointer {
  public:
    ScopedPointer(T*& slot, T& value) : slot_(slot) { slot_ = &value; }
    ~ScopedPointer() { slot_ = nullptr; }
    ScopedPointer(const ScopedPointer&) = delete;
    ScopedPointer& operator=(const ScopedPointer&) = delete;

  private:
    T*& slot_;
};

}  // namespace

// The reads of one load over its connection: each table read once, on its first lookup; the keys a table
// lacks are stored with their defaults through one prepared insert per table.
class DataManager::StoreReader {
  public:
    explicit StoreReader(sqlite3* db) : db_(db) {}
    StoreReader(const StoreReader&) = delete;
    StoreReader& operator=(const StoreReader&) = delete;

    // The rows of the table; nullptr when it could not be read (error then says why).
    const TableRows* rows(std::string_view name, std::string& error) {
        Table& table = find(name);
        if (!table.read) {
            table.read = true;
            table.failed = !table.rows.read(db_, table.name, table.error);
        }
        error = table.error;
        return table.failed ? nullptr : &table.rows;
    }
    // Stores a pair the table lacks; a store that cannot take it reads the value for this load only.
    void storeDefault(std::string_view name, std::string_view key, std::string_view value) {
        Table& table = find(name);
        if (!table.insert) table.insert.emplace(db_, insertSql(table.name));
        if (*table.insert) insertPair(*table.insert, key, value);
        table.rows.add(key, value);
    }

  private:
    struct Table {
        explicit Table(std::string_view tableName) : name(tableName) {}
        std::string name;
        bool read = false;
        bool failed = false;
        std::string error;
        TableRows rows;
        std::optional<Statement> insert;
    };

    Table& find(std::string_view name) {
        for (Table& table : tables_) {
            if (table.name == name) return table;
        }
        return tables_.emplace_back(name);
    }

    sqlite3* db_;
    std::deque<Table> tables_;  // statements cannot move
};

// One value of the table "params": its key, its default, and the field that holds it.
struct DataManager::ParamField {
    const char* key;
    const char* defaultValue;  // nullptr: the device's language
    std::variant<int DataManager::*, bool DataManager::*, cpp_int DataManager::*> field;
};

// In the order a save writes them; "_languageType" is read last.
const std::vector<DataManager::ParamField>& DataManager::paramFields() {
    static const std::vector<ParamField> fields = {
        {"_languageType", nullptr, &DataManager::languageType},
        {"_startNum", "0", &DataManager::startNum},
        {"_popupVersion", "0", &DataManager::popupVersion},
        {"_popupImageVersion", "0", &DataManager::popupImageVersion},
        {"_tutorialState", "0", &DataManager::tutorialState},
        {"_grid", "5", ownField(&DataManager::grid)},
        {"_maxKillLv", "0", ownField(&DataManager::maxKillLv)},
        {"_displayResult", "0", &DataManager::displayedResult},
        {"_movieDiamondWaitTime", "0", &DataManager::movieDiamondWaitTime},
        {"_highScoreFlg", "0", &DataManager::highScoreFlg},
        {"_continueNum", "0", ownField(&DataManager::continueNum)},
        {"_moveNum", "0", ownField(&DataManager::moveNum)},
        {"_maxMoveNum", "0", &DataManager::maxMoveNum},
        {"_useSkillNum", "0", ownField(&DataManager::useSkillNum)},
        {"_totalUseSkillNum", "0", &DataManager::totalUseSkillNum},
        {"_maxKillHp", "0", &DataManager::maxKillHp},
        {"_maxAtk", "0", &DataManager::maxAtk},
        {"_playNum", "0", &DataManager::playNum},
        {"_moviePlayNum", "0", &DataManager::moviePlayNum},
        {"_score", "0", ownField(&DataManager::score)},
        {"_totalScore", "0", &DataManager::totalScore},
        {"_highScore", "0", &DataManager::highScore},
        {"_skill5Num", "0", ownField(&DataManager::skill5Num)},
        {"_skill6Num", "0", ownField(&DataManager::skill6Num)},
        {"_skill8Num", "0", ownField(&DataManager::skill8Num)},
        {"_diamond", "0", &DataManager::diamond},
        {"_exp", "0", &DataManager::exp},
        {"_currentMaxBlueLv", "1", ownField(&DataManager::currentMaxBlueLv)},
        {"_currentMaxRedLv", "1", ownField(&DataManager::currentMaxRedLv)},
        {"_currentMaxYellowLv", "1", ownField(&DataManager::currentMaxYellowLv)},
        {"_reviewFlg", "0", &DataManager::reviewFlg},
        {"_skillGauge", "0", ownField(&DataManager::skillGauge)},
        {"_loginBonusDate", "0", &DataManager::loginBonusDate},
        {"_missionProgress", "0", &DataManager::missionProgress},
        {"_missionReceived", "0", &DataManager::missionReceived},
    };
    return fields;
}

std::string DataManager::getDbPath() const {
    return tk::FileUtils::getInstance()->getWritablePath() + storeFile;
}

bool DataManager::isReadableStore(const std::string& path) { return inspectStore(path) == StoreState::Ready; }

std::optional<StoreSummary> DataManager::readStoreSummary(const std::string& path) {
    if (!isReadableStore(path)) return std::nullopt;
    Connection connection(path, SQLITE_OPEN_READONLY);
    if (!connection) return std::nullopt;
    StoreReader reader(connection.get());
    std::string error;
    const TableRows* params = reader.rows("params", error);
    if (params == nullptr) return std::nullopt;
    auto value = [params](std::string_view key) { return std::string(params->find(key).value_or("")); };
    StoreSummary summary;
    summary.highScore = toBig(value("_highScore"));
    summary.diamond = toInt(value("_diamond"));
    for (int unit = 0; unit < UNIT_COUNT; ++unit) {
        // The first unit is owned even before a first save wrote its level.
        if (unit == 0 || toInt(value(IndexedKey("_unitLvs_", unit))) > 0) ++summary.unitsOwned;
    }
    return summary;
}

void DataManager::makeEncryptDatabase() {
    if (!recoverCutOffCloudLoad()) return;
    const std::string path = getDbPath();
    if (tk::FileUtils::getInstance()->isFileExist(path)) {
        switch (inspectStore(path)) {
            case StoreState::Ready:
            case StoreState::Unavailable:
                return;
            case StoreState::NoParams:
                break;  // nothing is lost by creating the table in place
            case StoreState::Unreadable:
                if (!moveAside(path)) return;
                break;
        }
    }
    Connection connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (connection) connection.exec(creationScript(kParamsTable));
}

void DataManager::initBoardDB() {
    Connection connection(getDbPath(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!connection) return;
    std::string error;
    if (connection.exec(kDropBoard, &error) != SQLITE_OK)
        tk::warn("the saved board could not be dropped: " + error);
    connection.exec(creationScript(kBoardTable));
}

std::string DataManager::getSqliteValue(std::string_view key, std::string_view defaultValue,
                                        std::string_view table) {
    // One failed read fails the load; no more waiting on a busy store.
    if (storeUnread || storeReader == nullptr) return {};
    std::string error;
    const TableRows* rows = storeReader->rows(table, error);
    if (rows == nullptr) {
        noteReadFailure(error);
        return {};
    }
    if (const auto value = rows->find(key)) return std::string(*value);
    storeReader->storeDefault(table, key, defaultValue);
    return std::string(defaultValue);
}

std::string DataManager::storeAccessProblem(const std::string& path) {
    if (!storeFileExists(path)) return {};
    struct stat info {};
    Connection connection(path, SQLITE_OPEN_READONLY);
    std::string error = connection.error();
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "it is a folder";
    } else if (connection) {
        Statement probe(connection.get(), "SELECT count(*) FROM sqlite_master");
        const int rc = probe ? probe.step() : sqlite3_errcode(connection.get());
        const int primary = rc & 0xff;
        // Damaged content is not an access problem: the store is then kept aside and a fresh one started.
        if (rc == SQLITE_ROW || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return {};
        error = sqlite3_errmsg(connection.get());
    }
    return "the save store " + path + " exists but cannot be read (" + error +
           "); it holds your progress, so the game does not start over it. Make it readable and writable for "
           "you (or move it away to begin a new game), then start the game again.";
}

void DataManager::noteReadFailure(const std::string& error) {
    if (!storeUnread)
        tk::error("the save store " + storeBeingRead + " could not be read (" + error +
                  "); it is left as it is");
    storeUnread = true;
}

void DataManager::noteSaveResult(const std::string& error) {
    if (error.empty()) {
        if (saveFailures > 0) tk::warn("the game is saved again");
        saveFailures = 0;
        return;
    }
    if (++saveFailures == 1) {
        tk::error("the game could not be saved to " + getDbPath() + " (" + error +
                  "); the last save is kept and the next save tries again");
    }
    if (saveFailures == kSaveFailuresBeforeAlert)
        NativeCodeLauncher::showAlertView(TranslateManager::getInstance()->getString("game_save_failed"));
}

void DataManager::load() { readStore(getDbPath(), false); }

void DataManager::readStore(const std::string& path, bool readOnly) {
    storeUnread = false;
    storeBeingRead = path;
    Connection connection(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    if (!connection) {
        // No store yet (a data folder that cannot take one) is a fresh game; a store that is there is not,
        // nor one that a cut-off cloud load left and the start could not put back: nothing is saved over it.
        const bool leftByCloudLoad =
            !readOnly && (storeFileExists(getCloudBackupPath()) || storeFileExists(getCloudNewStorePath()));
        if (storeFileExists(path) || leftByCloudLoad) noteReadFailure(connection.error());
        return;
    }
    // One transaction: the defaults a first load inserts are written together. Taking the write lock first
    // keeps a saving connection from ending the read half-way; a read-only store reads without it.
    if (const int rc = connection.exec("begin immediate;"); rc == SQLITE_BUSY) {
        noteReadFailure(sqlite3_errmsg(connection.get()));
        return;
    } else if (rc != SQLITE_OK) {
        connection.exec("begin;");
    }
    StoreReader reader(connection.get());  // after the connection: finalised before it closes
    const ScopedPointer<StoreReader> reading(storeReader, reader);

    const std::vector<ParamField>& fields = paramFields();
    auto readField = [this](const ParamField& param, std::string_view defaultValue) {
        const std::string text = getSqliteValue(param.key, defaultValue, "params");
        std::visit([&](auto member) { fromText(text, this->*member); }, param.field);
    };
    for (std::size_t i = 1; i < fields.size(); ++i) readField(fields[i], fields[i].defaultValue);
    readField(fields[0], toText(static_cast<int>(tk::Device::getCurrentLanguage())));
    if (grid < 3 || grid > 5) grid = 5;  // a damaged value would size the board wrongly
    // Damaged values that the rules would carry past their number types.
    maxKillLv = std::clamp(maxKillLv, 0, MAX_CARD_LV);
    moveNum = std::clamp(moveNum, 0, MAX_MOVE_NUM);
    maxMoveNum = std::clamp(maxMoveNum, 0, MAX_MOVE_NUM);

    unitLvs.clear();
    unitImageTypes.clear();
    unitSlots.clear();
    for (int unit = 0; unit < UNIT_COUNT; ++unit) {
        const int lv = toInt(getSqliteValue(IndexedKey("_unitLvs_", unit), "0", "params"));
        unitLvs.push_back(std::clamp(lv, 0, kMaxUnitLv));
        const int imageType = toInt(getSqliteValue(IndexedKey("_unitImageTypes_", unit), "0", "params"));
        unitImageTypes.push_back(imageType >= 0 && imageType <= 2 ? imageType : 0);
    }
    refreshAttackBonus();
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const int unit = toInt(getSqliteValue(IndexedKey("_unitSlots_", slot), "-1", "params"));
        unitSlots.push_back(isUnit(unit) ? unit : -1);
    }
    // The first unit is always owned, and an empty line-up gets it.
    if (unitLvs[0] == 0) unitLvs[0] = 1;
    if (std::none_of(unitSlots.begin(), unitSlots.end(), [](int unit) { return unit >= 0; }))
        unitSlots[0] = 0;

    loadBoardData();
    resumeGameRecord(getSqliteValue("_gameRecord", "", "params"));
    connection.exec("commit;");
}

void DataManager::loadBoardData() {
    board.clear();
    killHistory.clear();
    const int cellCount = grid * grid;
    for (int i = 0; i < cellCount; ++i) {
        const int lv = toInt(getSqliteValue(IndexedKey("_boardData_lv_", i), "0", "board"));
        if (lv < 1) break;
        const int type = toInt(getSqliteValue(IndexedKey("_boardData_type_", i), "0", "board"));
        const int gridNo = toInt(getSqliteValue(IndexedKey("_boardData_gridNo_", i), "0", "board"));
        board.push_back({static_cast<CardType>(type), lv, gridNo});
    }
    if (board.empty()) return;
    for (int i = 0; i < KILL_HISTORY_SIZE; ++i) {
        const int lv = toInt(getSqliteValue(IndexedKey("_killHistory_", i), "0", "board"));
        if (lv < 1) break;
        killHistory.push_back(std::min(lv, MAX_CARD_LV));
    }
    resumeSavedBoard();
}

void DataManager::resumeSavedBoard() {
    const int cellCount = grid * grid;
    std::vector<bool> occupied(static_cast<std::size_t>(cellCount), false);
    for (const CardStruct& card : board) {
        const int type = static_cast<int>(card.type);
        const int maxLv = card.type == CardType::Yellow ? kMaxSkillCardLv : MAX_CARD_LV;
        const bool sound = type >= 0 && type <= 2 && card.lv <= maxLv && card.gridNo >= 0 &&
                           card.gridNo < cellCount && !occupied[static_cast<std::size_t>(card.gridNo)];
        if (!sound) {
            tk::warn("the saved board is damaged; a new board will be dealt");
            board.clear();
            killHistory.clear();
            return;
        }
        occupied[static_cast<std::size_t>(card.gridNo)] = true;
    }
    // A board saved in the middle of a turn lacks the card of the cell being filled: deal it as a turn would.
    for (int cell = 0; cell < cellCount; ++cell) {
        if (!occupied[static_cast<std::size_t>(cell)]) dealNewCard(cell);
    }
}

std::vector<keyValue> DataManager::getSaveData() const {
    std::vector<keyValue> pairs;
    for (const ParamField& param : paramFields()) {
        pairs.push_back(
            {param.key, std::visit([this](auto member) { return toText(this->*member); }, param.field)});
    }
    for (int unit = 0; unit < UNIT_COUNT; ++unit) {
        pairs.push_back({indexedKey("_unitLvs_", unit), toText(getUnitLv(unit))});
        pairs.push_back({indexedKey("_unitImageTypes_", unit), toText(getUnitImageType(unit))});
    }
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        pairs.push_back({indexedKey("_unitSlots_", slot), toText(getUnitSlot(slot))});
    }
    pairs.push_back({"_gameRecord", recording ? gameRecord.write() : ""});
    return pairs;
}

std::vector<keyValue> DataManager::getSaveBoardData() const {
    std::vector<keyValue> pairs;
    for (std::size_t i = 0; i < board.size(); ++i) {
        const int position = static_cast<int>(i);
        pairs.push_back({indexedKey("_boardData_type_", position), toText(static_cast<int>(board[i].type))});
        pairs.push_back({indexedKey("_boardData_lv_", position), toText(board[i].lv)});
        pairs.push_back({indexedKey("_boardData_gridNo_", position), toText(board[i].gridNo)});
    }
    for (int i = 0; i < KILL_HISTORY_SIZE; ++i) {
        const bool known = i < static_cast<int>(killHistory.size());
        pairs.push_back({indexedKey("_killHistory_", i), toText(known ? killHistory[i] : 0)});
    }
    return pairs;
}

void DataManager::save() {
    if (!getTutorialEndFlg() || isReplaying()) return;
    if (storeUnread) {
        noteSaveResult("the store could not be read at start, so it is not written over");
        return;
    }
    noteSaveResult(writeState(getDbPath(), getSaveData(), getSaveBoardData()));
}

std::string DataManager::makeStore(const std::string& path) const {
    {
        Connection connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!connection) return connection.error();
        std::string error;
        if (connection.exec(creationScript(kParamsTable), &error) != SQLITE_OK ||
            connection.exec(creationScript(kBoardTable), &error) != SQLITE_OK)
            return error;
    }
    return writeState(path, getSaveData(), getSaveBoardData());
}

bool DataManager::recoverCutOffCloudLoad() {
    tk::FileUtils* files = tk::FileUtils::getInstance();
    const std::string path = getDbPath();
    const std::string fresh = getCloudNewStorePath();
    const std::string backup = getCloudBackupPath();
    bool recovered = true;
    if (!storeFileExists(path)) {
        if (storeFileExists(fresh) && isReadableStore(fresh) && files->renameFile(fresh, path)) {
            tk::warn(
                "a cloud load was cut off before it ended; the loaded game is put in place (the game "
                "before it is kept as " +
                backup + ")");
        } else if (storeFileExists(backup) && files->renameFile(backup, path)) {
            tk::warn("a cloud load was cut off before it ended; the game from before it is put back");
        } else if (storeFileExists(fresh) || storeFileExists(backup)) {
            tk::error("a cloud load was cut off and neither " + fresh + " nor " + backup +
                      " could be put back as " + path + "; the game does not start over them");
            recovered = false;
        }
    }
    // What is left beside the store is a load that never reached its renames.
    for (const std::string& left : {fresh, getCloudPayloadPath()}) {
        if (!recovered) break;
        files->removeFile(left);
        files->removeFile(left + "-journal");
    }
    return recovered;
}

void DataManager::saveBoardData() {
    if (storeUnread) return;
    const std::vector<keyValue> pairs = getSaveBoardData();
    noteSaveResult(writeTransaction(
        getDbPath(), [&](const Connection& connection) { return rewriteBoard(connection, pairs); }));
}
