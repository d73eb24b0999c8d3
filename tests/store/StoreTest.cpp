// The save store: fresh-install defaults, the exact key lists and table shapes, round trips, the in-memory
// corrections, the tutorial rule, encryption, damaged values and boards, and boards saved in mid-turn.
#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "StoreFixture.h"
#include "support/ScopedLocale.h"
#include "support/StoreProbe.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Compares the manager's state with the stored rows, key by key. The default lists give the
// complete key set in save order, and small helpers turn rows and boards into values that can be
// compared. A typical test changes the state through dm or plants values with SQL, restarts so
// that the file is read again, and checks the getters. Tests that expect save() to write first set
// the tutorial state to 23, directly or through playSomeGame().
Pairs asPairs(const std::vector<keyValue>& values) {
    Pairs pairs;
    for (const keyValue& value : values) pairs.emplace_back(value.key, value.value);
    return pairs;
}

// The single "params" keys with their defaults, in the order a save writes them.
const Pairs kSingleDefaults = {
    {"_languageType", "9"},  // the test runs with a Japanese locale
    {"_startNum", "0"},
    {"_popupVersion", "0"},
    {"_popupImageVersion", "0"},
    {"_tutorialState", "0"},
    {"_grid", "5"},
    {"_maxKillLv", "0"},
    {"_displayResult", "0"},
    {"_movieDiamondWaitTime", "0"},
    {"_highScoreFlg", "0"},
    {"_continueNum", "0"},
    {"_moveNum", "0"},
    {"_maxMoveNum", "0"},
    {"_useSkillNum", "0"},
    {"_totalUseSkillNum", "0"},
    {"_maxKillHp", "0"},
    {"_maxAtk", "0"},
    {"_playNum", "0"},
    {"_moviePlayNum", "0"},
    {"_score", "0"},
    {"_totalScore", "0"},
    {"_highScore", "0"},
    {"_skill5Num", "0"},
    {"_skill6Num", "0"},
    {"_skill8Num", "0"},
    {"_diamond", "0"},
    {"_exp", "0"},
    {"_currentMaxBlueLv", "1"},
    {"_currentMaxRedLv", "1"},
    {"_currentMaxYellowLv", "1"},
    {"_reviewFlg", "0"},
    {"_skillGauge", "0"},
    {"_loginBonusDate", "0"},
    {"_missionProgress", "0"},
    {"_missionReceived", "0"},
};

// The units and slots, then the record of the game in progress (none).
Pairs unitAndSlotDefaults() {
    Pairs pairs;
    // Level and image type alternate unit by unit (_unitLvs_0, _unitImageTypes_0, _unitLvs_1,
    // ...). The tests compare positions, so splitting this into two loops would fail them.
    for (int unit = 0; unit < DataManager::UNIT_COUNT; ++unit) {
        pairs.emplace_back("_unitLvs_" + std::to_string(unit), "0");
        pairs.emplace_back("_unitImageTypes_" + std::to_string(unit), "0");
    }
    for (int slot = 0; slot < DataManager::SLOT_COUNT; ++slot)
        pairs.emplace_back("_unitSlots_" + std::to_string(slot), "-1");
    pairs.emplace_back("_gameRecord", "");
    return pairs;
}

// Returns the first match, so a key stored twice reads as its first row. "(missing)" keeps an
// absent key apart from one stored with an empty value, as _gameRecord is.
std::string valueOf(const std::vector<keyValue>& rows, const std::string& key) {
    for (const keyValue& row : rows) {
        if (row.key == key) return row.value;
    }
    return "(missing)";
}

// The set folds cards that share a cell, so a size below the board's reveals a duplicate.
std::set<int> cellsOf(const std::vector<CardStruct>& board) {
    std::set<int> cells;
    for (const CardStruct& card : board) cells.insert(card.gridNo);
    return cells;
}

// Order counts here. Passing both end iterators makes boards of different length unequal instead
// of reading past the shorter one.
bool sameBoard(const std::vector<CardStruct>& a, const std::vector<CardStruct>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CardStruct& x, const CardStruct& y) {
        return x.type == y.type && x.lv == y.lv && x.gridNo == y.gridNo;
    });
}

}  // namespace

