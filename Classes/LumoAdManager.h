// The information feed of the game's server: at every loading pass one GET of /tessark/info.php with the
// start counter; its pop-up image offer (shown once per new version on the play screen) and its
// cross-promotion ads (one shown as a button in the settings menu), with their pictures downloaded into a
// folder of their own in the writable directory. Everything runs on the main thread; the answers come
// from the engine's HTTP client.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/support/Random.h"

namespace tk {
struct HttpResponse;
}

// One cross-promotion ad.
struct LumoAd {
    std::string urlSchemes;  // the advertised app's identifier: the installed check, the analytics name
    std::string iosUrl;      // kept, not used here
    std::string androidUrl;  // the store link opened on a tap
    std::vector<std::string> imageUrls;
    std::vector<std::string> imagePaths;  // local files of imageUrls, added at every caching pass
};

// The pop-up image offer.
struct LumoPopup {
    std::string urlSchemes, iosUrl, androidUrl, imageUrl;
    std::string imagePath;     // local file of imageUrl
    double ignoreVersion = 0;  // app versions above this one never see it
    int version = 0;           // shown once per version above the one last shown
    bool present = false;      // a feed with a pop-up has arrived
};

class LumoAdManager {
  public:
    static constexpr const char* FEED_PATH = "/tessark/info.php";
    // The pictures' folder inside the writable directory.
    static constexpr const char* IMAGE_FOLDER = "info_feed/";
    static constexpr int CONNECT_TIMEOUT_SECONDS = 5;
    static constexpr std::size_t MAX_FEED_BYTES = 1u << 20;
    static constexpr std::size_t MAX_IMAGE_BYTES = 4u << 20;
    // Pixels on either side of a picture; the pop-up is shown at most screen-sized.
    static constexpr int MAX_IMAGE_SIDE = 2048;

    static LumoAdManager* getInstance();
    // The game keeps the one manager for the run; tests start each case from a new one. Answers still on
    // their way to a destroyed manager are dropped.
    static void destroyInstance();

    // Sends the feed request with the start counter, which then goes up by one.
    void requestInfo();
    // Reads one feed answer (a JSON object) into the manager; false, with nothing changed, when the body is
    // not a JSON object. The answer to requestInfo() then caches the pictures.
    bool readInfo(const std::string& body);
    // Downloads the pop-up's and the ads' pictures that are not on the device yet.
    void cachingLumoAdImg();
    // The file name a picture URL is stored under: its last path segment, without query or fragment.
    // Empty when that is no plain file name (empty, ".", "..", a leading dot, control characters).
    static std::string getFileName(const std::string& url);
    // The local file of a picture URL; empty when its name is refused.
    static std::string imagePathFor(const std::string& url);

    // Whether the pop-up may show now; when it may, its version is recorded (and saved) as shown.
    bool checkLumoPopupImage();
    LumoPopup getLumoPopupImage() const { return popup; }
    // Shuffles the ads; true when the new first ad's pictures are all on the device.
    bool checkLumoAd();
    // The first ad, in the current order, whose app is not installed; nothing when every app is.
    std::optional<LumoAd> getNotInstallLumoAd() const;
    static bool isInstalled(const LumoAd& ad);

    const std::vector<LumoAd>& getAds() const { return ads; }
    const std::vector<std::string>& getTweets() const { return tweets; }

  private:
    LumoAdManager() = default;
    void onInfo(const tk::HttpResponse& answer);
    // Fetches `url` into `path` unless the file is there or on its way.
    void cacheImage(const std::string& url, const std::string& path);

    std::vector<LumoAd> ads;
    // The ads' own chance: a shuffle here must never shift the draws of a seeded game.
    tk::Random adChance{std::random_device{}()};
    LumoPopup popup;
    std::vector<std::string> tweets;
    std::set<std::string> downloading_;  // files whose download is under way
    // Answers are delivered only while this lives.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
