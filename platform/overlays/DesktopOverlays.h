// The desktop host's overlays: the alert, the busy indicator, the rewarded video and the share sheet,
// drawn by the director above every scene (they stay through scene changes) and offered touches and the
// back key first. Registers the host methods "showAlertView", "showProgress", "dismissProgress",
// "isReadyVideo", "loadRewardedVideoAd", "showVideo" and "openShareDialog".
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "platform/HostMethods.h"
#include "platform/overlays/OverlayTexts.h"

namespace tk {
class Node;
}

namespace tk::platform {

class AlertOverlay;
class BusyOverlay;
class ShareSheet;
class VideoOverlay;

struct OverlaySettings {
    // Captions through the game's string table (English when empty).
    TranslateText translate;
    // The host's two reports back into the game (the bridge's entry points), run on the main thread.
    std::function<void()> onVideoEarned;
    std::function<void()> onVideoReady;
    // Where shared pictures are copied; empty: the user's pictures folder.
    std::string picturesDir;
    // Engine-clock seconds: loading a video, playing it to the reward, loading the next one after a show.
    float videoLoadSeconds = 1.5f;
    float videoSeconds = 5;
    float videoReloadSeconds = 4;
};

class DesktopOverlays {
  public:
    // Puts the overlays' root node on the director.
    explicit DesktopOverlays(OverlaySettings settings);
    // Takes the root node off the director (when it is still there). The overlays end with the root node,
    // also when the director ends it first.
    ~DesktopOverlays();
    DesktopOverlays(const DesktopOverlays&) = delete;
    DesktopOverlays& operator=(const DesktopOverlays&) = delete;

    // Registers the overlay host methods under `classPath`; the overlays must outlive the registration.
    void install(HostMethods& registry, const std::string& classPath);

    // Shows `message` with an OK button; returns at once. Alerts shown while one is up wait their turn.
    void showAlert(const std::string& message);
    // The busy indicator, shown once however often it is asked for, until dismissProgress().
    void showProgress();
    void dismissProgress();
    // Starts loading a video unless one is ready or loading; onVideoReady runs when it is ready.
    void loadVideo();
    bool isVideoReady() const;
    // Plays the ready video (nothing without one). Watched to its end, onVideoEarned runs on the next
    // frame; skipped, nothing is earned. Either way the next video is loaded a little later.
    void showVideo();
    // Copies the picture to the pictures folder and opens the share sheet saying where (or that the copy
    // failed); it takes the place of the busy indicator and of an open sheet.
    void openShareDialog(const std::string& text, const std::string& imagePath);

    // What is on screen.
    Node* root() const { return root_.get(); }
    AlertOverlay* alert() const { return alert_; }
    BusyOverlay* busyIndicator() const { return busy_; }
    VideoOverlay* video() const { return video_; }
    ShareSheet* shareSheet() const { return shareSheet_; }
    // The path of the last picture copied by the share sheet (empty when the copy failed).
    const std::string& lastSharedPicture() const { return lastSharedPicture_; }

  private:
    void showNextAlert();
    void startLoading(float seconds);
    void closeVideo(bool earned);
    void closeShareSheet();
    void removeOverlay(Node* overlay);
    // Forgets every overlay (the director has ended the root node).
    void dropOverlays();
    Node* topOverlay() const;

    OverlaySettings settings_;
    OverlayTexts texts_;
    RefPtr<Node> root_;
    std::deque<std::string> waitingAlerts_;
    AlertOverlay* alert_ = nullptr;
    BusyOverlay* busy_ = nullptr;
    VideoOverlay* video_ = nullptr;
    ShareSheet* shareSheet_ = nullptr;
    bool videoReady_ = false;
    bool videoLoading_ = false;
    std::string lastSharedPicture_;
};

}  // namespace tk::platform
