// The bridge's operations: host calls through the registry of host methods, the URL opener, the
// game-services plug-in, the pending rewarded-video continuation and the installed-app cache.
#include "NativeCodeLauncher.h"

#include <climits>
#include <cstdio>
#include <map>

#include "GameEvents.h"
#include "GameRecords.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "platform/GameServicesPlugin.h"
#include "platform/HostMethods.h"
#include "platform/UrlOpener.h"
#include "tessark_config.h"

using tk::platform::HostArgs;
using tk::platform::HostMethodId;
using tk::platform::HostValue;
namespace host = tk::platform::host;

namespace {

// Passes the game's requests to the platform and turns the loosely typed answers into plain
// values. Most calls go through callHost, which looks up a registered method and gives an empty
// value when there is none; asBool and asText read that as false or empty text. Scores and player
// requests go to the game-services plug-in and do nothing without it. Two pieces of state last for
// the run: the reward waiting for a video, set by showVideo and used up by didCompleteShowVideo,
// and the installed-app answers.
constexpr const char* kLeaderboard = "highscore";
constexpr const char* kStoreDetailsPrefix = "market://details?id=";

// Zero means not asked, which is also what a new map entry of type int starts with.
enum InstalledState { kNotAsked = 0, kNotInstalled = 1, kInstalled = 2 };

// Returns a reference to the single slot, so callers assign through the call. It holds one reward
// at a time.
std::function<void()>& pendingVideoReward() {
    static std::function<void()> slot;
    return slot;
}

std::map<std::string, int>& installedApps() {
    static std::map<std::string, int> cache;
    return cache;
}

// Calls the host method `id`; an absent method gives no value (std::monostate).
HostValue callHost(const HostMethodId& id, const HostArgs& args = {}) {
    // The lookup is made at every call, and name and signature must both match what was
    // registered.
    const tk::platform::HostMethod* method =
        tk::platform::HostMethods::instance().find(TESSARK_HOST_CLASS, id.name, id.signature);
    return method ? (*method)(args) : HostValue{};
}

bool asBool(const HostValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b;
    // A host may answer with a number, where anything but 0 is true. Text and a missing value give
    // false, so an absent host method reads as no network, no video ready and no full screen.
    if (const int* i = std::get_if<int>(&value)) return *i != 0;
    return false;
}

// Numbers are not converted; anything but text gives an empty string.
std::string asText(const HostValue& value) {
    const std::string* text = std::get_if<std::string>(&value);
    return text ? *text : std::string{};
}

// Building a std::string from a null pointer is undefined, so null becomes empty text before it
// reaches the host or the URL opener.
std::string fromCText(const char* text) { return text ? std::string(text) : std::string{}; }

}  // namespace

// The last argument is accepted but not passed on.
void NativeCodeLauncher::setLocalNotification(const std::string& message, int delaySeconds, int id, int) {
    callHost(host::kShowLocalNotification, {message, delaySeconds, id});
}

void NativeCodeLauncher::cancelLocalNotification(int id) { callHost(host::kCancelLocalNotification, {id}); }

void NativeCodeLauncher::sendScreen(const char* screenName) {
    callHost(host::kSendScreen, {fromCText(screenName)});
}

std::string NativeCodeLauncher::getStoreVersionNo() { return asText(callHost(host::kGetVersionName)); }

bool NativeCodeLauncher::isNetworkConnected() { return asBool(callHost(host::kIsNetworkConnected)); }

void NativeCodeLauncher::showAlertView(const std::string& message) {
    callHost(host::kShowAlertView, {message});
}

void NativeCodeLauncher::openShareDialog(const char* text, const char* imagePath, const std::string&) {
    callHost(host::kOpenShareDialog, {fromCText(text), fromCText(imagePath)});
}

void NativeCodeLauncher::showProgress() { callHost(host::kShowProgress); }

void NativeCodeLauncher::dissmissProgress() { callHost(host::kDismissProgress); }

void NativeCodeLauncher::applicationFinish() { callHost(host::kApplicationFinish); }

void NativeCodeLauncher::setFullscreen(bool on) { callHost(host::kSetFullscreen, {on}); }

