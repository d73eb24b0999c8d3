// Taking the folder's lock file with flock, and the message when another copy holds it.
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tk::platform {

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = folder + "tessark.lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A read-only folder or file still takes the lock through a read-only descriptor.
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    int rc = 0;
    do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    // A file system without locks cannot have been locked by another copy either.
    if (rc != 0 && errno == EWOULDBLOCK) {
        error_ = "another copy of the game is already running on the data folder " + folder +
                 "; close it first (or give this one another --data-dir)";
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tk::platform
