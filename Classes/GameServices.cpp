// The game-services listener layer: registration that follows the layer, the time fetch and the restore of
// the saved game "save_data", the upload, and the player's rank from the player-centred scores.
#include "GameServices.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "NativeCodeLauncher.h"
#include "ScreenFlow.h"
#include "TranslateManager.h"
#include "common/JsonText.h"

using tk::platform::GameServicesPlugin;
using tk::platform::SavedGame;
using tk::platform::services_status::kConnected;

namespace {
GameServicesPlugin* plugin() { return GameServicesPlugin::installed(); }
}  // namespace

GameServices* GameServices::create() {
    auto* layer = new GameServices();
    return tk::autoreleaseIfInitialised(layer, layer->init());
}

bool GameServices::init() { return initWithColor(tk::Color4B(255, 0, 0, 0)); }

void GameServices::initData() {
    loadTimeOnly = true;
    // Asked before the layer holds the listener, the answer could reach the scene still on screen.
    if (!isRunning()) {
        fetchOnEnter = true;
        return;
    }
    if (plugin()) plugin()->loadAllGameData();
}

void GameServices::setStatusChangeCallback(const std::function<void()>& callback) {
    initData();
    statusChangeCallback = callback;
}

void GameServices::save() {
    DataManager* data = DataManager::getInstance();
    data->save();
    const std::string payload = data->base64Encode();
    if (plugin())
        plugin()->saveGameData(SAVED_GAME_NAME, reinterpret_cast<const uint8_t*>(payload.data()),
                               payload.size());
}

void GameServices::load() {
    if (plugin()) plugin()->loadAllGameData();
}

void GameServices::onEnter() {
    LayerColor::onEnter();
    if (plugin()) plugin()->setListener(this);
    // A rank asked for while building the scene may have reached the scene before this one.
    if (rankChangeCallback) rankChangeCallback();
    if (fetchOnEnter) {
        fetchOnEnter = false;
        initData();
    }
}

void GameServices::onExit() {
    // Only this layer's registration: another scene's layer may hold the listener by now.
    if (plugin() && plugin()->listener() == this) plugin()->removeListener();
    LayerColor::onExit();
}

void GameServices::runStatusChangeCallback() {
    if (statusChangeCallback) statusChangeCallback();
}

void GameServices::onConnectionStatusChanged(int status) {
    DataManager* data = DataManager::getInstance();
    if (status > kConnected) data->setCloudSaveTime(0);
    if (data->getCloudSaveTime() < 0) initData();
    runStatusChangeCallback();
}

void GameServices::onLoadGameData(const SavedGame* game, const std::string&) {
    if (!game || game->name != SAVED_GAME_NAME) return;
    const std::string payload(game->data.begin(), game->data.end());
    if (loadTimeOnly) {
        DataManager* data = DataManager::getInstance();
        data->setCloudSaveTime(game->lastModified);
        cloudSummary = data->readPayloadSummary(payload);
        loadTimeOnly = false;
        runStatusChangeCallback();
        return;
    }
    restore(payload);
}

void GameServices::restore(const std::string& payload) {
    if (!DataManager::getInstance()->cloudLoad(payload)) {
        NativeCodeLauncher::showAlertView(TranslateManager::getInstance()->getString("cloud_load_failed"));
        runStatusChangeCallback();
        return;
    }
    DataManager::destroyInstance();
    ScreenFlow::showLoading();
}

void GameServices::onSaveGameData(bool, const std::string&) { initData(); }

void GameServices::onPlayerCenteredScores(const std::string&, int, int, const std::string& scores) {
    const std::optional<int> rank = parseRank(scores);
    // One line of what arrived, never the answer itself: a server decides its size.
    std::printf("player-centred scores: %zu bytes, rank %s\n", scores.size(),
                rank ? std::to_string(*rank).c_str() : "none");
    if (!rank) return;
    DataManager::getInstance()->setGameCenterRank(*rank);
    if (rankChangeCallback) rankChangeCallback();
}

std::optional<int> GameServices::parseRank(const std::string& scores) {
    picojson::value root;
    if (!tessark::parseJson(scores, root) || !root.is<picojson::array>()) return std::nullopt;
    const picojson::array& entries = root.get<picojson::array>();
    if (entries.empty() || !entries.front().is<picojson::object>()) return std::nullopt;
    const picojson::value& rank = entries.front().get("rank");
    if (!rank.is<double>()) return std::nullopt;
    const double value = std::trunc(rank.get<double>());
    // Far outside any leaderboard; a cast would be undefined.
    if (!(value >= double(INT_MIN) && value <= double(INT_MAX))) return std::nullopt;
    return static_cast<int>(value);
}
