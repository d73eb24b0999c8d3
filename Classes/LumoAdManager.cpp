// The feed request, the reading of its answer, and the questions the play screen and the settings menu
// ask.
#include "LumoAdManager.h"

#include <picojson.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

#include "DataManager.h"
#include "NativeCodeLauncher.h"
#include "ServerAddress.h"
#include "common/JsonText.h"
#include "engine/network/HttpClient.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"
#include "engine/support/Random.h"

namespace {

// Returns the pointer itself by reference, so that getInstance() and destroyInstance() can both
// set it.
LumoAdManager*& instance() {
    static LumoAdManager* manager = nullptr;
    return manager;
}

// Copies the member `key` into `field` when it is a text; anything else leaves the field as it was.
void readText(const picojson::object& from, const char* key, std::string& field) {
    const auto found = from.find(key);
    if (found != from.end() && found->second.is<std::string>()) field = found->second.get<std::string>();
}

// A number cut towards zero, held inside the range of int.
int truncatedInt(double value) {
    // Casting a double outside the range of int is undefined, so both ends are settled before the
    // cast: 1e12 gives INT_MAX, and 3.9 gives 3.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(std::trunc(value));
}

void readPopup(const picojson::object& from, LumoPopup& popup) {
    readText(from, "urlschemes", popup.urlSchemes);
    readText(from, "iosurl", popup.iosUrl);
    readText(from, "androidurl", popup.androidUrl);
    readText(from, "imageurl", popup.imageUrl);
    const auto version = from.find("version");
    if (version != from.end() && version->second.is<double>())
        popup.version = truncatedInt(version->second.get<double>());
    // Kept as a fraction, unlike the version above, because it is compared with a version name
    // read as a number, such as 1.2.
    const auto ignore = from.find("ignore_version");
    if (ignore != from.end() && ignore->second.is<double>())
        popup.ignoreVersion = ignore->second.get<double>();
    popup.present = true;
}

LumoAd readAd(const picojson::object& from) {
    LumoAd ad;
    std::string imageUrl;
    readText(from, "imageurl1", imageUrl);
    // An ad without a picture address gets an empty list, not a list holding an empty text.
    if (!imageUrl.empty()) ad.imageUrls.push_back(imageUrl);
    readText(from, "iosurl", ad.iosUrl);
    readText(from, "androidurl", ad.androidUrl);
    readText(from, "urlschemes", ad.urlSchemes);
    return ad;
}

// The version name as a number by the longest leading decimal number ("1.2.3" is 1.2, "" is 0), in any
// locale.
double versionNumber(const std::string& name) {
    const char* begin = name.c_str();
    const char* end = begin + name.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are stepped over
    // first. It stops at the second dot of "1.2.3", and leaves value at 0 when no number is found,
    // as in "v1".
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    std::from_chars(begin, end, value, std::chars_format::general);
    return value;
}

}  // namespace

LumoAdManager* LumoAdManager::getInstance() {
    if (!instance()) instance() = new LumoAdManager();
    return instance();
}

void LumoAdManager::destroyInstance() {
    delete instance();
    // Cleared so that the next getInstance() makes a new manager instead of returning the deleted
    // one.
    instance() = nullptr;
}

void LumoAdManager::requestInfo() {
    if (ServerAddress::get().empty()) {
        tk::warnOnce("no game server is set; the info feed is not asked for");
        return;
    }
    DataManager* data = DataManager::getInstance();
    tk::HttpRequest request;
    request.url = ServerAddress::get() + FEED_PATH + "?" + std::to_string(data->getStartNum());
    request.headers = {"Content-Type: application/json; charset=utf-8"};
    request.connectTimeout = CONNECT_TIMEOUT_SECONDS;
    request.maxBodyBytes = MAX_FEED_BYTES;
    // Counted once the address is built, whether or not an answer comes: a start number of 7 is
    // sent as "?7" and then becomes 8. Without a server the return above leaves the count alone.
    data->incStartNum();
    tk::HttpClient::getInstance()->send(
        std::move(request), [this](const tk::HttpResponse& answer) { onInfo(answer); }, alive_);
}

void LumoAdManager::onInfo(const tk::HttpResponse& answer) {
    TK_GUARD(answer.succeeded, "the info feed could not be fetched (" + answer.error + ")", );
    // Pictures are fetched only after a feed that could be read.
    if (readInfo(answer.body)) cachingLumoAdImg();
}

bool LumoAdManager::readInfo(const std::string& body) {
    picojson::value json;
    TK_GUARD(tessark::parseJson(body, json) && json.is<picojson::object>(),
             "the info feed is not a JSON object; kept what was there", false);
    const picojson::object& feed = json.get<picojson::object>();
    // Every section is optional and its type is tested before get(), which fails on a value of
    // another type. An unfit element is skipped without losing the rest of its list.
    const auto tweetList = feed.find("tweets");
    if (tweetList != feed.end() && tweetList->second.is<picojson::array>())
        for (const picojson::value& tweet : tweetList->second.get<picojson::array>())
            if (tweet.is<std::string>()) tweets.push_back(tweet.get<std::string>());
    const auto popupImage = feed.find("popupimage");
    if (popupImage != feed.end() && popupImage->second.is<picojson::object>())
        readPopup(popupImage->second.get<picojson::object>(), popup);
    const auto adList = feed.find("lumoad");
    if (adList != feed.end() && adList->second.is<picojson::array>())
        for (const picojson::value& ad : adList->second.get<picojson::array>())
            if (ad.is<picojson::object>()) ads.push_back(readAd(ad.get<picojson::object>()));
    return true;
}

// Asking changes the answer: a true result records the popup's version and saves it, so the same
// version is not offered twice. Call it only when the popup will be shown.
bool LumoAdManager::checkLumoPopupImage() {
    DataManager* data = DataManager::getInstance();
    if (!data->getTutorialEndFlg() || !popup.present) return false;
    if (popup.imagePath.empty() || !tk::FileUtils::getInstance()->isFileExist(popup.imagePath)) return false;
    // With an ignoreVersion of 1.2, a store version of "1.3.0" reads as 1.3 and gets no popup,
    // while "1.2.5" reads as 1.2 and passes.
    if (versionNumber(NativeCodeLauncher::getStoreVersionNo()) > popup.ignoreVersion) return false;
    if (data->getPopupImageVersion() >= popup.version) return false;
    // Recorded only after all the checks, so a popup whose picture has not arrived yet keeps its
    // chance for a later call.
    data->setPopupImageVersion(popup.version);
    data->save();
    return true;
}

bool LumoAdManager::checkLumoAd() {
    if (ads.empty()) return false;
    // Reorders the list itself. The ad now in front is the one checked below, and
    // getNotInstallLumoAd() walks the same order, so this also decides which ad it finds first.
    adChance.shuffle(ads.begin(), ads.end());
    const tk::FileUtils* files = tk::FileUtils::getInstance();
    for (const std::string& path : ads.front().imagePaths)
        if (path.empty() || !files->isFileExist(path)) return false;
    return true;
}

// Hands out a copy, which later shuffles do not touch. The result is empty when there are no ads
// or all of them are installed.
std::optional<LumoAd> LumoAdManager::getNotInstallLumoAd() const {
    for (const LumoAd& ad : ads)
        if (!isInstalled(ad)) return ad;
    return std::nullopt;
}

bool LumoAdManager::isInstalled(const LumoAd& ad) { return NativeCodeLauncher::isInstalled(ad.urlSchemes); }
