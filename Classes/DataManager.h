// The game state: the game in progress (played by the rules library, rules/GameState.h), progression, units,
// missions, timers, and the save store and cloud payload (those two live in DataManagerStore.cpp /
// DataManagerCloud.cpp).
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/Cards.h"
#include "rules/GameRecord.h"
#include "rules/GameState.h"

using cpp_int = boost::multiprecision::cpp_int;

// What a mission asks; the values index the icon suffixes and the "mission_<kind>" texts.
enum class MissionKind : int {
    None = -1,           // no mission: before the first, after the last
    WeaponAttack = 0,    // forge a weapon of at least `goal` attack (counted on the merge)
    EnemyHp = 1,         // defeat an enemy of at least `goal` HP (counted on the merge)
    SkillCardLevel = 2,  // have a skill card of level `goal` or more on the board
    ChargeSkill = 3,     // merge a weapon into a skill card of level `goal` or more (counted on the merge)
    SkillsUsed = 4,      // use skills `goal` times in one game
    Moves = 5,           // make `goal` moves in one game
    HighScore = 6,       // reach the high score
};

// One mission of the fixed sequence.
struct MissionRecord {
    MissionKind kind = MissionKind::None;
    int order = -1;
    int goal = 0;
};

// What a save holds that a player recognises it by: shown for the cloud copy and the game on this machine
// before one replaces the other.
struct StoreSummary {
    cpp_int highScore;
    int unitsOwned = 0;
    int diamond = 0;
};

// One key/value pair of a save, both as text.
struct keyValue {
    std::string key;
    std::string value;
};

class DataManager : private rules::GameState {
  public:
    static constexpr int UNIT_COUNT = 7;
    static constexpr int SLOT_COUNT = 3;
    static constexpr int MISSION_COUNT = 17;
    static constexpr int KILL_HISTORY_SIZE = rules::KILL_HISTORY_SIZE;
    static constexpr int SKILL_GAUGE_MAX = rules::SKILL_GAUGE_MAX;
    static constexpr int MAX_CARD_LV = rules::MAX_CARD_LV;
    // No count of moves gets near this; the bound keeps the next move's count within an int.
    static constexpr int MAX_MOVE_NUM = rules::MAX_MOVE_NUM;
    static const std::vector<MissionRecord> MISSION_LIST;
    static const std::vector<std::string> MISSION_ICON_SUFFIX;  // index = mission kind

    static DataManager* getInstance();
    static void destroyInstance();

    // The game in progress, as the rules see it.
    const rules::GameState& gameState() const { return *this; }

    // ---- Board model ----
    int getGrid() const { return grid; }
    void setGrid(int n) { grid = n; }
    std::vector<CardStruct> getBoard() const { return board; }
    // The first card standing on the cell, or a record with lv 0 when the cell is empty.
    CardStruct getCardStruct(int gridNo) const { return cardAt(gridNo); }
    void addCardStruct(int gridNo, CardType type, int lv) { addCard(gridNo, type, lv); }
    // Removes the first card on the cell; a removed enemy goes to the kill history.
    void removeCardStruct(int gridNo) { removeCard(gridNo); }
    void moveGrid(int from, int to) { moveCard(from, to); }
    // Offset b - a when b is a hex neighbour of a (columns checked, rows not), else 0.
    int getGridBy(int a, int b) const { return gridBy(a, b); }
    // Offset from a to its neighbour on the far side from b, else 0.
    int getReverseGridBy(int a, int b) const { return reverseGridBy(a, b); }
    // The cell whose card slides into a when a's card moves to b; -1 when there is no such column.
    int getFillInGrid(int a, int b) const { return fillInGrid(a, b); }
    bool inValidGrid(int a, int b) const { return getGridBy(a, b) == 0; }
    int getBeganGrid() const { return beganGrid; }
    void setBeganGrid(int gridNo) { beganGrid = gridNo; }
    int getMoveGrid() const { return moveTargetGrid; }
    void setMoveGrid(int gridNo) { moveTargetGrid = gridNo; }
    bool getLockGrid() const { return lockGrid; }
    void setLockGrid(bool locked) { lockGrid = locked; }

