// The game-services plug-in as the bridge sees it: leaderboard requests. Without an installed plug-in the
// requests do nothing.
#pragma once

#include <string>

namespace tk::platform {

class GameServicesPlugin {
  public:
    virtual ~GameServicesPlugin() = default;

    virtual void showLeaderboard(const std::string& leaderboard) = 0;
    virtual void submitScore(const std::string& leaderboard, long long score) = 0;
    // Asks for `maxResults` scores around the player; the answer goes to the plug-in's listener.
    virtual void requestPlayerCenteredScores(const std::string& leaderboard, int timeScope, int collection,
                                             int maxResults) = 0;

    // The installed plug-in, or null. Not owned.
    static GameServicesPlugin* installed();
    static void install(GameServicesPlugin* plugin);
};

}  // namespace tk::platform
