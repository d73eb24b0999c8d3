// The cloud-save payload: the Base64 text of the store file exactly as it lies on disk, and the restore from
// it, which reads the payload's values (a payload that opens and reads as the store with the build's key)
// into a fresh store of the game's making and puts that in place, keeping the replaced file beside it. A
// payload can also be read for a summary without touching the store.
#include <sys/stat.h>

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

std::optional<std::vector<uint8_t>> DataManager::decodePayload(const std::string& payload) {
    TK_GUARD(
        payload.size() <= CLOUD_PAYLOAD_MAX,
        "the cloud save is larger than " + std::to_string(CLOUD_PAYLOAD_MAX) + " bytes; the store is kept",
        std::nullopt);
    std::optional<std::vector<uint8_t>> bytes = tk::Base64::decode(payload);
    TK_GUARD(bytes && !bytes->empty(), "the cloud save is not a Base64 payload; the store is kept",
             std::nullopt);
    return bytes;
}

std::function<void(std::string_view)> DataManager::cloudLoadStepDone;

namespace {
void stepDone(std::string_view step) {
    if (DataManager::cloudLoadStepDone) DataManager::cloudLoadStepDone(step);
}
}  // namespace

bool DataManager::cloudLoad(const std::string& payload) {
    const std::optional<std::vector<uint8_t>> bytes = decodePayload(payload);
    if (!bytes) return false;
    tk::FileUtils* files = tk::FileUtils::getInstance();
    const std::string path = getDbPath();
    const std::string staged = getCloudPayloadPath();
    const std::string fresh = getCloudNewStorePath();
    auto removeStore = [files](const std::string& store) {
        files->removeFile(store);
        files->removeFile(store + "-journal");
    };
    // The payload's values, read by the game's own rules from a read-only copy: its schema, triggers and
    // anything else in it are never run on, nor kept.
    TK_GUARD(files->writeDataToFile(*bytes, staged),
             "the cloud save could not be written to " + staged + "; the store is kept", false);
    DataManager restored{NoStore{}};
    if (isReadableStore(staged)) restored.readStore(staged, true);
    const bool read = isReadableStore(staged) && !restored.storeUnread;
    removeStore(staged);
    TK_GUARD(read, "the cloud save does not hold a readable store; the store is kept", false);
    stepDone("values read");

    // A fresh store of the game's making, complete on disk before the old one is moved.
    removeStore(fresh);
    const std::string error = restored.makeStore(fresh);
    if (!error.empty() || !isReadableStore(fresh)) {
        removeStore(fresh);
        tk::warn("the cloud save could not be written to " + fresh + " (" + error + "); the store is kept");
        return false;
    }
    stepDone("new store made");
    const std::string backup = getCloudBackupPath();
    const bool keptBackup = !files->isFileExist(path) || files->renameFile(path, backup);
    if (keptBackup) stepDone("store kept aside");
    if (!keptBackup || !files->renameFile(fresh, path)) {
        if (keptBackup && files->isFileExist(backup)) files->renameFile(backup, path);
        removeStore(fresh);
        tk::warn("the cloud save could not replace " + path + "; the store is kept");
        return false;
    }
    stepDone("new store in place");
    load();
    tk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameEvent::CLOUD_LOAD_SUCCEEDED);
    return true;
}

std::optional<StoreSummary> DataManager::readPayloadSummary(const std::string& payload) const {
    const std::optional<std::vector<uint8_t>> bytes = decodePayload(payload);
    if (!bytes) return std::nullopt;
    tk::FileUtils* files = tk::FileUtils::getInstance();
    const std::string copy = getDbPath() + ".peek";
    if (!files->writeDataToFile(*bytes, copy)) return std::nullopt;
    std::optional<StoreSummary> summary = readStoreSummary(copy);
    files->removeFile(copy);
    files->removeFile(copy + "-journal");
    if (!summary) tk::warn("the cloud save does not hold a readable store");
    return summary;
}

StoreSummary DataManager::getSummary() const { return {highScore, getUnitNum(), diamond}; }

int DataManager::getStoreSaveTime() const {
    struct stat info {};
    if (::stat(getDbPath().c_str(), &info) != 0) return 0;
    return static_cast<int>(info.st_mtime);
}
