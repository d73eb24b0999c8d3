// The game-services listener layer against a recording plug-in: the player's rank from the scores answer,
// the time fetch after a status change, the time-only delivery, the restore with its backup and the refusal
// of a damaged payload, and the listener registration that follows the layer from scene to scene.
#include <filesystem>

#include "Game.h"
#include "GameServices.h"
#include "Loading.h"
#include "engine/Director.h"
#include "engine/render/Label.h"
#include "engine/support/Base64.h"
#include "platform/HostMethodIds.h"
#include "platform/HostMethods.h"
#include "platform/RecordingHost.h"
#include "services/ServicesFixture.h"
#include "tessark_config.h"

using tk::platform::SavedGame;
using namespace tk::platform::services_status;

namespace {

// Builds the game the plug-in hands to the layer. The default name is the one the layer accepts;
// the time-fetch test passes another name to see the delivery ignored. The payload is copied byte
// for byte, so text that is no valid save can be delivered too.
SavedGame savedGame(const std::string& payload, int32_t time, const std::string& name = "save_data") {
    return SavedGame{name, std::vector<uint8_t>(payload.begin(), payload.end()), time};
}

}  // namespace

TEST(GameServicesRank, TheFirstObjectsRankTruncatedOrNothing) {
    // Truncation is toward zero: 12.9 gives 12 and -2.7 gives -2, where rounding down would give
    // -3. Only the first object counts, and its rank must be a number, not a string. 1e300 is a
    // valid double far outside int, and 1e999 overflows even a double; both must give nothing
    // instead of a converted value.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {R"([{"rank":12.0}])", 12},
        {R"([{"rank":12.9,"score":5}])", 12},
        {R"([{"rank":3},{"rank":4}])", 3},
        {R"([{"rank":-2.7}])", -2},
        {"[]", std::nullopt},
        {R"({"rank":12})", std::nullopt},
        {R"([{"rank":"12"}])", std::nullopt},
        {R"([{"score":12}])", std::nullopt},
        {R"([12])", std::nullopt},
        {R"([{"rank":1e300}])", std::nullopt},
        {R"([{"rank":1e999}])", std::nullopt},
        {R"([{"rank":12)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, rank] : cases) EXPECT_EQ(GameServices::parseRank(text), rank) << text;
}

class GameServicesTest : public ServicesFixture {
  protected:
    // A scene of its own holding a fresh layer, running.
    GameServices* runLayer() {
        // The layer is added before the scene runs, and one frame of zero length passes before a
        // test uses it. The scene holds the layer, so tests use the returned pointer without
        // deleting it.
        auto* scene = tk::Scene::create();
        GameServices* layer = GameServices::create();
        scene->addChild(layer);
        runScene(scene);
        step(0);
        return layer;
    }
};

TEST_F(GameServicesTest, PlaySceneHoldsTheLayerAndShowsTheRankWhenItArrives) {
    Game* game = Game::scene();
    runScene(game);
    step(0);
    auto* layer = dynamic_cast<GameServices*>(game->getChildByTag(Game::TAG_SERVICES));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(listener(), layer);
    EXPECT_EQ(plugin.count("centred highscore 2 2 1"), 1) << "the rank is asked for when the board is dealt";
    // Looked up by tag at every call, so the checks hold whether the title is changed in place or
    // replaced by a new label.
    auto title = [game] { return dynamic_cast<tk::Label*>(game->getChildByTag(Game::TAG_HIGH_SCORE_TITLE)); };
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->getString(), "HIGH SCORE");

    testing::internal::CaptureStdout();
    // The text [{"rank":12.9}] is 15 bytes long, the count the log line gives, and its rank is cut
    // to the 12 that the title then shows.
    listener()->onPlayerCenteredScores("highscore", 2, 2, R"([{"rank":12.9}])");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "player-centred scores: 15 bytes, rank 12\n");
    EXPECT_EQ(data->getGameCenterRank(), 12);
    EXPECT_EQ(title()->getString(), "HIGH SCORE(#12)");

    // An empty list, an object in place of the list and unreadable text carry no rank, so the 12
    // from before must survive each of them.
    for (const char* unchanged : {"[]", R"({"rank":3})", "not json"}) {
        listener()->onPlayerCenteredScores("highscore", 2, 2, unchanged);
        EXPECT_EQ(data->getGameCenterRank(), 12) << unchanged;
    }
}

