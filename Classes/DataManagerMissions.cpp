// Missions, the daily login bonus, the two reminder notifications and the free-bonus wait.
#include "DataManager.h"
#include "NativeCodeLauncher.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/support/UserDefault.h"
#include "engine/support/WallClock.h"

// Missions form one chain: each entry holds a kind, its place in the chain and a goal, and
// missionProgress is the place now being worked on. checkMission moves it on for kinds that can be
// judged from current counters, while the weapon, enemy and charge kinds are left to the merge
// code. Display code reads the same counters through getCurrentMissionProgress. The login bonus
// and the movie wait each compare one stored time with the clock, and reminders are cancelled and
// scheduled anew as a pair.
const std::vector<MissionRecord> DataManager::MISSION_LIST = [] {
    using enum MissionKind;
    return std::vector<MissionRecord>{
        {WeaponAttack, 2, 250},   {WeaponAttack, 4, 300}, {WeaponAttack, 9, 500}, {WeaponAttack, 13, 700},
        {WeaponAttack, 15, 1000}, {EnemyHp, 0, 150},      {EnemyHp, 3, 250},      {EnemyHp, 8, 450},
        {EnemyHp, 12, 650},       {EnemyHp, 14, 900},     {SkillCardLevel, 5, 4}, {ChargeSkill, 6, 4},
        {SkillsUsed, 7, 1},       {SkillsUsed, 11, 5},    {Moves, 1, 200},        {Moves, 10, 500},
        {HighScore, 16, 1},
    };
}();

const std::vector<std::string> DataManager::MISSION_ICON_SUFFIX = {"w", "e", "s", "s", "s", "m", "h"};

namespace {

constexpr int kReminderId = 1;
constexpr int kHighScoreReminderId = 2;
constexpr int kReminderDelay = 82800;            // 23 hours
constexpr int kHighScoreReminderDelay = 172800;  // 48 hours
constexpr int kMovieDiamondWait = 60;

}  // namespace

const MissionRecord* DataManager::missionAtOrder(int order) const {
    for (const MissionRecord& mission : MISSION_LIST) {
        if (mission.order == order) return &mission;
    }
    return nullptr;
}

// Returns a copy, and a default-constructed record once missionProgress has run past the last
// entry, so callers need no null check.
MissionRecord DataManager::getCurrentMission() const {
    const MissionRecord* mission = missionAtOrder(missionProgress);
    return mission ? *mission : MissionRecord{};
}

MissionRecord DataManager::getPrevMission() const {
    const MissionRecord* mission = missionAtOrder(missionProgress - 1);
    return mission ? *mission : MissionRecord{};
}

bool DataManager::getMissionEndFlg() const {
    return missionProgress >= MISSION_COUNT && missionReceived >= MISSION_COUNT;
}

// Advances at most one mission per call. While a completed mission is pending it returns true
// without counting again, so repeated calls cannot skip ahead.
bool DataManager::checkMission() {
    if (isCurrentMissionComplete()) return true;
    const MissionRecord mission = getCurrentMission();
    bool reached = false;
    switch (mission.kind) {
        case MissionKind::SkillCardLevel:
            reached = getMaxSpLvFromBoard() >= mission.goal;
            break;
        case MissionKind::SkillsUsed:
            reached = useSkillNum >= mission.goal;
            break;
        case MissionKind::Moves:
            reached = moveNum >= mission.goal;
            break;
        case MissionKind::HighScore:
            // Equalling the record is enough; the goal of 1 in the table is not read here.
            reached = score >= highScore;
            break;
        default:
            break;  // the others are counted on the merge itself
    }
    if (reached) ++missionProgress;
    return reached;
}

// Returns the amount done and the goal. Completing a mission has already advanced missionProgress,
// so the finished one is fetched as the previous mission. With a Moves goal of 200, 130 moves give
// {130, 200}; kinds without a counter here give {0, 1} or {1, 1}.
std::pair<int, int> DataManager::getCurrentMissionProgress() const {
    const bool complete = isCurrentMissionComplete();
    const MissionRecord mission = complete ? getPrevMission() : getCurrentMission();
    int done = complete ? 1 : 0;
    switch (mission.kind) {
        case MissionKind::SkillCardLevel:
            done = getMaxSpLvFromBoard();
            break;
        case MissionKind::SkillsUsed:
            done = useSkillNum;
            break;
        case MissionKind::Moves:
            done = moveNum;
            break;
        default:
            return {done, 1};
    }
    // A completed mission shows its full goal, whatever the live counter says by now.
    return {complete ? mission.goal : done, mission.goal};
}

// receiveLoginBonus stores today's UTC date, which makes this false until a later date; a clock
// set back grants nothing.
bool DataManager::canReceiveLoginBonus() const {
    return getTutorialEndFlg() && loginBonusDate < Utils::todayUtc();
}

void DataManager::receiveLoginBonus() { loginBonusDate = Utils::todayUtc(); }

void DataManager::setNotification() {
    if (!getTutorialEndFlg() || tk::UserDefault::getInstance()->getIntegerForKey("key_push", 1) == 0) return;
    resetNotification();
    TranslateManager* strings = TranslateManager::getInstance();
    NativeCodeLauncher::setLocalNotification(strings->getString("push1"), kReminderDelay, kReminderId, 0);
    std::string highScoreText = strings->getString("push2");
    // The score is written into the text when scheduling, so a later record shows only after
    // another call.
    Utils::strReplace(highScoreText, "%s", Utils::formatNumber(highScore));
    NativeCodeLauncher::setLocalNotification(highScoreText, kHighScoreReminderDelay, kHighScoreReminderId, 0);
}

void DataManager::resetNotification() {
    NativeCodeLauncher::cancelLocalNotification(kReminderId);
    NativeCodeLauncher::cancelLocalNotification(kHighScoreReminderId);
}

void DataManager::startMovieDiamondWaitTime() {
    movieDiamondWaitTime = static_cast<int>(tk::WallClock::now() + kMovieDiamondWait);
}

// Zero or negative once the wait is over: started at 1000, the stored end is 1060, so 1045 gives
// 15 and 1070 gives -10.
int DataManager::getMovieDiamondWaitTime() const {
    return static_cast<int>(movieDiamondWaitTime - tk::WallClock::now());
}
