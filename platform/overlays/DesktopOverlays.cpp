// The overlay host methods: the alert queue, the busy indicator, the rewarded video's ready / playing
// cycle and the share sheet, on the director's overlay node.
#include "platform/overlays/DesktopOverlays.h"

#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/TextureCache.h"
#include "engine/support/WallClock.h"
#include "platform/overlays/AlertOverlay.h"
#include "platform/overlays/BusyOverlay.h"
#include "platform/overlays/PicturesFolder.h"
#include "platform/overlays/ShareSheet.h"
#include "platform/overlays/VideoOverlay.h"

namespace tk::platform {

namespace {
// Stacking of the overlays: the busy indicator covers everything, alerts stand above a video or a sheet.
constexpr int Z_VIDEO = 10;
constexpr int Z_SHARE_SHEET = 20;
constexpr int Z_ALERT = 30;
constexpr int Z_BUSY = 40;

// closeVideo() schedules under both keys on the same node, so they must differ to stay separate.
const std::string LOAD_VIDEO_KEY = "overlays.loadVideo";
const std::string VIDEO_EARNED_KEY = "overlays.videoEarned";

// The director's overlay node. When the director ends it (reset, shutdown) the overlays go with it, while
// the renderer their textures belong to is still there.
class OverlayRoot : public Node {
  public:
    static OverlayRoot* create(std::function<void()> onEnded) {
        auto* root = new OverlayRoot();
        root->onEnded_ = std::move(onEnded);
        return autoreleaseIfInitialised(root, root->init());
    }
    void onExit() override {
        Node::onExit();
        if (onEnded_) onEnded_();
    }

  private:
    std::function<void()> onEnded_;
};

// A missing or non-text argument reads as empty text; the static string keeps the returned
// reference valid.
const std::string& textArg(const HostArgs& args, size_t index) {
    static const std::string empty;
    const std::string* text = index < args.size() ? std::get_if<std::string>(&args[index]) : nullptr;
    return text ? *text : empty;
}
}  // namespace

DesktopOverlays::DesktopOverlays(OverlaySettings settings)
    : settings_(std::move(settings)), texts_(settings_.translate) {
    // The callback holds this object, and exiting the root clears the raw overlay pointers along
    // with the nodes.
    root_ = RefPtr<Node>(OverlayRoot::create([this] { dropOverlays(); }));
    auto* keys = EventListenerKeyboard::create();
    // The back key belongs to the topmost overlay while one is up; the scene underneath never sees it.
    keys->onKeyPressed = [this](KeyCode code, Event* event) {
        // The press is swallowed here, while the overlay acts on the release below.
        if (code == KeyCode::KEY_BACK && topOverlay()) event->stopPropagation();
    };
    keys->onKeyReleased = [this](KeyCode code, Event* event) {
        Node* top = code == KeyCode::KEY_BACK ? topOverlay() : nullptr;
        if (!top) return;
        event->stopPropagation();
        // The cast holds as long as nothing but Overlay objects is added to the root.
        static_cast<Overlay*>(top)->onBack();
    };
    root_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, root_.get());
    Director::getInstance()->setOverlayNode(root_.get());
}

DesktopOverlays::~DesktopOverlays() {
    Director* director = Director::getInstance();
    // The slot is cleared only if it still holds this root, so a node set by someone else stays.
    // If clearing makes the root exit, dropOverlays() still finds the members alive.
    if (director->getOverlayNode() == root_.get()) director->setOverlayNode(nullptr);
    // dropOverlays() forgets the sheet without releasing its picture's texture, so that is done
    // here.
    if (!lastSharedPicture_.empty()) TextureCache::getInstance().removeTextureForKey(lastSharedPicture_);
}

// The registered callbacks hold this object and the destructor does not remove them, so it must
// outlive their use.
void DesktopOverlays::install(HostMethods& registry, const std::string& classPath) {
    // A host method of no result.
    auto action = [](std::function<void(const HostArgs&)> body) {
        return [body = std::move(body)](const HostArgs& args) {
            body(args);
            return HostValue{};
        };
    };
    registry.add(classPath, host::kShowAlertView,
                 action([this](const HostArgs& args) { showAlert(textArg(args, 0)); }));
    registry.add(classPath, host::kShowProgress, action([this](const HostArgs&) { showProgress(); }));
    registry.add(classPath, host::kDismissProgress, action([this](const HostArgs&) { dismissProgress(); }));
    registry.add(classPath, host::kIsReadyVideo,
                 [this](const HostArgs&) { return HostValue{isVideoReady()}; });
    registry.add(classPath, host::kLoadRewardedVideoAd, action([this](const HostArgs&) { loadVideo(); }));
    registry.add(classPath, host::kShowVideo, action([this](const HostArgs&) { showVideo(); }));
    registry.add(classPath, host::kOpenShareDialog, action([this](const HostArgs& args) {
                     openShareDialog(textArg(args, 0), textArg(args, 1));
                 }));
}

// --- alert ---

void DesktopOverlays::showAlert(const std::string& message) {
    // Alerts show one at a time in order of arrival; while one is up, its dismissal brings the
    // next.
    waitingAlerts_.push_back(message);
    if (!alert_) showNextAlert();
}