TEST_F(StoreTest, FreshInstallStoresEveryParamsKeyWithItsDefault) {
    DataManager::destroyInstance();
    // The defaults must be written anew while the Japanese locale below holds, as the expected
    // language 9 depends on it; a store left from an earlier start would already have its language
    // row.
    std::filesystem::remove(dbPath());
    {
        ScopedLocale japanese("ja_JP.UTF-8");
        restart();
    }
    // Read order: "_languageType" comes last among the single keys.
    Pairs expected(kSingleDefaults.begin() + 1, kSingleDefaults.end());
    expected.push_back(kSingleDefaults.front());
    const Pairs units = unitAndSlotDefaults();
    expected.insert(expected.end(), units.begin(), units.end());
    EXPECT_EQ(asPairs(rows("params")), expected);

    EXPECT_EQ(scalar("SELECT sql FROM sqlite_master WHERE name='params'"),
              "CREATE TABLE params (key  \t\tTEXT    \tNOT NULL,value\tTEXT NOT NULL)");
    // A start alone creates no board table; it appears with the first save.
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE name='board'"), "0");
    EXPECT_TRUE(dm->getBoard().empty());
    EXPECT_TRUE(dm->getKillHistory().empty());
    EXPECT_EQ(dm->getLanguageType(), 9);
    EXPECT_EQ(dm->getGrid(), 5);
}

TEST_F(StoreTest, FirstUnitAndEmptyLineUpAreCorrectedInMemoryUntilTheNextSave) {
    restart();
    const std::vector<keyValue> stored = rows("params");
    ASSERT_EQ(valueOf(stored, "_unitLvs_0"), "0");
    ASSERT_EQ(valueOf(stored, "_unitSlots_0"), "-1");
    // The start raises unit 0 from level 0 to 1 and puts it into slot 0 without writing, so the
    // rows read above still hold "0" and "-1".
    EXPECT_EQ(dm->getUnitLv(0), 1);
    EXPECT_EQ(dm->getUnitSlot(0), 0);
    EXPECT_EQ(dm->getUnitSlot(1), -1);
    EXPECT_EQ(dm->getUnitSlot(2), -1);

    dm->setTutorialState(23);
    dm->save();
    const std::vector<keyValue> saved = rows("params");
    EXPECT_EQ(valueOf(saved, "_unitLvs_0"), "1");
    EXPECT_EQ(valueOf(saved, "_unitSlots_0"), "0");
}

TEST_F(StoreTest, SaveWritesTheWholeStateInKeyOrderAndARestartReadsItBack) {
    restart();
    playSomeGame(dm);
    Pairs expectedKeys = kSingleDefaults;
    const Pairs units = unitAndSlotDefaults();
    expectedKeys.insert(expectedKeys.end(), units.begin(), units.end());
    const std::vector<keyValue> saveData = dm->getSaveData();
    ASSERT_EQ(saveData.size(), expectedKeys.size());
    // Here _languageType comes first, unlike in a fresh store, where it follows the other single
    // keys; that is why kSingleDefaults is used unrotated.
    for (std::size_t i = 0; i < saveData.size(); ++i) EXPECT_EQ(saveData[i].key, expectedKeys[i].first);

    const std::vector<CardStruct> board = dm->getBoard();
    dm->save();
    restart();

    const std::string fortyDigits = "1234567890123456789012345678901234567890";
    EXPECT_EQ(dm->getHighScore().str(), fortyDigits);
    // Total and high score are equal because playSomeGame() adds a single score to a new game.
    // Forty digits exceed any built-in integer, so a detour through one would show.
    EXPECT_EQ(dm->getTotalScore().str(), fortyDigits);
    EXPECT_EQ(dm->getExp().str(), "98765432109876543210");
    EXPECT_EQ(valueOf(rows("params"), "_highScore"), fortyDigits);
    EXPECT_EQ(dm->getDiamond(), 1234);
    EXPECT_EQ(dm->getUnitLv(0), 12);
    EXPECT_EQ(dm->getUnitLv(3), 100);
    EXPECT_EQ(dm->getUnitSlot(1), 3);
    EXPECT_TRUE(sameBoard(dm->getBoard(), board)) << "25 cards in their saved list order";
    EXPECT_EQ(dm->getKillHistory(), (std::vector<int>{4, 6}));

    const std::vector<keyValue> boardRows = rows("board");
    EXPECT_EQ(boardRows.size(), 25u * 3 + 10);
    EXPECT_EQ(valueOf(boardRows, "_killHistory_1"), "6");
    // The history always fills ten rows. Unused places hold "0" and are dropped on reading, which
    // is how {4, 6} comes back with two entries.
    EXPECT_EQ(valueOf(boardRows, "_killHistory_2"), "0");
    EXPECT_EQ(scalar("SELECT sql FROM sqlite_master WHERE name='board'"),
              "CREATE TABLE board (key  \t\tTEXT    \tNOT NULL,value\tTEXT NOT NULL)");
}

