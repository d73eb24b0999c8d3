// Tightening of the data folder left by earlier versions: the game's files by name, never another's.
#include "DataFolderPrivacy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string_view>

namespace tessark {

namespace {

// The names the game writes in its data folder; a name beginning with one of them (a journal, a store kept
// aside, a temporary file left by a crash) is the game's too.
// The server's socket is not among them: it is made anew at each start, and open() refuses a socket.
constexpr std::array<std::string_view, 10> kGameFiles = {
    "data.sqlite",        "tessark-server.sqlite", "server.log",      "tessark.lock",   "window.txt",
    "notifications.json", "game-services.json",    "UserDefault.xml", "screenshot.png", "analytics.log"};
constexpr const char* kPictureFolder = "info_feed";

bool isGameFile(std::string_view name) {
    for (std::string_view known : kGameFiles) {
        if (name.substr(0, known.size()) == known) return true;
    }
    return false;
}

// Takes group and other bits off one entry of ours that is not a link (a folder stays usable: 0700); true
// when it had any.
bool tighten(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool changed = false;
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 077) != 0 &&
        (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) {
        changed = ::fchmod(fd, S_ISDIR(info.st_mode) ? 0700 : info.st_mode & 0700) == 0;
    }
    ::close(fd);
    return changed;
}

// Tightens the entries of `folder` that `mine` accepts; how many changed.
template <class Mine>
int tightenEntries(const std::string& folder, Mine mine) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    int changed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
        if (mine(name) && tighten(folder + std::string(name))) ++changed;
    }
    ::closedir(dir);
    return changed;
}

}  // namespace

std::string makeDataFolderPrivate(const std::string& folder, bool folderIsTheGames) {
    int changed = tightenEntries(folder, isGameFile);
    const std::string pictures = folder + kPictureFolder;
    if (tighten(pictures)) ++changed;
    changed += tightenEntries(pictures + "/", [](std::string_view name) { return name.front() != '.'; });
    if (folderIsTheGames && tighten(folder)) ++changed;
    if (changed == 0) return {};
    return "the data folder " + folder + " held " + std::to_string(changed) +
           " of the game's files or folders that other accounts could read; they are now yours alone";
}

}  // namespace tessark
