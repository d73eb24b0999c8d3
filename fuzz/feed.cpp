// The info feed's answer: any bytes are read or refused without harm, and every picture URL read gives a
// plain file name inside the pictures' folder, or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzDirectory.h"
#include "LumoAdManager.h"

namespace {

void checkName(const std::string& url) {
    const std::string name = LumoAdManager::getFileName(url);
    if (name.find('/') != std::string::npos || name == "." || name == ".." ||
        (!name.empty() && name[0] == '.'))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzDirectory();
    LumoAdManager* manager = LumoAdManager::getInstance();
    manager->readInfo(std::string(reinterpret_cast<const char*>(data), size));
    checkName(manager->getLumoPopupImage().imageUrl);
    for (const LumoAd& ad : manager->getAds())
        for (const std::string& url : ad.imageUrls) checkName(url);
    LumoAdManager::destroyInstance();
    return 0;
}