TEST_F(StoreTest, NothingIsWrittenBeforeTheTutorialEnds) {
    restart();
    playSomeGame(dm);
    // playSomeGame() left the state at 23, where saving works. The state in memory already differs
    // from the file, so a write would change the bytes compared below.
    dm->setTutorialState(5);
    const std::string before = readFile(dbPath());
    dm->save();
    EXPECT_EQ(readFile(dbPath()), before);
}

TEST_F(StoreTest, SaveInsertsKeysNotStoredYetAndUpdatesTheOthers) {
    restart();
    // The rows vanish behind a running manager, so save() has to find out from the file which keys
    // are there. The 0 is SQLITE_OK.
    ASSERT_EQ(execSql("DELETE FROM params WHERE key IN ('_diamond', '_exp', '_unitSlots_2')"), 0);
    dm->setTutorialState(23);
    dm->setDiamond(7);
    dm->setPlayNum(3);
    dm->save();

    const std::vector<keyValue> stored = rows("params");
    // 35 single keys and 18 for units, slots and the game record make 53. Inserting a key that was
    // still there would exceed this, and updating only would leave 50.
    EXPECT_EQ(stored.size(), kSingleDefaults.size() + unitAndSlotDefaults().size());
    std::set<std::string> keys;
    for (const keyValue& row : stored) EXPECT_TRUE(keys.insert(row.key).second) << "twice: " << row.key;
    EXPECT_EQ(valueOf(stored, "_diamond"), "7");
    EXPECT_EQ(valueOf(stored, "_playNum"), "3");
    EXPECT_EQ(valueOf(stored, "_unitSlots_2"), "-1");
}

// Rows the game does not write itself stay, and a key stored twice reads as its first row and is written in
// every row, as a lookup and an update by key treat it.
TEST_F(StoreTest, SaveKeepsRowsOfOtherKeysAndWritesEveryRowOfAKey) {
    restart();
    // The table has no unique constraint, so this adds a second _diamond row behind the "0"
    // written by the first start.
    ASSERT_TRUE(storeInsert(dbPath(), "params", {{"_diamond", "55"}, {"_fromAnotherVersion", "x"}}));
    restart();
    EXPECT_EQ(dm->getDiamond(), 0) << "the first row of the key counts";
    dm->setTutorialState(23);
    dm->setDiamond(7);
    dm->save();

    const std::vector<keyValue> stored = rows("params");
    // The two extra rows are the second _diamond and the foreign key, neither merged nor deleted
    // by the save.
    EXPECT_EQ(stored.size(), kSingleDefaults.size() + unitAndSlotDefaults().size() + 2);
    int diamonds = 0;
    for (const keyValue& row : stored) {
        if (row.key == "_diamond") {
            EXPECT_EQ(row.value, "7");
            ++diamonds;
        }
    }
    EXPECT_EQ(diamonds, 2);
    EXPECT_EQ(valueOf(stored, "_fromAnotherVersion"), "x");
}

// Each save leaves exactly the board it writes, in the table's stored shape, whatever board table it finds.
TEST_F(StoreTest, SaveReplacesTheWholeBoardTableWhateverItsShape) {
    const std::vector<std::string> found = {
        "",  // the stored shape, left by the last save
        "DROP TABLE board; CREATE TABLE board (key TEXT, value TEXT, note TEXT)",
        "DROP TABLE board",
    };
    restart();
    playSomeGame(dm);
    dm->save();
    for (const std::string& sql : found) {
        SCOPED_TRACE(sql.empty() ? "stored shape" : sql);
        if (!sql.empty()) ASSERT_EQ(execSql(sql), 0);
        // The stray row would survive a save that only updated or added rows. It cannot be planted
        // when the table has just been dropped.
        if (sql != "DROP TABLE board") ASSERT_TRUE(storeInsert(dbPath(), "board", {{"_stray", "1"}}));
        // Each pass saves one card fewer (24, 23, 22), so rows left over from the previous board
        // would show as well.
        dm->removeCardStruct(dm->getBoard().back().gridNo);
        dm->save();
        EXPECT_EQ(asPairs(rows("board")), asPairs(dm->getSaveBoardData()));
        EXPECT_EQ(scalar("SELECT sql FROM sqlite_master WHERE name='board'"),
                  "CREATE TABLE board (key  \t\tTEXT    \tNOT NULL,value\tTEXT NOT NULL)");
    }
}