bool NativeCodeLauncher::isFullscreen() { return asBool(callHost(host::kIsFullscreen)); }

void NativeCodeLauncher::setWindowSize(int width, int height) {
    callHost(host::kSetWindowSize, {width, height});
}

bool NativeCodeLauncher::isReadyVideo() { return asBool(callHost(host::kIsReadyVideo)); }

void NativeCodeLauncher::requestRewardedVideo() { callHost(host::kLoadRewardedVideoAd); }

void NativeCodeLauncher::showVideo(const std::function<void()>& onReward) {
    // Stored before the host is called, so the reward is in place however soon the video
    // completes. A reward left over from a video that did not complete is replaced here.
    pendingVideoReward() = onReward;
    callHost(host::kShowVideo);
}

// A definite answer is kept for the rest of the run, so an app installed later in the same run is
// still reported as it was first found.
bool NativeCodeLauncher::isInstalled(const std::string& appId) {
    const auto cached = installedApps().find(appId);
    if (cached != installedApps().end() && cached->second != kNotAsked) return cached->second == kInstalled;
    const HostValue answer = callHost(host::kIsInstalled, {appId});
    // With no host method to ask, the result is false but is not cached, so the next call asks
    // again.
    if (std::holds_alternative<std::monostate>(answer)) return false;
    const bool installed = asBool(answer);
    installedApps()[appId] = installed ? kInstalled : kNotInstalled;
    return installed;
}

void NativeCodeLauncher::openUrl(const char* url) { tk::platform::openUrlInBrowser(fromCText(url)); }

void NativeCodeLauncher::showReview(const std::string& packageId) {
    tk::platform::openUrlInBrowser(kStoreDetailsPrefix + packageId);
}

void NativeCodeLauncher::loginGameCenter() {}

void NativeCodeLauncher::openRanking() {
    if (auto* plugin = tk::platform::GameServicesPlugin::installed()) plugin->showLeaderboard(kLeaderboard);
}

// When a best record with a final score exists, that score is sent and the `score` argument is not
// used.
void NativeCodeLauncher::postHighScore(int score) {
    auto* plugin = tk::platform::GameServicesPlugin::installed();
    if (!plugin) return;
    // The best game's record proves its score, which a server that proves scores ranks (a high score from
    // before the game kept records goes without one).
    std::string error;
    if (const std::optional<rules::GameRecord> best = GameRecords::best(error); best && best->finalScore) {
        // The stored score can be larger than an int, so it is compared before it is converted:
        // 3000000000 is sent as 2147483647.
        const long long proven =
            *best->finalScore > INT_MAX ? INT_MAX : best->finalScore->convert_to<long long>();
        plugin->submitScore(kLeaderboard, proven, best->write());
        return;
    }
    // The empty text takes the place of the record, so this score goes without proof.
    plugin->submitScore(kLeaderboard, score, "");
}

void NativeCodeLauncher::receiveRank() {
    std::printf("receive rank\n");
    if (auto* plugin = tk::platform::GameServicesPlugin::installed()) {
        plugin->requestPlayerCenteredScores(kLeaderboard, 2, 2, 1);
    }
}

bool NativeCodeLauncher::sendAsPlayer(const std::string& method, const std::string& path,
                                      const std::string& body,
                                      std::function<void(const tk::HttpResponse&)> answer) {
    auto* plugin = tk::platform::GameServicesPlugin::installed();
    // Without a plug-in the result is false and `answer` is not called.
    return plugin && plugin->sendAsPlayer(method, path, body, std::move(answer));
}

void NativeCodeLauncher::didCompleteShowVideo() {
    // A second completion report for the same video finds the slot empty, so the reward is not
    // given twice.
    if (!pendingVideoReward()) return;
    // Empty the slot before running, so that a reward that starts another video keeps the new one.
    std::function<void()> reward = std::move(pendingVideoReward());
    // A moved-from std::function is left in an unspecified state, so the slot is emptied
    // explicitly.
    pendingVideoReward() = nullptr;
    reward();
}

// Only announces the event; the reward itself runs from didCompleteShowVideo.
void NativeCodeLauncher::recevedVideo() {
    tk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameEvent::VIDEO_MARK);
}
