// The feed's pictures: stored under plain file names in a folder of their own, so that no URL can name the
// save store, the settings or any other file; written only once a download decodes as a picture.
#include <algorithm>

#include "LumoAdManager.h"
#include "engine/network/HttpClient.h"
#include "engine/render/ImageDecoding.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"

namespace {
constexpr std::size_t kMaxFileNameBytes = 255;
}

std::string LumoAdManager::getFileName(const std::string& url) {
    const std::string path = url.substr(0, url.find_first_of("?#"));
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const bool plain =
        !name.empty() && name.front() != '.' && name.size() <= kMaxFileNameBytes &&
        std::none_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return plain ? name : "";
}

std::string LumoAdManager::imagePathFor(const std::string& url) {
    const std::string name = getFileName(url);
    return name.empty() ? "" : tk::FileUtils::getInstance()->getWritablePath() + IMAGE_FOLDER + name;
}

void LumoAdManager::cachingLumoAdImg() {
    if (popup.present) {
        popup.imagePath = imagePathFor(popup.imageUrl);
        cacheImage(popup.imageUrl, popup.imagePath);
    }
    for (LumoAd& ad : ads) {
        for (const std::string& url : ad.imageUrls) {
            ad.imagePaths.push_back(imagePathFor(url));
            cacheImage(url, ad.imagePaths.back());
        }
    }
}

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
    tk::HttpClient::getInstance()->send(
        std::move(request),
        [this, url, path](const tk::HttpResponse& answer) {
            downloading_.erase(path);
            TK_GUARD(answer.succeeded,
                     "the info feed's picture " + url + " could not be fetched (" + answer.error + ")", );
            TK_GUARD(tk::isDecodableImage(answer.body, MAX_IMAGE_SIDE),
                     "the info feed's picture " + url + " is not a picture of at most " +
                         std::to_string(MAX_IMAGE_SIDE) + " pixels a side; not stored", );
            TK_GUARD(tk::FileUtils::getInstance()->writeStringToFile(answer.body, path),
                     "the info feed's picture could not be written to " + path, );
        },
        alive_);
}
