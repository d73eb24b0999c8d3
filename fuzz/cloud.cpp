// The cloud-save payload: any text either restores a store that reads with the build's key, or leaves the
// store on disk byte for byte as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "DataManager.h"
#include "FuzzDirectory.h"

namespace {

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The store of a played game, made once.
const std::string& playedStore() {
    static const std::string bytes = [] {
        const std::string store = fuzzDirectory() + "data.sqlite";
        DataManager* data = DataManager::getInstance();
        data->setTutorialState(23);
        data->setDiamond(1234);
        data->clearBoard();
        data->initBoard();
        data->save();
        DataManager::destroyInstance();
        return fileBytes(store);
    }();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& before = playedStore();
    const std::string store =
        writeFuzzInput("data.sqlite", reinterpret_cast<const uint8_t*>(before.data()), before.size());
    DataManager* manager = DataManager::getInstance();
    const bool restored = manager->cloudLoad(std::string(reinterpret_cast<const char*>(data), size));
    if (!restored && fileBytes(store) != before) std::abort();
    DataManager::destroyInstance();
    return 0;
}
