// File access: resources found through an ordered list of search paths, and the writable directory
// (always ending in "/", created for its owner alone) where the application keeps its files. Writes are
// atomic (a unique temporary file, synced, renamed into place) and readable by the owner alone.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace tk {

// Replaces `path` in one step with `size` bytes: a reader sees the old or the new contents, never a mix, and
// a crash leaves one of them. The bytes go to a temporary file of a unique name beside it, which is given
// `mode`, synced to disk and renamed over `path`. False (nothing changed) on any failure.
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size, mode_t mode);

// Creates `path` empty and readable by its owner alone when there is no file of that name, so that a log
// appended to, or a file another library writes over, has that mode; true when the file is there.
bool ensurePrivateFile(const std::string& path);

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

    // Replace `fullPath` atomically (writeFileAtomically), readable and writable by the owner alone.
    bool writeStringToFile(const std::string& contents, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    bool renameFile(const std::string& oldFullPath, const std::string& newFullPath) const;
    bool renameFile(const std::string& directory, const std::string& oldName,
                    const std::string& newName) const;
    // Creates the missing folders of `path`, each for its owner alone (0700); true when it is a folder.
    bool createDirectory(const std::string& path) const;

    // Ends in "/". Created when it is set.
    const std::string& getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);

  private:
    FileUtils();

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace tk
