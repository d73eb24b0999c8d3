// The cloud-save payload: the Base64 text of the store file exactly as it lies on disk, and the restore from
// it, which replaces the file only with a payload that opens and reads as the store with the build's key.
#include "DataManager.h"
#include "GameEvents.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/support/Base64.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"

std::string DataManager::base64Encode() const {
    return tk::Base64::encode(tk::FileUtils::getInstance()->getDataFromFile(getDbPath()));
}

bool DataManager::cloudLoad(const std::string& payload) {
    const std::optional<std::vector<uint8_t>> bytes = tk::Base64::decode(payload);
    TK_GUARD(bytes && !bytes->empty(), "the cloud save is not a Base64 payload; the store is kept", false);
    // Stage the payload beside the store, check it with the key, then swap it in with one rename.
    tk::FileUtils* files = tk::FileUtils::getInstance();
    const std::string path = getDbPath();
    const std::string staged = path + ".restore";
    TK_GUARD(files->writeDataToFile(*bytes, staged),
             "the cloud save could not be written to " + staged + "; the store is kept", false);
    if (!isReadableStore(staged)) {
        files->removeFile(staged);
        tk::warn("the cloud save does not hold a readable store; the store is kept");
        return false;
    }
    if (!files->renameFile(staged, path)) {
        files->removeFile(staged);
        tk::warn("the cloud save could not replace " + path + "; the store is kept");
        return false;
    }
    load();
    tk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameEvent::CLOUD_LOAD_SUCCEEDED);
    return true;
}