TEST_F(GameServicesTest, ConnectedAfterASignInFetchesTheTimeOnceNotConnectedClearsIt) {
    GameServices* layer = runLayer();
    int continued = 0;
    layer->setStatusChangeCallback([&] { ++continued; });
    // Drops whatever the layer requested while starting, so the exact comparison below sees only
    // the fetch caused by the status change.
    plugin.requests.clear();

    // A time of -1 stands for not yet fetched: with it a connection asks for the saved games,
    // while the known time set further down does not.
    data->setCloudSaveTime(-1);
    listener()->onConnectionStatusChanged(kConnected);
    EXPECT_EQ(plugin.requests, std::vector<std::string>{"load all"});
    EXPECT_TRUE(layer->isLoadTimeOnly());
    EXPECT_EQ(continued, 1);

    // Connected again with a known time: nothing more to fetch.
    listener()->onLoadGameData(nullptr, "");
    data->setCloudSaveTime(1700000000);
    listener()->onConnectionStatusChanged(kConnected);
    EXPECT_EQ(plugin.count("load all"), 1);
    EXPECT_EQ(data->getCloudSaveTime(), 1700000000);

    // Each failure starts again from -1 with an empty request list, so the 0 and the missing
    // request are the work of that status alone.
    for (int status : {kUnreachable, kCancelled, kWrongPassword}) {
        data->setCloudSaveTime(-1);
        plugin.requests.clear();
        listener()->onConnectionStatusChanged(status);
        EXPECT_EQ(data->getCloudSaveTime(), 0) << status;
        EXPECT_TRUE(plugin.requests.empty()) << status;
    }
    // Two connected statuses and three failures make five calls; the null game delivered in
    // between adds none.
    EXPECT_EQ(continued, 5);
}

TEST_F(GameServicesTest, ATimeFetchSetsTheTimeAndSummaryAndLeavesTheStore) {
    GameServices* layer = runLayer();
    int continued = 0;
    layer->setStatusChangeCallback([&] { ++continued; });
    data->setDiamond(77);
    data->save();
    // The payload holds 77 diamonds while the store goes back to 3. With the two different, a time
    // fetch that wrongly restored the payload would show in the store and in the diamond count.
    const std::string payload = data->base64Encode();
    data->setDiamond(3);
    data->save();
    const std::string store = fileText(data->getDbPath());

    listener()->onLoadGameData(nullptr, "");
    const SavedGame other = savedGame(payload, 1600000000, "another_game");
    listener()->onLoadGameData(&other, "");
    EXPECT_EQ(continued, 0) << "absent games and other names are ignored";
    // Ignored deliveries must not use up the time-only mode, or the next real one would be taken
    // as a restore.
    EXPECT_TRUE(layer->isLoadTimeOnly());

    const SavedGame game = savedGame(payload, 1700000123);
    listener()->onLoadGameData(&game, "");
    EXPECT_EQ(data->getCloudSaveTime(), 1700000123);
    EXPECT_FALSE(layer->isLoadTimeOnly());
    EXPECT_EQ(continued, 1);
    // The summary is read from the payload, hence 77, while the running game keeps its 3.
    ASSERT_TRUE(layer->getCloudSummary());
    EXPECT_EQ(layer->getCloudSummary()->diamond, 77);
    EXPECT_EQ(fileText(data->getDbPath()), store);
    EXPECT_EQ(data->getDiamond(), 3);
    // A backup is made only when a store is replaced, which a time fetch never does.
    EXPECT_FALSE(std::filesystem::exists(data->getCloudBackupPath()));
}

