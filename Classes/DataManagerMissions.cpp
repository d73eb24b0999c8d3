// Missions, the daily login bonus, the two reminder notifications and the free-bonus wait.
#include "DataManager.h"
#include "NativeCodeLauncher.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/support/UserDefault.h"
#include "engine/support/WallClock.h"

const std::vector<MissionRecord> DataManager::MISSION_LIST = {
    {0, 2, 250}, {0, 4, 300}, {0, 9, 500},  {0, 13, 700}, {0, 15, 1000}, {1, 0, 150},
    {1, 3, 250}, {1, 8, 450}, {1, 12, 650}, {1, 14, 900}, {2, 5, 4},     {3, 6, 4},
    {4, 7, 1},   {4, 11, 5},  {5, 1, 200},  {5, 10, 500}, {6, 16, 1},
};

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

bool DataManager::checkMission() {
    if (isCurrentMissionComplete()) return true;
    const MissionRecord mission = getCurrentMission();
    bool reached = false;
    switch (mission.kind) {
        case 2:
            reached = getMaxSpLvFromBoard() >= mission.goal;
            break;
        case 4:
            reached = useSkillNum >= mission.goal;
            break;
        case 5:
            reached = moveNum >= mission.goal;
            break;
        case 6:
            reached = score >= highScore;
            break;
        default:
            break;  // kinds 0, 1 and 3 are counted on the move itself
    }
    if (reached) ++missionProgress;
    return reached;
}

std::pair<int, int> DataManager::getCurrentMissionProgress() const {
    const bool complete = isCurrentMissionComplete();
    const MissionRecord mission = complete ? getPrevMission() : getCurrentMission();
    int done = complete ? 1 : 0;
    switch (mission.kind) {
        case 2:
            done = getMaxSpLvFromBoard();
            break;
        case 4:
            done = useSkillNum;
            break;
        case 5:
            done = moveNum;
            break;
        default:
            return {done, 1};
    }
    return {complete ? mission.goal : done, mission.goal};
}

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

int DataManager::getMovieDiamondWaitTime() const {
    return static_cast<int>(movieDiamondWaitTime - tk::WallClock::now());
}