TEST_F(StoreTest, StoreIsEncryptedWithTheBuildKeyOnly) {
    restart();
    const std::string header = readFile(dbPath()).substr(0, 16);
    // The explicit length 16 keeps the closing zero byte, which belongs to the header of a plain
    // SQLite file.
    EXPECT_NE(header, std::string("SQLite format 3\0", 16));
    EXPECT_FALSE(rows("params").empty());
    // scalar() reports a failure as text starting with "error:". Searching backwards from position
    // 0 can match only there, so this tests the prefix.
    EXPECT_EQ(scalar("SELECT count(*) FROM params", "Xv7TbLw2NpXe4Hkd").rfind("error:", 0), 0u);
    EXPECT_EQ(scalar("SELECT count(*) FROM params", "").rfind("error:", 0), 0u)
        << "plain SQLite cannot read it";
}

TEST_F(StoreTest, DamagedValuesReadAsSafeDefaults) {
    struct Case {
        const char* key;
        const char* stored;
        std::function<std::string(DataManager*)> read;
        std::string expected;
    };
    // Plain integers keep their leading digits ("12abc" gives 12) and stop at INT_MAX, while big
    // numbers are taken whole or not at all ("12x" gives 0). A grid, slot or image type out of
    // range falls back to its default, but a unit level is pulled to the nearest bound, 0 or 100.
    const std::vector<Case> cases = {
        {"_diamond", "12abc", [](DataManager* m) { return std::to_string(m->getDiamond()); }, "12"},
        {"_moveNum", "abc", [](DataManager* m) { return std::to_string(m->getMoveNum()); }, "0"},
        {"_playNum", "99999999999", [](DataManager* m) { return std::to_string(m->getPlayNum()); },
         std::to_string(INT_MAX)},
        {"_score", "12x", [](DataManager* m) { return m->getScore().str(); }, "0"},
        {"_exp", "", [](DataManager* m) { return m->getExp().str(); }, "0"},
        {"_totalScore", "010", [](DataManager* m) { return m->getTotalScore().str(); }, "10"},  // not octal
        {"_skillGauge", "09", [](DataManager* m) { return m->getSkillGauge().str(); }, "9"},
        {"_highScore", "-08", [](DataManager* m) { return m->getHighScore().str(); }, "-8"},
        {"_grid", "40", [](DataManager* m) { return std::to_string(m->getGrid()); }, "5"},
        {"_unitSlots_1", "17", [](DataManager* m) { return std::to_string(m->getUnitSlot(1)); }, "-1"},
        {"_unitImageTypes_2", "9", [](DataManager* m) { return std::to_string(m->getUnitImageType(2)); },
         "0"},
        {"_unitLvs_4", "-3", [](DataManager* m) { return std::to_string(m->getUnitLv(4)); }, "0"},
        {"_unitLvs_5", "99999999999", [](DataManager* m) { return std::to_string(m->getUnitLv(5)); }, "100"},
    };
    restart();
    // All values are damaged before a single restart, so one bad value must not disturb the
    // reading of another.
    for (const Case& c : cases) {
        ASSERT_EQ(
            execSql(std::string("UPDATE params SET value='") + c.stored + "' WHERE key='" + c.key + "'"), 0);
    }
    restart();
    for (const Case& c : cases) EXPECT_EQ(c.read(dm), c.expected) << c.key << " = \"" << c.stored << "\"";
}

TEST_F(StoreTest, ExtremeValuesAreBoundedSoThePlayThatFollowsStaysInRange) {
    restart();
    playSomeGame(dm);
    dm->save();
    ASSERT_EQ(execSql("UPDATE board SET value='2147483647' WHERE key='_killHistory_0'"), 0);
    ASSERT_EQ(execSql("UPDATE params SET value='-2147483648' WHERE key='_maxKillLv'"), 0);
    ASSERT_EQ(execSql("UPDATE params SET value='2147483647' WHERE key='_moveNum'"), 0);
    restart();
    EXPECT_EQ(dm->getKillHistory(), (std::vector<int>{DataManager::MAX_CARD_LV, 6}));
    EXPECT_EQ(dm->getMaxKillLv(), 0);
    for (int i = 0; i < 50; ++i) EXPECT_LE(dm->getEnemyLv(), DataManager::MAX_CARD_LV);
    // The stored move count was 2147483647, the largest int. Unless the start lowers it, this
    // addition overflows.
    dm->setMoveNum(dm->getMoveNum() + 1);  // what a move does
    EXPECT_GT(dm->getMoveNum(), 0);

    // An enemy dealt from the highest kill is still a level the next start accepts.
    dm->removeCardStruct(0);
    dm->dealNewCard(0);
    dm->save();
    restart();
    // A start that rejects a level drops the whole board, so 25 cards prove that the dealt one was
    // accepted.
    EXPECT_EQ(dm->getBoard().size(), 25u);
}

