// Desktop entries and programs looked up by identifier.
#include "platform/InstalledApps.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace tk::platform {

namespace {

// Answers whether an application is present by probing the file system. The search folders come
// from the environment or from the caller; the identifier is checked first, because it is then
// joined to each folder as a file name. Desktop entries are tried before programs, and the first
// hit ends the search.
bool isPlainIdentifier(const std::string& id) {
    if (id.empty() || id.size() > 200 || id.front() == '.') return false;
    return std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; });
}

std::vector<std::string> splitColons(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    // Empty parts are dropped, so "a::b" gives "a" and "b", and an empty PATH entry does not stand
    // for the current directory.
    for (std::string part; std::getline(stream, part, ':');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

AppSearchPaths AppSearchPaths::fromEnvironment() {
    AppSearchPaths paths;
    std::string dataHome = environment("XDG_DATA_HOME");
    // An empty variable counts as unset, here and for the system folders below.
    if (dataHome.empty() && !environment("HOME").empty()) dataHome = environment("HOME") + "/.local/share";
    std::vector<std::string> dataDirs = splitColons(environment("XDG_DATA_DIRS"));
    if (dataDirs.empty()) dataDirs = {"/usr/local/share", "/usr/share"};
    if (!dataHome.empty()) dataDirs.insert(dataDirs.begin(), dataHome);
    for (const std::string& dir : dataDirs) paths.applicationDirs.push_back(dir + "/applications");
    paths.programDirs = splitColons(environment("PATH"));
    return paths;
}

bool isAppInstalled(const std::string& appId, const AppSearchPaths& paths) {
    if (!isPlainIdentifier(appId)) return false;
    namespace fs = std::filesystem;
    // With an error code, a missing or unreadable folder reads as "not there" instead of throwing.
    std::error_code error;
    for (const std::string& dir : paths.applicationDirs)
        if (fs::is_regular_file(fs::path(dir) / (appId + ".desktop"), error)) return true;
    for (const std::string& dir : paths.programDirs) {
        const fs::path program = fs::path(dir) / appId;
        // Folders can carry the execute permission too, so the regular-file test is needed beside
        // access().
        if (fs::is_regular_file(program, error) && ::access(program.c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace tk::platform
