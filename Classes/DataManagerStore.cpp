// The save store: the encrypted "data.sqlite" with its tables "params" and "board" of text pairs. Keyed
// connections, one per operation; bound statements; every save in one transaction that is rolled back on
// any failed write, so the last good store stays; a file that cannot be read as the store is moved aside
// (kept for recovery) and a fresh store takes its place; a store that cannot be read at all is never written.
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <variant>

#include "DataManager.h"
#include "NativeCodeLauncher.h"
#include "TranslateManager.h"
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

// A prepared statement, finalised on destruction. Text is bound by copy.
class Statement {
  public:
    Statement(sqlite3* db, const std::string& sql) {
        if (db == nullptr || sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(stmt_); }
    void reset() { sqlite3_reset(stmt_); }
    std::string columnText(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text != nullptr
                   ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                   : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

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
    const cpp_int magnitude(text.substr(first));
    return start == 1 ? cpp_int(-magnitude) : magnitude;
}

std::string toText(int value) { return std::to_string(value); }
std::string toText(bool value) { return value ? "1" : "0"; }
std::string toText(const cpp_int& value) { return value.str(); }
void fromText(const std::string& text, int& value) { value = toInt(text); }
void fromText(const std::string& text, bool& value) { value = toInt(text) != 0; }
void fromText(const std::string& text, cpp_int& value) { value = toBig(text); }

std::string indexedKey(const char* prefix, int index) { return prefix + std::to_string(index); }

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
    if (check.columnText(0) != "ok") return StoreState::Unreadable;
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

// Inserts every pair into the table with one reused statement; the first failing result code, else SQLITE_OK.
int insertPairs(sqlite3* db, const std::string& table, const std::vector<keyValue>& pairs) {
    Statement insert(db, "INSERT INTO " + table + " (key,value) VALUES (?,?)");
    if (!insert) return sqlite3_errcode(db);
    for (const keyValue& pair : pairs) {
        insert.bind(1, pair.key);
        insert.bind(2, pair.value);
        if (const int rc = insert.step(); rc != SQLITE_DONE) return rc;
        insert.reset();
    }
    return SQLITE_OK;
}

// Updates each "params" pair in place, inserting the keys that are not stored yet; as insertPairs.
int writeParams(sqlite3* db, const std::vector<keyValue>& pairs) {
    Statement update(db, "UPDATE params set value = ? where key = ?");
    if (!update) return sqlite3_errcode(db);
    for (const keyValue& pair : pairs) {
        update.bind(1, pair.value);
        update.bind(2, pair.key);
        if (const int rc = update.step(); rc != SQLITE_DONE) return rc;
        if (sqlite3_changes(db) == 0) {
            if (const int rc = insertPairs(db, "params", {pair}); rc != SQLITE_OK) return rc;
        }
        update.reset();
    }
    return SQLITE_OK;
}

// Replaces the table "board" by the pairs; the caller holds the transaction, so a crash keeps the old board
// or the new one, never neither.
int rewriteBoard(const Connection& connection, const std::vector<keyValue>& pairs) {
    if (const int rc = connection.exec(kDropBoard); rc != SQLITE_OK) return rc;
    if (const int rc = connection.exec(kBoardTable); rc != SQLITE_OK) return rc;
    return insertPairs(connection.get(), "board", pairs);
}

// Runs `write` in one immediate transaction on a new connection and commits it; on any failure rolls back
// and returns why (empty on success). A failed write leaves the store as the last commit left it.
template <class Write>
std::string writeTransaction(const std::string& path, Write write) {
    Connection connection(path, SQLITE_OPEN_READWRITE);
    if (!connection) return connection.error().empty() ? "it cannot be opened" : connection.error();
    int rc = connection.exec("begin immediate;");
    if (rc == SQLITE_OK) rc = write(connection);
    if (rc == SQLITE_OK) rc = connection.exec("commit;");
    if (rc == SQLITE_OK) return {};
    const std::string error = sqlite3_errmsg(connection.get());
    if (!sqlite3_get_autocommit(connection.get())) connection.exec("rollback;");
    return error.empty() ? sqlite3_errstr(rc) : error;
}

// A store file exists at path, even as a directory or a link that leads nowhere.
bool storeFileExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

}  // namespace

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
        {"_grid", "5", &DataManager::grid},
        {"_maxKillLv", "0", &DataManager::maxKillLv},
        {"_displayResult", "0", &DataManager::displayedResult},
        {"_movieDiamondWaitTime", "0", &DataManager::movieDiamondWaitTime},
        {"_highScoreFlg", "0", &DataManager::highScoreFlg},
        {"_continueNum", "0", &DataManager::continueNum},
        {"_moveNum", "0", &DataManager::moveNum},
        {"_maxMoveNum", "0", &DataManager::maxMoveNum},
        {"_useSkillNum", "0", &DataManager::useSkillNum},
        {"_totalUseSkillNum", "0", &DataManager::totalUseSkillNum},
        {"_maxKillHp", "0", &DataManager::maxKillHp},
        {"_maxAtk", "0", &DataManager::maxAtk},
        {"_playNum", "0", &DataManager::playNum},
        {"_moviePlayNum", "0", &DataManager::moviePlayNum},
        {"_score", "0", &DataManager::score},
        {"_totalScore", "0", &DataManager::totalScore},
        {"_highScore", "0", &DataManager::highScore},
        {"_skill5Num", "0", &DataManager::skill5Num},
        {"_skill6Num", "0", &DataManager::skill6Num},
        {"_skill8Num", "0", &DataManager::skill8Num},
        {"_diamond", "0", &DataManager::diamond},
        {"_exp", "0", &DataManager::exp},
        {"_currentMaxBlueLv", "1", &DataManager::currentMaxBlueLv},
        {"_currentMaxRedLv", "1", &DataManager::currentMaxRedLv},
        {"_currentMaxYellowLv", "1", &DataManager::currentMaxYellowLv},
        {"_reviewFlg", "0", &DataManager::reviewFlg},
        {"_skillGauge", "0", &DataManager::skillGauge},
        {"_loginBonusDate", "0", &DataManager::loginBonusDate},
        {"_missionProgress", "0", &DataManager::missionProgress},
        {"_missionReceived", "0", &DataManager::missionReceived},
    };
    return fields;
}

