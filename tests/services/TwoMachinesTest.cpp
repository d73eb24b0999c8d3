// End to end, two data folders (two machines) against one server process: the same player signs in on both,
// saves on the first and loads on the second, whose board, progress and heroes then equal the first's as both
// stores read; the replaced store is kept as a backup. A wrong password is refused on the way.
#include <filesystem>

#include "Loading.h"
#include "engine/support/FileUtils.h"
#include "services/LoopbackServicesFixture.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs pairsOf(const std::vector<keyValue>& values) {
    Pairs pairs;
    for (const keyValue& value : values) pairs.emplace_back(value.key, value.value);
    return pairs;
}

// Every stored pair of the store in the data folder `dir` (values, then the board), as a fresh manager reads
// it.
std::pair<Pairs, Pairs> storeOf(const std::string& dir) {
    tk::FileUtils::getInstance()->setWritablePath(dir);
    DataManager::destroyInstance();
    DataManager* manager = DataManager::getInstance();
    return {pairsOf(manager->getSaveData()), pairsOf(manager->getSaveBoardData())};
}

}  // namespace

class TwoMachinesTest : public LoopbackServicesFixture {
  protected:
    // Makes `dir` the data folder: a fresh state manager and plug-in of that machine.
    void useMachine(const std::string& dir) {
        std::filesystem::create_directories(dir);
        tk::FileUtils::getInstance()->setWritablePath(dir);
        DataManager::destroyInstance();
        data = DataManager::getInstance();
        data->setTutorialState(23);
        startServices();
    }
};

TEST_F(TwoMachinesTest, ASaveOnOneMachineLoadsOnAnotherAndTheReplacedStoreIsKept) {
    const std::string first = writablePath() + "first/";
    const std::string second = writablePath() + "second/";

    // The first machine: a game in progress with heroes, saved to the cloud.
    useMachine(first);
    data->initBoard();
    data->addScore(cpp_int(4321));
    data->setDiamond(1234);
    data->getUnitGacha();
    data->getUnitGacha();
    data->setUnitLv(0, 12);
    data->setMoveNum(17);
    data->save();
    ASSERT_TRUE(signInFromCloudScreen("ada", "correct horse"));
    tapNamed("button2");
    step(0.5f);
    tap({384 + 130, 512 - 160});
    ASSERT_TRUE(waitFor([this] { return data->getCloudSaveTime() > 0 && button("button2")->isEnabled(); }));

    // The second machine: a game of its own; a wrong password first.
    useMachine(second);
    data->initBoard();
    data->setDiamond(5);
    data->save();
    const std::string replaced = fileText(data->getDbPath());
    openCloudScreen();
    tapNamed("button1");
    ASSERT_TRUE(waitFor([this] { return services->signInOverlay() != nullptr; }));
    typeSignIn("ada", "wrong horse");
    ASSERT_TRUE(waitFor([this] { return !services->signInOverlay()->isWaiting(); }));
    EXPECT_FALSE(services->isSignedIn()) << "a wrong password is refused";
    typeSignIn("ada", "correct horse");
    ASSERT_TRUE(waitFor([this] { return services->isSignedIn() && button("button3")->isEnabled(); }));

    tapNamed("button3");
    step(0.5f);
    EXPECT_FALSE(savePng("two_machines_load_confirm_en").empty());
    tap({384 + 130, 512 - 210});
    ASSERT_TRUE(waitFor([] { return DataManager::getInstance()->getDiamond() == 1234; }));
    step(0.1f);
    bool restarted = false;
    for (tk::Node* child : runningScene()->getChildren())
        restarted |= dynamic_cast<Loading*>(child) != nullptr;
    EXPECT_TRUE(restarted || runningScene()->getName() == "GameScene")
        << "the restore restarts through loading";

    EXPECT_EQ(fileText(second + "data.sqlite.before-cloud-load"), replaced);
    const auto loaded = storeOf(second);
    const auto saved = storeOf(first);
    EXPECT_EQ(loaded.first, saved.first) << "progress and heroes";
    EXPECT_EQ(loaded.second, saved.second) << "the board";
    data = DataManager::getInstance();
}