    // ---- The turn ----
    // Plays the move whole (rules::GameState::playMove, chance from the game's own source) and keeps the
    // records around it: best move count, strongest enemy defeated, mission counting, total and high score.
    // What happened is returned for the screen to show; nothing changes for a move that is not legal. The
    // lesson deals the card its script says (`scriptedDeal`).
    rules::TurnResult playMove(int from, int to, std::optional<CardType> scriptedDeal = std::nullopt);
    // Casts the unit's skill (rules::GameState::useSkill) and counts it, towards its mission too.
    rules::SkillResult useSkill(int unit);
    // A continue after the last move; the cells whose enemies became skill cards.
    std::vector<int> continueGame(int cards);

    // ---- The record of the game in progress ----
    // Every game after the lesson is recorded from its deal (rules/GameRecord.h) and the record is saved
    // with the store; a game resumed whose record does not replay to the saved board goes on unrecorded.
    bool isRecording() const { return recording; }
    const rules::GameRecord& getGameRecord() const { return gameRecord; }
    rules::Team getTeam() const;
    // The game is over: its final score and moves go into its record, which is kept in the data folder.
    void finishGameRecord();

    // ---- Watching a record ----
    // From beginReplay() to endReplay() the model plays the record's game (dealt from its seed, with its
    // team); the player's game, progression and team are set aside, nothing is saved and no mission counts.
    // endReplay() puts everything back as it was.
    void beginReplay(const rules::GameRecord& record);
    void endReplay();
    bool isReplaying() const { return replaySetAside != nullptr; }
    // Applies a team change of the record being watched.
    void setReplayTeam(const rules::Team& team);

    // ---- Move and merge rules ----
    // Also notes the moving weapon's attack as a record.
    bool isMovingGrid(int from, int to);
    void mergeGrid(int from, int to);
    // Neighbour cells of a cell that lie on the board.
    std::vector<int> getMoveGrids(int gridNo) const { return neighbours(gridNo); }
    // Cells of all cards with at least one legal move, in board order; empty means game over.
    std::vector<int> getBlinkCardGrids();
    // Weapon attack; records the largest value ever returned in maxAtk.
    int getAttack(int lv);
    int getHp(int lv) const { return rules::hpOf(lv); }
    int getSp(int lv) const { return rules::spOf(lv); }
    int getUnitAttackBonus(int unit) const;
    int getAllUnitAttackBonus() const;
    // Gauge gain for charging a skill card: 3.5^lv truncated.
    cpp_int getUpSkillPoint(int lv) const { return rules::upSkillPoint(lv); }
    void addScore(const cpp_int& n);
    // Adds to the gauge and caps it at SKILL_GAUGE_MAX.
    void addSkillGauge(const cpp_int& n) { GameState::addSkillGauge(n); }
    void subSkillGauge(const cpp_int& n) { skillGauge -= n; }
    void addKillHistory(int lv) { GameState::addKillHistory(lv); }
    // Weakens every remembered kill at maxKillLv by 5 levels (not below 1).
    void removeMaxLvKillHistory() { weakenStrongestKills(); }
    std::vector<int> getKillHistory() const { return killHistory; }
    int getMaxKillLv() const { return maxKillLv; }
    int getSkill5Num() const { return skill5Num; }
    void setSkill5Num(int n) { skill5Num = n; }
    int getSkill6Num() const { return skill6Num; }
    void setSkill6Num(int n) { skill6Num = n; }
    int getSkill8Num() const { return skill8Num; }
    void setSkill8Num(int n) { skill8Num = n; }
    int getMaxKillHp() const { return maxKillHp; }
    void setMaxKillHp(int hp) { maxKillHp = hp; }
    int getMaxAtk() const { return maxAtk; }
    void setMaxAtk(int atk) { maxAtk = atk; }
    int getCurrentMaxBlueLv() const { return currentMaxBlueLv; }
    void setCurrentMaxBlueLv(int lv) { currentMaxBlueLv = lv; }
    int getCurrentMaxYellowLv() const { return currentMaxYellowLv; }
    void setCurrentMaxYellowLv(int lv) { currentMaxYellowLv = lv; }
    int getCurrentMaxRedLv() const { return currentMaxRedLv; }
    void setCurrentMaxRedLv(int lv) { currentMaxRedLv = lv; }