TEST_F(GameServicesTest, LoadRestoresKeepsTheReplacedStoreAndRestartsThroughLoading) {
    GameServices* layer = runLayer();
    data->setDiamond(77);
    data->save();
    const std::string payload = data->base64Encode();
    data->setDiamond(3);
    data->save();
    // Taken before the restore, since the backup must match the replaced store exactly, with its 3
    // diamonds.
    const std::string replaced = fileText(data->getDbPath());
    const SavedGame game = savedGame(payload, 1700000123);
    listener()->onLoadGameData(&game, "");  // the time fetch

    // The first delivery ended the time-only mode, so the same game delivered after this request
    // is restored.
    layer->load();
    EXPECT_EQ(plugin.requests.back(), "load all");
    listener()->onLoadGameData(&game, "");
    EXPECT_EQ(DataManager::getInstance()->getDiamond(), 77);
    EXPECT_EQ(fileText(DataManager::getInstance()->getCloudBackupPath()), replaced);
    step(0);
    ASSERT_NE(runningScene(), nullptr);
    bool loading = false;
    for (tk::Node* child : runningScene()->getChildren()) loading |= dynamic_cast<Loading*>(child) != nullptr;
    EXPECT_TRUE(loading) << "the restored store is read again through the loading scene";
    // A restore may leave another DataManager instance in place, so the fixture's pointer is
    // renewed for whatever uses it afterwards.
    data = DataManager::getInstance();
}

TEST_F(GameServicesTest, ADamagedOrOversizedPayloadIsRefusedAndTheStoreStays) {
    // Records the calls made to the host and answers the alert, so the refusals can be counted at
    // the end.
    tk::platform::RecordingHost host(tk::platform::HostMethods::instance(), TESSARK_HOST_CLASS);
    host.answer(tk::platform::host::kShowAlertView);
    GameServices* layer = runLayer();
    int continued = 0;
    layer->setStatusChangeCallback([&] { ++continued; });
    data->setDiamond(3);
    data->save();
    const std::string store = fileText(data->getDbPath());
    // Even an empty payload completes a time fetch and runs the callback, which is the 1 in the
    // final count.
    const SavedGame first = savedGame("", 1);
    listener()->onLoadGameData(&first, "");  // the time fetch

    const std::string cut = data->base64Encode().substr(0, 2000);
    // Every character is a valid base64 letter, so the length, four above the limit, is what sets
    // this case apart from the unreadable text.
    const std::string oversized(DataManager::CLOUD_PAYLOAD_MAX + 4, 'A');
    for (const std::string& payload : {std::string("not a payload"), cut, oversized}) {
        // Each payload needs its own request, so that it arrives as a restore and not as an
        // unasked delivery.
        layer->load();
        const SavedGame game = savedGame(payload, 1700000123);
        testing::internal::CaptureStderr();
        listener()->onLoadGameData(&game, "");
        EXPECT_NE(testing::internal::GetCapturedStderr().find("the store is kept"), std::string::npos);
        EXPECT_EQ(DataManager::getInstance(), data) << "the game goes on with its state";
        EXPECT_EQ(fileText(data->getDbPath()), store);
        EXPECT_EQ(data->getDiamond(), 3);
    }
    EXPECT_FALSE(std::filesystem::exists(data->getCloudBackupPath()));
    EXPECT_EQ(host.callsOf("showAlertView").size(), 3u);
    EXPECT_EQ(continued, 1 + 3) << "the waiting window goes after each refusal";
}

TEST_F(GameServicesTest, TheListenerFollowsTheLayerFromSceneToScene) {
    GameServices* first = runLayer();
    EXPECT_EQ(listener(), first);
    auto* next = tk::Scene::create();
    GameServices* second = GameServices::create();
    next->addChild(second);
    // The new layer registers while the old scene is being replaced. The old layer's departure
    // must not clear that registration, whereas removing the current layer must leave no listener
    // behind.
    tk::Director::getInstance()->replaceScene(next);
    step(0);
    EXPECT_EQ(listener(), second);
    second->removeFromParent();
    EXPECT_EQ(listener(), nullptr);
}
