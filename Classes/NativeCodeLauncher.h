// The game's one bridge to its host: static calls to the host's methods (by name and signature), the URL
// opener, the game-services plug-in, and the two entry points through which the host reports back.
#pragma once

#include <functional>
#include <string>

// All operations are static and run on the engine's main thread. A host method the host does not offer
// makes its operation a no-op that returns false or empty text.
namespace tk {
struct HttpResponse;
}

class NativeCodeLauncher {
  public:
    NativeCodeLauncher() = delete;

    // Host: a local notification showing `message` after `delaySeconds` under `id`. `unused` is not sent.
    static void setLocalNotification(const std::string& message, int delaySeconds, int id, int unused);
    // Host: withdraws the pending notification `id` (harmless when none is pending).
    static void cancelLocalNotification(int id);
    // Host: records an analytics screen view.
    static void sendScreen(const char* screenName);
    // Host: the published version name ("1.2"), empty when the host gives none.
    static std::string getStoreVersionNo();
    static bool isNetworkConnected();
    // Host: an alert with `message`; returns at once, the player dismisses it.
    static void showAlertView(const std::string& message);
    // Host: the share sheet with `text` and the image at `imagePath`. `successMessage` is not sent.
    static void openShareDialog(const char* text, const char* imagePath, const std::string& successMessage);
    // Host: a busy indicator covering the screen until dissmissProgress().
    static void showProgress();
    static void dissmissProgress();
    // Host: closes the app.
    static void applicationFinish();
    // Host: the desktop window fullscreen or windowed, whether it is fullscreen, its windowed size.
    static void setFullscreen(bool on);
    static bool isFullscreen();
    static void setWindowSize(int width, int height);
    // Host: true when a rewarded video can be shown at once.
    static bool isReadyVideo();
    // Host: starts loading a rewarded video; the host calls recevedVideo() when one is ready.
    static void requestRewardedVideo();
    // Host: shows a rewarded video. `onReward` replaces any pending continuation and runs once, when the
    // host reports didCompleteShowVideo(); it is kept even when the host has no video method.
    static void showVideo(const std::function<void()>& onReward);
    // Host: whether the app `appId` is installed; cached for the process after the first answer.
    static bool isInstalled(const std::string& appId);

    // Opens an http, https or market URL in the desktop's browser; other schemes are refused.
    static void openUrl(const char* url);
    // Opens the store page of `packageId` ("market://details?id=" + id).
    static void showReview(const std::string& packageId);
    // No effect on this platform: sign-in starts from the cloud-save screen.
    static void loginGameCenter();

    // Game services: shows the "highscore" leaderboard.
    static void openRanking();
    // Game services: submits `score` to "highscore".
    static void postHighScore(int score);
    // Game services: asks for the player-centred scores of "highscore" (answered to GameServices).
    static void receiveRank();
    // A request to the game's own server as the signed-in player (the daily board's submission); `answer`
    // gets the reply later. False, and nothing sent, when no player is signed in.
    static bool sendAsPlayer(const std::string& method, const std::string& path, const std::string& body,
                             std::function<void(const tk::HttpResponse&)> answer);

    // Entry point for the host: the player earned the reward; runs and empties the pending continuation.
    static void didCompleteShowVideo();
    // Entry point for the host: a rewarded video is ready; dispatches the custom event "videoMark".
    static void recevedVideo();
};
