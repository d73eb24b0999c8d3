// The fuzz process's own directory under the temporary folder, and one input written into it.
#include "FuzzDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/support/FileUtils.h"

const std::string& fuzzDirectory() {
    // Never destroyed, so that the removal at exit still knows its name. In memory where the system has a
    // memory file system: the store's syncs to disk would otherwise bound the rate of the store targets.
    static const std::string* directory = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tessark-fuzz.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        auto* path = new std::string(pattern + "/");
        tk::FileUtils::getInstance()->setWritablePath(*path);
        std::atexit([] { std::filesystem::remove_all(fuzzDirectory()); });
        return path;
    }();
    return *directory;
}

std::string writeFuzzInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = fuzzDirectory() + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}