    // ---- Board generation ----
    // Empties the board and resets the values of the running game.
    void clearBoard();
    // Deals a new board when the board is empty (a saved board resumes otherwise).
    void initBoard();
    void initTutorialBoard() { dealTutorial(); }
    // Level of a new enemy: a remembered kill + 1 (weight 1 each) or max(maxKillLv - 5, 1) (weight 3).
    int getEnemyLv();
    void shuffleBoard();
    using rules::GameState::changeRedToBlue;
    // Enemies of the game's highest enemy level go first.
    using rules::GameState::changeRedToYellow;
    using rules::GameState::countRed;
    int getMaxSpLvFromBoard() const { return maxSkillCardLv(); }
    // The card dealt into an empty cell after a move, appended to the board. A uniform draw from 0 to N - 1
    // (N = n^2) below c = (int)(N x 0.35) deals Blue, below (int)(c + N x 0.55) Red at getEnemyLv() (raising
    // the game's highest enemy level), else Yellow: 8, 13 and 4 in 25 on the 5 x 5 board. While
    // getSkill8Num() > 0 it counts down and deals Yellow. Levels are 1 but for enemies.
    CardStruct dealNewCard(int cell);

    // ---- Progression ----
    cpp_int getScore() const { return score; }
    cpp_int getTotalScore() const { return totalScore; }
    cpp_int getHighScore() const { return highScore; }
    // The high score as the leaderboard takes it: a 32-bit value, saturated.
    int getLeaderboardHighScore() const;
    cpp_int getExp() const { return exp; }
    void setExp(const cpp_int& value) { exp = value; }
    cpp_int getSkillGauge() const { return skillGauge; }
    int getDiamond() const { return diamond; }
    void setDiamond(int n) { diamond = n; }
    int getMoveNum() const { return moveNum; }
    // Also raises the best move count.
    void setMoveNum(int n);
    int getMaxMoveNum() const { return maxMoveNum; }
    int getUseSkillNum() const { return useSkillNum; }
    void setUseSkillNum(int n) { useSkillNum = n; }
    int getTotalUseSkillNum() const { return totalUseSkillNum; }
    void setTotalUseSkillNum(int n) { totalUseSkillNum = n; }
    int getPlayNum() const { return playNum; }
    void setPlayNum(int n) { playNum = n; }
    int getMoviePlayNum() const { return moviePlayNum; }
    void setMoviePlayNum(int n) { moviePlayNum = n; }
    int getContinueNum() const { return continueNum; }
    void setContinueNum(int n) { continueNum = n; }
    bool isDisplayedResult() const { return displayedResult; }
    void setDisplayedResult(bool shown) { displayedResult = shown; }
    bool isHighScore() const { return highScoreFlg == 1; }
    int getGameCenterRank() const { return gameCenterRank; }
    void setGameCenterRank(int rank) { gameCenterRank = rank; }

    int getUnitNum() const;
    int getGachaRestNum() const { return UNIT_COUNT - getUnitNum(); }
    // Draws one unowned unit at random and owns it at level 1; -1 (and no change) when all are owned.
    int getUnitGacha();
    int getUnitLv(int unit) const;
    // Reaching exactly 50 shows picture variant 1, exactly 100 variant 2.
    void setUnitLv(int unit, int lv);
    int getUnitImageType(int unit) const;
    // The next picture variant unlocked by the unit's level.
    void changeUnitImageType(int unit);
    int getUnitSlot(int slot) const;
    bool isSelectedUnit(int unit) const;
    int getSelectedUnitNum() const;
    // Puts the unit into the first empty slot; nothing when all are full.
    void addUnit(int unit);
    void removeUnit(int slot);
    // 300 x ceil(1.05^(lv - 1)).
    cpp_int getLvUpCost(int lv) const;

