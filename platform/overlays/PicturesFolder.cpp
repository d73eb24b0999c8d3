// The user's pictures folder and the copy of a shared picture into it.
#include "platform/overlays/PicturesFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tk::platform {

namespace {

// Finds the folder for shared pictures and copies a picture there under a name that is not yet
// taken. The folder comes from the desktop's user-dirs file when that names a usable one, and
// otherwise is "Pictures" under the home folder, which is read from HOME first and from the
// password database second. Failures are reported as an empty string, so callers have to test the
// result before using it as a path.
std::string homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

// A relative XDG_CONFIG_HOME is ignored, just like an unset one.
std::string userDirsPath(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') return std::string(config) + "/user-dirs.dirs";
    return home + "/.config/user-dirs.dirs";
}

// The text between the double quotes of `line` after `key=`, or nothing.
bool quotedValue(const std::string& line, const std::string& key, std::string& value) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size() + 1, key + "=") != 0) return false;
    start += key.size() + 1;
    if (start >= line.size() || line[start] != '"') return false;
    const size_t end = line.find('"', start + 1);
    if (end == std::string::npos) return false;
    value = line.substr(start + 1, end - start - 1);
    return true;
}

// The stamp is local time to the second and takes 15 characters of the buffer. Pictures shared
// within the same second are told apart by the attempt number: the first has no suffix, the second
// ends in "-2.png".
std::string datedName(int64_t epochSeconds, int attempt) {
    const std::time_t time = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string("tessark-") + stamp;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + ".png";
}

}  // namespace

std::string picturesDirFromUserDirs(const std::string& userDirsText, const std::string& home) {
    std::istringstream lines(userDirsText);
    std::string line, value, found;
    while (std::getline(lines, line)) {
        // A later assignment replaces an earlier one, as it would if a shell read the file.
        if (quotedValue(line, "XDG_PICTURES_DIR", value)) found = value;
    }
    if (found.rfind("$HOME", 0) == 0) {
        // Only "$HOME" alone or followed by a slash is expanded; "$HOMES/x" is refused. With the
        // home "/home/user", "$HOME/Photos" becomes "/home/user/Photos".
        if (home.empty() || (found.size() > 5 && found[5] != '/')) return {};
        found = home + found.substr(5);
    }
    // Relative paths are refused. Trailing slashes are cut so that "$HOME/" compares equal to the
    // home folder in userPicturesDir(); a lone "/" is kept.
    if (found.empty() || found[0] != '/') return {};
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    return found;
}

std::string pathForDisplay(const std::string& path, const std::string& home) {
    if (home.empty() || home == "/") return path;
    // The prefix ends in a slash so that only whole folder names match: with the home
    // "/home/user", "/home/user2/a.png" is returned unchanged, while "/home/user/a.png" becomes
    // "~/a.png".
    const std::string prefix = home.back() == '/' ? home : home + "/";
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return path;
    return "~/" + path.substr(prefix.size());
}

std::string pathForDisplay(const std::string& path) { return pathForDisplay(path, homeDir()); }

std::string userPicturesDir() {
    const std::string home = homeDir();
    if (home.empty()) return {};
    std::ifstream file(userDirsPath(home));
    std::stringstream text;
    // A file that cannot be opened leaves the text empty, which leads to the default folder below.
    text << file.rdbuf();
    const std::string named = picturesDirFromUserDirs(text.str(), home);
    // A folder set to the home folder itself is switched off.
    if (!named.empty() && fs::path(named) != fs::path(home)) return named;
    return home + "/Pictures";
}

std::string copyPictureInto(const std::string& source, const std::string& folder, int64_t epochSeconds) {
    std::error_code error;
    if (source.empty() || folder.empty() || !fs::is_regular_file(source, error)) return {};
    // The outcome is judged by the directory check that follows, so a folder that already exists
    // is fine.
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) return {};
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const fs::path target = fs::path(folder) / datedName(epochSeconds, attempt);
        if (fs::exists(target, error)) continue;
        // Without an overwrite option an existing target is reported as an error, so a file that
        // appears after the exists() check is not replaced and the next name is tried.
        if (fs::copy_file(source, target, fs::copy_options::none, error)) return target.string();
        if (error == std::errc::file_exists) continue;  // taken meanwhile
        std::error_code ignored;
        fs::remove(target, ignored);  // what a failed copy left
        return {};
    }
    // Reached when all 999 names for this second are taken.
    return {};
}

}  // namespace tk::platform
