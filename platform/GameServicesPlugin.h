// The game-services plug-in as the game sees it: sign-in, one leaderboard, saved games, and the listener
// that receives every answer. Answers always arrive later, on the engine's main thread, never inside the
// call that asked. Without an installed plug-in the bridge's requests do nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tk {
struct HttpResponse;
}

namespace tk::platform {

// Connection status codes: 1000 is connected, every code above it is not.
namespace services_status {
inline constexpr int kConnected = 1000;
inline constexpr int kUnreachable = 1001;    // the server did not answer
inline constexpr int kRefused = 1002;        // the server refused the player or the session
inline constexpr int kCancelled = 1003;      // the player closed the sign-in
inline constexpr int kWrongPassword = 1004;  // the name is taken with another password
inline constexpr int kSignedOut = 1005;
}  // namespace services_status

// A saved game as the plug-in delivers it.
struct SavedGame {
    std::string name;
    std::vector<uint8_t> data;
    int32_t lastModified = 0;  // epoch seconds
};

class GameServicesListener {
  public:
    virtual ~GameServicesListener() = default;
    virtual void onConnectionStatusChanged(int status) = 0;
    // `game` is null when there is none (or the load failed; then `error` says why).
    virtual void onLoadGameData(const SavedGame* game, const std::string& error) = 0;
    virtual void onSaveGameData(bool success, const std::string& error) = 0;
    // `scores` is a JSON array of score objects around the player, the player's first, with "rank".
    virtual void onPlayerCenteredScores(const std::string& leaderboard, int timeScope, int collection,
                                        const std::string& scores) = 0;
};

class GameServicesPlugin {
  public:
    virtual ~GameServicesPlugin() = default;

    virtual bool isSignedIn() const = 0;
    // Starts the sign-in; the outcome arrives as a connection-status change.
    virtual void beginUserInitiatedSignIn() = 0;
    // Forgets the session; reported as the status kSignedOut.
    virtual void signOut() = 0;
    // Answered by one onLoadGameData per saved game (one with null when there is none).
    virtual void loadAllGameData() = 0;
    virtual void saveGameData(const std::string& name, const uint8_t* data, std::size_t length) = 0;

    virtual void showLeaderboard(const std::string& leaderboard) = 0;
    // `record`: the text of the game's record that proves the score (empty: none).
    virtual void submitScore(const std::string& leaderboard, long long score, const std::string& record) = 0;
    // Asks for `maxResults` scores around the player; the answer goes to the listener.
    virtual void requestPlayerCenteredScores(const std::string& leaderboard, int timeScope, int collection,
                                             int maxResults) = 0;
    // Sends `body` to `path` of the game's own server as the signed-in player; `answer` gets the reply later,
    // on the main thread. False, and nothing sent, when no player is signed in (or the plug-in speaks to
    // another service).
    virtual bool sendAsPlayer(const std::string& /*method*/, const std::string& /*path*/,
                              const std::string& /*body*/,
                              std::function<void(const HttpResponse&)> /*answer*/) {
        return false;
    }

    // One listener at a time; setting one replaces the previous. Not owned.
    void setListener(GameServicesListener* listener) { listener_ = listener; }
    void removeListener() { listener_ = nullptr; }
    GameServicesListener* listener() const { return listener_; }

    // The installed plug-in, or null. Not owned.
    static GameServicesPlugin* installed();
    static void install(GameServicesPlugin* plugin);

  private:
    GameServicesListener* listener_ = nullptr;
};

}  // namespace tk::platform
