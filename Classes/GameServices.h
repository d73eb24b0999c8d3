// The game's listener of the game-services plug-in: an invisible layer that a scene adds to itself so that,
// while the scene runs, the plug-in's answers reach it. It keeps the known time of the saved game, stores
// the player's rank, saves the store to the cloud and restores it from there.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "DataManager.h"
#include "engine/scene/Scene.h"
#include "platform/GameServicesPlugin.h"

class GameServices : public tk::LayerColor, public tk::platform::GameServicesListener {
  public:
    // The one saved game the game reads and writes.
    static constexpr const char* SAVED_GAME_NAME = "save_data";

    static GameServices* create();
    bool init() override;

    // Marks the next delivered saved game as a time fetch and asks the plug-in for the saved games (once the
    // layer is on screen and holds the listener).
    void initData();
    // Runs after every connection-status change and every time fetch; setting it fetches the time.
    void setStatusChangeCallback(const std::function<void()>& callback);
    // Runs when the player's rank has changed.
    void setRankChangeCallback(const std::function<void()>& callback) { rankChangeCallback = callback; }
    // Saves the store, then uploads it as the saved game.
    void save();
    // Asks for the saved games; the delivered one is restored unless a time fetch is still pending.
    void load();
    bool isLoadTimeOnly() const { return loadTimeOnly; }
    // What the cloud copy holds, read at the last time fetch; nothing when none was read.
    const std::optional<StoreSummary>& getCloudSummary() const { return cloudSummary; }

    void onEnter() override;
    void onExit() override;

    void onConnectionStatusChanged(int status) override;
    void onLoadGameData(const tk::platform::SavedGame* game, const std::string& error) override;
    void onSaveGameData(bool success, const std::string& error) override;
    void onPlayerCenteredScores(const std::string& leaderboard, int timeScope, int collection,
                                const std::string& scores) override;

    // The player's rank in a player-centred scores answer: the first object's "rank", truncated.
    static std::optional<int> parseRank(const std::string& scores);

  protected:
    GameServices() = default;

  private:
    void runStatusChangeCallback();
    // Restores the delivered payload and restarts through the loading scene; a refused payload keeps the
    // game as it is and says so.
    void restore(const std::string& payload);

    std::function<void()> statusChangeCallback;
    std::function<void()> rankChangeCallback;
    bool loadTimeOnly = true;
    bool fetchOnEnter = false;
    std::optional<StoreSummary> cloudSummary;
};