    // ---- Missions, daily bonus, notifications and timers ----
    std::vector<MissionRecord> getMissionList() const { return MISSION_LIST; }
    std::vector<std::string> getMissionIconSuffix() const { return MISSION_ICON_SUFFIX; }
    MissionRecord getCurrentMission() const;
    MissionRecord getPrevMission() const;
    bool isCurrentMissionComplete() const { return missionReceived < missionProgress; }
    bool getMissionEndFlg() const;
    // (done, goal) of the mission shown in the progress display.
    std::pair<int, int> getCurrentMissionProgress() const;
    // True when the current mission is achieved, counting the kinds judged on the whole game state.
    bool checkMission();
    int getMissionProgress() const { return missionProgress; }
    void setMissionProgress(int n) { missionProgress = n; }
    int getMissionReceived() const { return missionReceived; }
    void setMissionReceived(int n) { missionReceived = n; }
    int getTutorialState() const { return tutorialState; }
    void setTutorialState(int state) { tutorialState = state; }
    bool getTutorialEndFlg() const { return tutorialState > 22; }
    // Once per UTC calendar day, after the tutorial.
    bool canReceiveLoginBonus() const;
    void receiveLoginBonus();
    // Schedules the two reminders (when the tutorial is over and notifications are on).
    void setNotification();
    void resetNotification();
    void startMovieDiamondWaitTime();
    // Seconds the free video bonus still waits; 0 or less when it is available.
    int getMovieDiamondWaitTime() const;
    int getReviewFlg() const { return reviewFlg; }
    void setReviewFlg(int flag) { reviewFlg = flag; }
    int getStartNum() const { return startNum; }
    void incStartNum() { ++startNum; }
    int getPopupVersion() const { return popupVersion; }
    void setPopupVersion(int version) { popupVersion = version; }
    int getPopupImageVersion() const { return popupImageVersion; }
    void setPopupImageVersion(int version) { popupImageVersion = version; }
    int getLanguageType() const { return languageType; }
    void setLanguageType(int type) { languageType = type; }

    // ---- Save store ----
    // The file name of the store in the writable folder; a mode that keeps its own store names it here
    // before the next instance loads, and puts back DEFAULT_STORE_FILE when it ends.
    static constexpr const char* DEFAULT_STORE_FILE = "data.sqlite";
    static void setStoreFile(std::string fileName) { storeFile = std::move(fileName); }
    std::string getDbPath() const;
    void makeEncryptDatabase();
    void initBoardDB();
    // The stored value of `key` in `table` during load(); a missing key is stored with its default.
    std::string getSqliteValue(std::string_view key, std::string_view defaultValue, std::string_view table);
    void load();
    void loadBoardData();
    std::vector<keyValue> getSaveData() const;
    std::vector<keyValue> getSaveBoardData() const;
    // Writes the whole state in one transaction. A failed save leaves the last good store, is reported once
    // on stderr, is tried again by the next save, and after repeated failures the player is told once.
    void save();
    void saveBoardData();
    // Why the store at `path` cannot be read although it is there (permissions, a directory, I/O); empty
    // when it reads or does not exist. The game must not start over such a store.
    static std::string storeAccessProblem(const std::string& path);

    // ---- Cloud-save payload ----
    // The largest payload (Base64 text) a restore takes; a store is a few dozen kilobytes.
    static constexpr std::size_t CLOUD_PAYLOAD_MAX = 1024 * 1024;
    std::string base64Encode() const;
    // Replaces the store with one the game makes from the payload's values (its params and board rows, each
    // read as a load reads it; nothing else in the payload survives) and reloads; false (store untouched)
    // for a bad payload. The replaced store is kept as getCloudBackupPath(). A kill at any step leaves the
    // old store or the new one, which the next start recovers (recoverCutOffCloudLoad).
    bool cloudLoad(const std::string& payload);
    std::string getCloudBackupPath() const { return getDbPath() + ".before-cloud-load"; }
    // Called after each step of cloudLoad with the step's name: "values read", "new store made", "store
    // kept aside", "new store in place". Empty in the game; a test stops the process there.
    static std::function<void(std::string_view step)> cloudLoadStepDone;
    // What the payload's store holds, read from a copy: the store stays untouched. Nothing for a payload
    // cloudLoad would refuse.
    std::optional<StoreSummary> readPayloadSummary(const std::string& payload) const;
    // The same of the game in memory.
    StoreSummary getSummary() const;
    // When the store file was last written, in epoch seconds; 0 when there is none.
    int getStoreSaveTime() const;
    int getCloudSaveTime() const { return cloudSaveTime; }
    void setCloudSaveTime(int time) { cloudSaveTime = time; }

