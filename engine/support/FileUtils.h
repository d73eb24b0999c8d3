// File access: resources found through an ordered list of search paths, and the writable directory
// (always ending in "/") where the application keeps its files. Writes are atomic (temp file + rename).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace tk {

class FileUtils {
  public:
    static FileUtils* getInstance();

    // Directories tried in order for relative names; each is stored ending in "/".
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Absolute names are kept; relative ones resolve against the search paths, then the working
    // directory. Empty when the file is nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    // Whole file contents; empty when it cannot be read.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    // Property lists (see PlistReader): empty on any failure.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;

    // Replace `fullPath` atomically: a reader sees the old or the new contents, never a mix.
    bool writeStringToFile(const std::string& contents, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    bool renameFile(const std::string& oldFullPath, const std::string& newFullPath) const;
    bool renameFile(const std::string& directory, const std::string& oldName,
                    const std::string& newName) const;
    bool createDirectory(const std::string& path) const;

    // Ends in "/". Created when it is set.
    const std::string& getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);

  private:
    FileUtils();
    bool writeBytes(const char* data, size_t size, const std::string& fullPath) const;

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace tk
