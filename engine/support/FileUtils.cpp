// File utilities: search-path resolution, whole-file reads, the one atomic file writer, private folders.
#include "engine/support/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/support/PlistReader.h"

namespace tk {

namespace fs = std::filesystem;

namespace {
// A rename reaches the disk with the folder that holds the name.
void syncFolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    // A bare file name has no parent path, so the current directory is synced instead. Failure to
    // open is ignored: the rename has already happened by then.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// An empty path stays empty: adding a slash would turn a relative prefix into the root folder.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// The error_code overload keeps a missing or unreadable path from throwing; it counts as not a
// file.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// Returns an empty container for an empty path or a file that won't open, so callers can't tell
// these from an empty file.
template <class Container>
Container readWhole(const std::string& path) {
    Container contents;
    if (path.empty()) return contents;
    std::ifstream in(path, std::ios::binary);
    if (!in) return contents;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) contents.clear();
    return contents;
}
}  // namespace

// The one shared instance is built on the first call, and the language makes that initialisation
// thread-safe. The caller must not delete it.
FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : writablePath_("./") {}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& path : paths) searchPaths_.push_back(withSlash(path));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string entry = withSlash(path);
    if (front)
        searchPaths_.insert(searchPaths_.begin(), entry);
    else
        searchPaths_.push_back(entry);
}

// Resolves a name to the first regular file found. An absolute path skips the search paths; a
// relative one tries them in order, then the name as it stands. With search paths "a/" and "b/",
// "x.png" tries "a/x.png", "b/x.png", then "x.png". An empty result means not found, which the
// readers below turn into empty contents.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (filename.front() == '/') return isRegularFile(filename) ? filename : "";
    for (const std::string& dir : searchPaths_) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return isRegularFile(filename) ? filename : "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return readWhole<std::string>(fullPathForFilename(filename));
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string bytes = readWhole<std::string>(fullPathForFilename(filename));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    return PlistReader::parseDictionary(getStringFromFile(filename));
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    return PlistReader::parseArray(getStringFromFile(filename));
}

// Writes a temporary file beside the target and renames it over the target, so a reader sees the
// old contents or the new, never a part. Sharing the folder keeps both names on one file system,
// which rename needs. Before the rename, a failure leaves the target untouched.
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size, mode_t mode) {
    if (path.empty()) return false;
    std::string temp = path + ".tmpXXXXXX";
    // mkostemp replaces the six X characters in place, so temp holds the real name from here on.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const auto* bytes = static_cast<const char*>(data);
    bool ok = true;
    for (std::size_t written = 0; ok && written < size;) {
        // write may take fewer bytes than asked, so the loop goes on from the count so far. An
        // interrupted call is retried; zero or another error ends it as a failure.
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += static_cast<std::size_t>(n);
    }
    // mkostemp creates the file as 0600, so the wanted mode is set here, before the name becomes
    // visible. The contents are synced before the rename, or a crash could leave the new name on
    // incomplete data.
    ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even after an earlier
    // failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

bool ensurePrivateFile(const std::string& path) {
    // Without O_TRUNC an existing file keeps its contents. O_NOFOLLOW makes the open fail when the
    // last path component is a symbolic link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool FileUtils::writeStringToFile(const std::string& contents, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, contents.data(), contents.size(), 0600);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, data.data(), data.size(), 0600);
}

// Returns false both on an error and when there was nothing to remove.
bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code ec;
    return fs::remove(fullPath, ec);
}

bool FileUtils::renameFile(const std::string& oldFullPath, const std::string& newFullPath) const {
    std::error_code ec;
    fs::rename(oldFullPath, newFullPath, ec);
    // The folder of the new name is synced only after a successful rename; the result doesn't
    // depend on that sync.
    if (!ec) syncFolderOf(newFullPath);
    return !ec;
}

bool FileUtils::renameFile(const std::string& directory, const std::string& oldName,
                           const std::string& newName) const {
    std::string dir = withSlash(directory);
    return renameFile(dir + oldName, dir + newName);
}

// Creates each missing folder from the top down, with mode 0700 less the umask; folders already
// there keep their mode. For "a/b" it makes "a", then "a/b".
bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    fs::path made;
    for (const fs::path& part : fs::path(path)) {
        made /= part;
        // A trailing slash yields an empty last part, which names no further folder.
        if (part.empty() || fs::is_directory(made, ec)) continue;
        // EEXIST is tolerated because another process may create the folder between the check and
        // mkdir. If a plain file holds the name instead, the final check returns false.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return fs::is_directory(path, ec);
}

void FileUtils::setWritablePath(const std::string& path) {
    // An empty path means the current directory. The stored path always ends in a slash, so a file
    // name can be appended directly.
    writablePath_ = withSlash(path.empty() ? "./" : path);
    createDirectory(writablePath_);
}

}  // namespace tk