void DesktopOverlays::showNextAlert() {
    // A loop, because a failed create leaves alert_ null and the next message should still get its
    // turn. A successful one ends it.
    while (!alert_ && !waitingAlerts_.empty()) {
        // Copied, since pop_front() destroys the stored string.
        const std::string message = waitingAlerts_.front();
        waitingAlerts_.pop_front();
        alert_ = AlertOverlay::create(message, texts_.ok(), [this] {
            removeOverlay(alert_);
            // Must be null before showNextAlert(), which does nothing while an alert is set.
            alert_ = nullptr;
            showNextAlert();
        });
        if (alert_) root_->addChild(alert_, Z_ALERT);
    }
}

// --- busy indicator ---

void DesktopOverlays::showProgress() {
    // Repeated calls do not nest: one dismissProgress() ends them all.
    if (busy_) return;
    busy_ = BusyOverlay::create(texts_.pleaseWait());
    if (busy_) root_->addChild(busy_, Z_BUSY);
}

void DesktopOverlays::dismissProgress() {
    removeOverlay(busy_);
    busy_ = nullptr;
}

// --- rewarded video ---

void DesktopOverlays::loadVideo() { startLoading(settings_.videoLoadSeconds); }

void DesktopOverlays::startLoading(float seconds) {
    // One video at most is loading or waiting, so repeated requests do not start a second timer.
    if (videoReady_ || videoLoading_) return;
    videoLoading_ = true;
    root_->scheduleOnce(
        [this](float) {
            // Both flags change before the hook runs, so a hook that asks isVideoReady() gets the
            // new state.
            videoLoading_ = false;
            videoReady_ = true;
            if (settings_.onVideoReady) settings_.onVideoReady();
        },
        seconds, LOAD_VIDEO_KEY);
}

// loadVideo() may run while a video plays, as showVideo() has cleared videoReady_ by then. The new
// video counts as ready once the playing one has closed.
bool DesktopOverlays::isVideoReady() const { return videoReady_ && !video_; }

void DesktopOverlays::showVideo() {
    if (!isVideoReady()) return;
    // The loaded video is used up before the overlay exists. If creation fails, the reload below
    // replaces it and no reward is reported.
    videoReady_ = false;
    video_ =
        VideoOverlay::create(settings_.videoSeconds, texts_, [this](bool earned) { closeVideo(earned); });
    if (video_) {
        root_->addChild(video_, Z_VIDEO);
    } else {
        startLoading(settings_.videoReloadSeconds);
    }
}

void DesktopOverlays::closeVideo(bool earned) {
    removeOverlay(video_);
    video_ = nullptr;
    // Reported from the clock, not from inside the overlay's own call-backs: the reward may change scenes.
    if (earned)
        root_->scheduleOnce(
            [this](float) {
                if (settings_.onVideoEarned) settings_.onVideoEarned();
            },
            0, VIDEO_EARNED_KEY);
    // Reloads whether or not the reward was earned; does nothing if a video was already loaded or
    // requested during playback.
    startLoading(settings_.videoReloadSeconds);
}

// --- share sheet ---

void DesktopOverlays::openShareDialog(const std::string& text, const std::string& imagePath) {
    // The busy indicator stands above the sheet (40 over 20) and would cover it.
    dismissProgress();
    // Must come before lastSharedPicture_ is overwritten below: closing the old sheet releases its
    // texture by that path.
    closeShareSheet();
    const std::string folder = settings_.picturesDir.empty() ? userPicturesDir() : settings_.picturesDir;
    lastSharedPicture_ = copyPictureInto(imagePath, folder, WallClock::now());
    shareSheet_ = ShareSheet::create(text, lastSharedPicture_, texts_, [this] { closeShareSheet(); });
    if (shareSheet_) root_->addChild(shareSheet_, Z_SHARE_SHEET);
}

void DesktopOverlays::closeShareSheet() {
    // Without an open sheet nothing happens, so openShareDialog() can call this every time.
    if (!shareSheet_) return;
    removeOverlay(shareSheet_);
    shareSheet_ = nullptr;
    if (!lastSharedPicture_.empty()) TextureCache::getInstance().removeTextureForKey(lastSharedPicture_);
}

// --- common ---

void DesktopOverlays::dropOverlays() {
    // The members below are plain pointers to these children, so they are reset at once. Waiting
    // alerts are discarded, not shown later.
    root_->removeAllChildren();
    alert_ = nullptr;
    busy_ = nullptr;
    video_ = nullptr;
    shareSheet_ = nullptr;
    waitingAlerts_.clear();
    // Left true after its timer is gone, this flag would make startLoading() refuse each later
    // request. videoReady_ is kept, so a loaded video stays available.
    videoLoading_ = false;
}

void DesktopOverlays::removeOverlay(Node* overlay) {
    if (overlay) overlay->removeFromParent();
}

Node* DesktopOverlays::topOverlay() const {
    const auto& shown = root_->getChildren();
    // The last child is taken as the topmost. Null means no overlay is up, and the back key goes
    // on to the scene.
    return shown.empty() ? nullptr : shown.back();
}

}  // namespace tk::platform