TEST_F(StoreTest, BoardSavedInMidTurnResumesWithTheEmptyCellDealt) {
    restart();
    playSomeGame(dm);
    dm->removeCardStruct(7);  // a skill card: the kill history stays {4, 6}
    dm->setSkill8Num(1);      // makes the dealt card a known one: a skill card of level 1
    dm->save();
    ASSERT_EQ(rows("board").size(), 24u * 3 + 10);

    restart();
    const std::vector<CardStruct> board = dm->getBoard();
    ASSERT_EQ(board.size(), 25u);
    EXPECT_EQ(cellsOf(board).size(), 25u);
    // The start appends the card it deals, so the card for the empty cell 7 is last in the list.
    EXPECT_EQ(board.back().gridNo, 7);
    EXPECT_EQ(board.back().type, CardType::Yellow);
    EXPECT_EQ(board.back().lv, 1);
    // Dealing the known card used up the one set before the save.
    EXPECT_EQ(dm->getSkill8Num(), 0);
    EXPECT_EQ(dm->getKillHistory(), (std::vector<int>{4, 6}));
}

TEST_F(StoreTest, DamagedSavedBoardGivesWayToANewDeal) {
    using Edit = std::pair<const char*, const char*>;
    // Each entry breaks one rule on an otherwise sound board. playSomeGame() fills all 25 cells,
    // numbered 0 to 24, so 25 is the first number off the board and moving a card to cell 0
    // collides with the one already there.
    const std::vector<std::vector<Edit>> damages = {
        {{"_boardData_gridNo_3", "25"}},  // off the board
        {{"_boardData_gridNo_4", "0"}},   // a cell taken twice
        {{"_boardData_type_5", "7"}},     // no such kind
        {{"_boardData_lv_2", "10000"}},   // a level no game reaches; its values would overflow
        {{"_boardData_type_6", "1"}, {"_boardData_lv_6", "7"}},  // a skill card never passes level 6
    };
    for (const auto& edits : damages) {
        SCOPED_TRACE(std::string(edits.front().first) + " = " + edits.front().second);
        // Every case begins with a new file, so only its own edits can cause the refusal.
        std::filesystem::remove(dbPath());
        restart();
        playSomeGame(dm);
        dm->save();
        for (const auto& [key, value] : edits)
            ASSERT_EQ(execSql(std::string("UPDATE board SET value='") + value + "' WHERE key='" + key + "'"),
                      0);
        testing::internal::CaptureStderr();
        restart();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
        // The board is refused as a whole: one bad card also discards the other 24 and the kill
        // history.
        EXPECT_TRUE(dm->getBoard().empty());
        EXPECT_TRUE(dm->getKillHistory().empty());
    }
    // The highest levels a game can reach are kept.
    std::filesystem::remove(dbPath());
    restart();
    playSomeGame(dm);
    dm->save();
    // These are the accepted neighbours of two refused cases: level 6 against 7 for a skill card,
    // and 9999 against 10000 for another kind.
    ASSERT_EQ(execSql("UPDATE board SET value='1' WHERE key='_boardData_type_6'"), 0);
    ASSERT_EQ(execSql("UPDATE board SET value='6' WHERE key='_boardData_lv_6'"), 0);
    ASSERT_EQ(execSql("UPDATE board SET value='9999' WHERE key='_boardData_lv_2'"), 0);
    restart();
    EXPECT_FALSE(dm->getBoard().empty());
}

TEST_F(StoreTest, NewCardFollowsTheSharesOfATurn) {
    restart();
    dm->clearBoard();
    std::map<CardType, int> counts;
    // The expected counts are 8000, 13000 and 4000. The tolerance of 0.015 is 375 cards, more than
    // four standard deviations for each share, so a chance failure is very rare.
    const int draws = 25000;
    for (int i = 0; i < draws; ++i) {
        const CardStruct card = dm->dealNewCard(i % 25);
        ++counts[card.type];
        EXPECT_EQ(card.lv, 1) << "no kills yet: every level is 1";
    }
    // 8, 13 and 4 in 25 on the 5 x 5 board.
    EXPECT_NEAR(counts[CardType::Blue] / double(draws), 8 / 25.0, 0.015);
    EXPECT_NEAR(counts[CardType::Red] / double(draws), 13 / 25.0, 0.015);
    EXPECT_NEAR(counts[CardType::Yellow] / double(draws), 4 / 25.0, 0.015);
    // dealNewCard() adds a card without checking that the cell is free, so the repeated cells pile
    // up to 25000 cards. A caller must empty the cell first to keep one card in each.
    EXPECT_EQ(dm->getBoard().size(), static_cast<std::size_t>(draws));
}
