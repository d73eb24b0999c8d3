// The feed's pictures: stored under plain file names in a folder of their own, so that no URL can name the
// save store, the settings or any other file; written only once a download decodes as a picture, within the
// folder's bound and the disk's reserve; pictures the feed no longer names are removed.
#include <sys/statvfs.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "LumoAdManager.h"
#include "common/Utf8.h"
#include "engine/network/HttpClient.h"
#include "engine/render/ImageDecoding.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"

namespace {
// Brings the stored pictures into line with the last feed read. A caching pass first deletes files
// the feed has stopped naming, then works out a local path for each picture URL and asks for those
// not yet stored. Each answer comes back later on its own and must pass the decode and room checks
// before it is written. The set of downloads under way links the steps: it stops a second request
// for the same file and shields that file from the clean-up.
constexpr std::size_t kMaxFileNameBytes = 255;
}

// The query and fragment go first, so a slash inside them is not taken for a path separator:
// "ads/b.png?v=3/x" becomes "ads/b.png", then "b.png". A path ending in a slash leaves an empty
// name, which is refused.
std::string LumoAdManager::getFileName(const std::string& url) {
    const std::string path = url.substr(0, url.find_first_of("?#"));
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const bool plain =
        !name.empty() && name.front() != '.' && name.size() <= kMaxFileNameBytes &&
        std::none_of(name.begin(), name.end(), [](unsigned char c) { return tessark::isAsciiControl(c); });
    return plain ? name : "";
}

std::string LumoAdManager::imagePathFor(const std::string& url) {
    const std::string name = getFileName(url);
    return name.empty() ? "" : tk::FileUtils::getInstance()->getWritablePath() + IMAGE_FOLDER + name;
}

void LumoAdManager::cachingLumoAdImg() {
    removeUnnamedImages();
    if (popup.present) {
        popup.imagePath = imagePathFor(popup.imageUrl);
        cacheImage(popup.imageUrl, popup.imagePath);
    }
    for (LumoAd& ad : ads) {
        for (const std::string& url : ad.imageUrls) {
            // A refused name adds an empty path as well, which cacheImage then turns away.
            ad.imagePaths.push_back(imagePathFor(url));
            cacheImage(url, ad.imagePaths.back());
        }
    }
}

// Files are told apart by name alone, so two URLs that end in the same name share one file and one
// request.
void LumoAdManager::cacheImage(const std::string& url, const std::string& path) {
    TK_GUARD(!path.empty(), "the info feed's picture " + url + " has no usable file name; not fetched", );
    const tk::FileUtils* files = tk::FileUtils::getInstance();
    if (files->isFileExist(path) || downloading_.count(path)) return;
    files->createDirectory(files->getWritablePath() + IMAGE_FOLDER);
    downloading_.insert(path);
    tk::HttpRequest request;
    request.url = url;
    request.headers = {"Content-Type: application/json; charset=utf-8"};
    request.maxBodyBytes = MAX_IMAGE_BYTES;
    // The callback holds its own copies of url and path, since the strings passed in may change
    // with the next feed. The alive_ token keeps it from running on a destroyed manager.
    tk::HttpClient::getInstance()->send(
        std::move(request),
        [this, url, path](const tk::HttpResponse& answer) {
            // Cleared before the checks, so that a download failing at one of them can be tried
            // again at the next pass.
            downloading_.erase(path);
            TK_GUARD(answer.succeeded,
                     "the info feed's picture " + url + " could not be fetched (" + answer.error + ")", );
            // A stored file counts as present at later passes and is not fetched again, so a body
            // that is no picture must not reach the disk.
            TK_GUARD(tk::isDecodableImage(answer.body, MAX_IMAGE_SIDE),
                     "the info feed's picture " + url + " is not a picture of at most " +
                         std::to_string(MAX_IMAGE_SIDE) + " pixels a side; not stored", );
            TK_GUARD(roomForImage(answer.body.size()),
                     "the info feed's picture " + url +
                         " is not stored: the picture folder is full or the "
                         "disk is nearly full", );
            TK_GUARD(tk::FileUtils::getInstance()->writeStringToFile(answer.body, path),
                     "the info feed's picture could not be written to " + path, );
        },
        alive_);
}

void LumoAdManager::removeUnnamedImages() const {
    std::set<std::string> named;
    if (popup.present) named.insert(getFileName(popup.imageUrl));
    for (const LumoAd& ad : ads) {
        for (const std::string& url : ad.imageUrls) named.insert(getFileName(url));
    }
    namespace fs = std::filesystem;
    std::error_code error;
    // With the error code given, a folder that does not exist yet yields no entries instead of
    // throwing.
    for (const auto& entry :
         fs::directory_iterator(tk::FileUtils::getInstance()->getWritablePath() + IMAGE_FOLDER, error)) {
        const std::string name = entry.path().filename().string();
        if (!named.count(name) && !downloading_.count(entry.path().string())) fs::remove(entry.path(), error);
    }
}

bool LumoAdManager::roomForImage(std::uintmax_t bytes) {
    namespace fs = std::filesystem;
    const std::string folder = tk::FileUtils::getInstance()->getWritablePath() + IMAGE_FOLDER;
    std::uintmax_t stored = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::uintmax_t size = entry.is_regular_file(error) ? entry.file_size(error) : 0;
        // Entries whose size cannot be read are left out of the sum.
        if (!error) stored += size;
    }
    if (stored + bytes > MAX_IMAGE_FOLDER_BYTES) return false;
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) != 0) return true;  // nothing known: the folder's bound holds
    // The block count is widened before the multiplication, so that a large disk does not overflow
    // a narrower type.
    const std::uintmax_t free = std::uintmax_t(disk.f_bavail) * disk.f_frsize;
    return free >= bytes + RESERVED_DISK_BYTES;
}
