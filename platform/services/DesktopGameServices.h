// The desktop's game-services plug-in: it speaks HTTP to the game's server. Sign-in through an overlay
// (the player name, and a password on a shared server), creating the account the first time; the session
// token is kept in the data folder, the password never. Leaderboard, player-centred scores and the saved
// game. Every answer reaches the listener later, on the main thread, never inside the call that asked.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/GameServicesPlugin.h"
#include "platform/overlays/OverlayTexts.h"

namespace tk {
class Node;
struct HttpResponse;
}  // namespace tk

namespace tk::platform {

class LeaderboardOverlay;
class SignInOverlay;

struct DesktopGameServicesSettings {
    // The server's address, "http://host:port".
    std::string serverUrl;
    // The name the session is kept under: a session belongs to one server. The address when empty; the
    // server inside the game takes another port every run, so it goes by a name of its own.
    std::string serverName;
    // False for the server inside the game (one local player): the name alone signs in.
    bool askPassword = true;
    // Where the session is kept ("<data folder>/game-services.json").
    std::string sessionFile;
    // Offered in the name field (the desktop user's name).
    std::string suggestedName;
    // The node the overlays are shown on (the director's overlay node).
    std::function<Node*()> overlayParent;
    TranslateText translate;
};

class DesktopGameServices final : public GameServicesPlugin {
  public:
    explicit DesktopGameServices(DesktopGameServicesSettings settings);
    ~DesktopGameServices() override;
    DesktopGameServices(const DesktopGameServices&) = delete;
    DesktopGameServices& operator=(const DesktopGameServices&) = delete;

    bool isSignedIn() const override { return !token_.empty(); }
    void beginUserInitiatedSignIn() override;
    void signOut() override;
    void loadAllGameData() override;
    void saveGameData(const std::string& name, const uint8_t* data, std::size_t length) override;
    void showLeaderboard(const std::string& leaderboard) override;
    void submitScore(const std::string& leaderboard, long long score, const std::string& record) override;
    void requestPlayerCenteredScores(const std::string& leaderboard, int timeScope, int collection,
                                     int maxResults) override;
    bool sendAsPlayer(const std::string& method, const std::string& path, const std::string& body,
                      std::function<void(const HttpResponse&)> answer) override;

    const std::string& playerName() const { return name_; }
    // What is on screen (null when closed).
    SignInOverlay* signInOverlay() const { return signIn_; }
    LeaderboardOverlay* leaderboardOverlay() const { return leaderboard_; }
    // A name in the server's alphabet made from a desktop user name ("" when nothing is left).
    static std::string playerNameFrom(const std::string& userName);
    // The name of the user running the game (the account's, else $USER; "" when neither is known).
    static std::string desktopUserName();

  private:
    using Answer = std::function<void(const HttpResponse&)>;
    void send(const std::string& method, const std::string& path, const std::string& body, Answer answer);
    // Runs `work` in a later frame of the main thread (unless the plug-in has gone).
    void later(std::function<void()> work);
    // Runs `notice` on the listener in a later frame of the main thread.
    void notifyLater(std::function<void(GameServicesListener&)> notice);
    void notify(const std::function<void(GameServicesListener&)>& notice);
    void submitSignIn(const std::string& name, const std::string& password);
    void endSignIn(int status);
    // The server no longer knows the session: forget it and report the sign-out.
    void sessionRefused();
    bool refused(const HttpResponse& response);
    const std::string& serverName() const;
    void openLeaderboard(const std::string& leaderboard);
    void closeLeaderboard();

    DesktopGameServicesSettings settings_;
    OverlayTexts texts_;
    std::string token_;
    std::string name_;
    SignInOverlay* signIn_ = nullptr;
    LeaderboardOverlay* leaderboard_ = nullptr;
    int signInFailure_ = services_status::kCancelled;
    int pendingSubmits_ = 0;
    std::string leaderboardAfterSubmits_;
    unsigned long long nextLater_ = 0;
    // Answers and notices that arrive after the plug-in has gone are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tk::platform