std::string DataManager::getDbPath() const {
    return tk::FileUtils::getInstance()->getWritablePath() + "data.sqlite";
}

bool DataManager::isReadableStore(const std::string& path) { return inspectStore(path) == StoreState::Ready; }

std::optional<StoreSummary> DataManager::readStoreSummary(const std::string& path) {
    if (!isReadableStore(path)) return std::nullopt;
    Connection connection(path, SQLITE_OPEN_READONLY);
    Statement select(connection.get(), "SELECT value FROM params WHERE key=?");
    if (!select) return std::nullopt;
    auto value = [&select](const std::string& key) {
        select.reset();
        select.bind(1, key);
        return select.step() == SQLITE_ROW ? select.columnText(0) : std::string();
    };
    StoreSummary summary;
    summary.highScore = toBig(value("_highScore"));
    summary.diamond = toInt(value("_diamond"));
    for (int unit = 0; unit < UNIT_COUNT; ++unit) {
        // The first unit is owned even before a first save wrote its level.
        if (unit == 0 || toInt(value(indexedKey("_unitLvs_", unit))) > 0) ++summary.unitsOwned;
    }
    return summary;
}

void DataManager::makeEncryptDatabase() {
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

std::string DataManager::getSqliteValue(const std::string& key, const std::string& defaultValue,
                                        const std::string& table) {
    if (storeUnread) return {};  // one failed read fails the load; no more waiting on a busy store
    auto rows = loadedTables.find(table);
    if (rows == loadedTables.end()) rows = loadedTables.emplace(table, readTable(table)).first;
    if (storeUnread) return {};
    if (auto row = rows->second.find(key); row != rows->second.end()) return row->second;
    insertPairs(db, table, {{key, defaultValue}});  // a store that cannot take it still reads the default
    rows->second.emplace(key, defaultValue);
    return defaultValue;
}

std::unordered_map<std::string, std::string> DataManager::readTable(const std::string& table) {
    std::unordered_map<std::string, std::string> rows;
    Statement select(db, "SELECT key, value FROM " + table + " ORDER BY rowid");
    if (!select) {
        // A table that is not there holds no values; any other failure is a read that did not happen.
        if (sqlite3_errcode(db) != SQLITE_ERROR) noteReadFailure(sqlite3_errmsg(db));
        return rows;
    }
    int rc = SQLITE_ROW;
    while ((rc = select.step()) == SQLITE_ROW) rows.emplace(select.columnText(0), select.columnText(1));
    if (rc != SQLITE_DONE) noteReadFailure(sqlite3_errmsg(db));
    return rows;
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
        tk::error("the save store " + getDbPath() + " could not be read (" + error +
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

void DataManager::load() {
    storeUnread = false;
    loadedTables.clear();
    const std::string path = getDbPath();
    Connection connection(path, SQLITE_OPEN_READWRITE);
    if (!connection) {
        // No store yet (a data folder that cannot take one) is a fresh game; a store that is there is not.
        if (storeFileExists(path)) noteReadFailure(connection.error());
        return;
    }
    db = connection.get();
    // One transaction: the defaults a first load inserts are written together. Taking the write lock first
    // keeps a saving connection from ending the read half-way; a read-only store reads without it.
    if (const int rc = connection.exec("begin immediate;"); rc == SQLITE_BUSY) {
        noteReadFailure(sqlite3_errmsg(db));
        db = nullptr;
        return;
    } else if (rc != SQLITE_OK) {
        connection.exec("begin;");
    }

    const std::vector<ParamField>& fields = paramFields();
    auto readField = [this](const ParamField& param, const std::string& defaultValue) {
        const std::string text = getSqliteValue(param.key, defaultValue, "params");
        std::visit([&](auto member) { fromText(text, this->*member); }, param.field);
    };
    for (std::size_t i = 1; i < fields.size(); ++i) readField(fields[i], fields[i].defaultValue);
    readField(fields[0], std::to_string(static_cast<int>(tk::Device::getCurrentLanguage())));
    if (grid < 3 || grid > 5) grid = 5;  // a damaged value would size the board wrongly
    // Damaged values that the rules would carry past their number types.
    maxKillLv = std::clamp(maxKillLv, 0, MAX_CARD_LV);
    moveNum = std::clamp(moveNum, 0, MAX_MOVE_NUM);
    maxMoveNum = std::clamp(maxMoveNum, 0, MAX_MOVE_NUM);

    unitLvs.clear();
    unitImageTypes.clear();
    unitSlots.clear();
    for (int unit = 0; unit < UNIT_COUNT; ++unit) {
        const int lv = toInt(getSqliteValue(indexedKey("_unitLvs_", unit), "0", "params"));
        unitLvs.push_back(std::clamp(lv, 0, kMaxUnitLv));
        const int imageType = toInt(getSqliteValue(indexedKey("_unitImageTypes_", unit), "0", "params"));
        unitImageTypes.push_back(imageType >= 0 && imageType <= 2 ? imageType : 0);
    }
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const int unit = toInt(getSqliteValue(indexedKey("_unitSlots_", slot), "-1", "params"));
        unitSlots.push_back(isUnit(unit) ? unit : -1);
    }
    // The first unit is always owned, and an empty line-up gets it.
    if (unitLvs[0] == 0) unitLvs[0] = 1;
    if (std::none_of(unitSlots.begin(), unitSlots.end(), [](int unit) { return unit >= 0; }))
        unitSlots[0] = 0;

    loadBoardData();
    connection.exec("commit;");
    db = nullptr;
    loadedTables.clear();
}

void DataManager::loadBoardData() {
    board.clear();
    killHistory.clear();
    const int cellCount = grid * grid;
    for (int i = 0; i < cellCount; ++i) {
        const int lv = toInt(getSqliteValue(indexedKey("_boardData_lv_", i), "0", "board"));
        if (lv < 1) break;
        const int type = toInt(getSqliteValue(indexedKey("_boardData_type_", i), "0", "board"));
        const int gridNo = toInt(getSqliteValue(indexedKey("_boardData_gridNo_", i), "0", "board"));
        board.push_back({static_cast<CardType>(type), lv, gridNo});
    }
    if (board.empty()) return;
    for (int i = 0; i < KILL_HISTORY_SIZE; ++i) {
        const int lv = toInt(getSqliteValue(indexedKey("_killHistory_", i), "0", "board"));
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
    if (!getTutorialEndFlg()) return;
    if (storeUnread) {
        noteSaveResult("the store could not be read at start, so it is not written over");
        return;
    }
    const std::vector<keyValue> params = getSaveData();
    const std::vector<keyValue> boardPairs = getSaveBoardData();
    // The whole state in one transaction: values and board change together or not at all.
    noteSaveResult(writeTransaction(getDbPath(), [&](const Connection& connection) {
        const int rc = writeParams(connection.get(), params);
        return rc != SQLITE_OK ? rc : rewriteBoard(connection, boardPairs);
    }));
}

void DataManager::saveBoardData() {
    if (storeUnread) return;
    const std::vector<keyValue> pairs = getSaveBoardData();
    noteSaveResult(writeTransaction(
        getDbPath(), [&](const Connection& connection) { return rewriteBoard(connection, pairs); }));
}
