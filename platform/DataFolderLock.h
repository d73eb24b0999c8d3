// One copy of the game per data folder: an exclusive advisory lock (flock) on the file "tessark.lock" in
// the folder, held for the life of the object and dropped by the system however the process ends.
#pragma once

#include <string>

namespace tk::platform {

class DataFolderLock {
  public:
    // `folder` ends in "/". Never waits: another holder makes the lock fail at once.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False when another process holds the folder; a folder where no lock file can be made, or a file system
    // without locks, counts as held, since no other copy can have locked it either.
    bool held() const { return error_.empty(); }
    // Why the lock is not held, as a sentence for the player.
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace tk::platform