  private:
    DataManager();
    // The start values of a fresh install, with no store read or made.
    struct NoStore {};
    explicit DataManager(NoStore);
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    static bool isUnit(int unit) { return unit >= 0 && unit < UNIT_COUNT; }
    // Counts a move towards the missions judged on the merge.
    void countMission(const CardStruct& source, const CardStruct& target);
    // Adds a score gained in the game to the total and raises the high score.
    void noteScore(const cpp_int& gained);
    // The team's bonus to every weapon, from the units' levels.
    void refreshAttackBonus();
    // A new game's record and source of chance, from a seed of its own: the shared source's seed when it is
    // fresh (a seeded run's first game), else a seed drawn from it.
    void startGameRecord();
    // The saved record of the saved game, replayed: it goes on recording, its chance where it was.
    void resumeGameRecord(const std::string& text);
    const MissionRecord* missionAtOrder(int order) const;

    // Save store internals (DataManagerStore.cpp).
    struct ParamField;
    // A field of the game state as a field of the manager (its private base), for the stored fields' table.
    template <class T>
    static T DataManager::*ownField(T rules::GameState::*member) {
        return member;
    }
    static const std::vector<ParamField>& paramFields();
    // True when the file opens with the key, passes a quick check and holds the table "params".
    static bool isReadableStore(const std::string& path);
    // A read of the store failed: the state in memory is not the player's, so nothing is saved over it.
    void noteReadFailure(const std::string& error);
    void noteSaveResult(const std::string& error);
    // What a readable store file holds; nothing for any other file.
    static std::optional<StoreSummary> readStoreSummary(const std::string& path);
    // The payload's store bytes, or nothing (with the reason on stderr) when it is no payload to restore.
    static std::optional<std::vector<uint8_t>> decodePayload(const std::string& payload);
    // Rejects a damaged board just read and deals the cell that a save in mid-turn left empty.
    void resumeSavedBoard();
    // load() from the store at `path`; a read-only one is read without storing the defaults of missing keys.
    void readStore(const std::string& path, bool readOnly);
    // A new store at `path` (none may be there) holding the whole state; empty, or why it failed.
    std::string makeStore(const std::string& path) const;
    // At start: puts back the store a cloud load cut off between its renames left (the complete new store,
    // else the kept one), says so, and clears what the load left beside it. False when a store should be
    // there and could not be put back: then none may be started over it.
    bool recoverCutOffCloudLoad();
    std::string getCloudNewStorePath() const { return getDbPath() + ".from-cloud"; }
    std::string getCloudPayloadPath() const { return getDbPath() + ".restore"; }

    static DataManager* instance;
    static inline std::string storeFile = DEFAULT_STORE_FILE;
    class StoreReader;
    StoreReader* storeReader = nullptr;  // the reads of a running load(), used by getSqliteValue
    bool storeUnread = false;            // the last load() could not read the store that is there
    std::string storeBeingRead;          // the file the last load() read
    int saveFailures = 0;                // failed saves since the last good one

    // Touch bookkeeping (the board is the game state's).
    int beganGrid = -1;
    int moveTargetGrid = -1;
    bool lockGrid = false;

    // Records of the rules.
    int maxKillHp = 0;
    int maxAtk = 0;

    // Progression.
    cpp_int totalScore;
    cpp_int highScore;
    cpp_int exp;
    int highScoreFlg = 0;
    bool displayedResult = false;
    int diamond = 0;
    int maxMoveNum = 0;
    int totalUseSkillNum = 0;
    int playNum = 0;
    int moviePlayNum = 0;
    int gameCenterRank = 0;
    std::vector<int> unitLvs;
    std::vector<int> unitImageTypes;
    std::vector<int> unitSlots;

    // Missions, timers and small stored flags.
    int missionProgress = 0;
    int missionReceived = 0;
    int tutorialState = 0;
    int loginBonusDate = 0;
    int movieDiamondWaitTime = 0;
    int reviewFlg = 0;
    int startNum = 0;
    int popupVersion = 0;
    int popupImageVersion = 0;
    int languageType = 0;
    int cloudSaveTime = 0;

    // The game's own source of chance: nothing outside the game draws from it.
    tessark::Chance gameChance;
    rules::GameRecord gameRecord;
    bool recording = false;
    // What a replay set aside: the values of the members setAsideMembers lists (DataManagerReplay.cpp).
    struct SetAside;
    struct SetAsideDeleter {
        void operator()(SetAside* kept) const;
    };
    // The one list of the members a replay changes, as references.
    static auto setAsideMembers(DataManager& data);
    std::unique_ptr<SetAside, SetAsideDeleter> replaySetAside;
};
