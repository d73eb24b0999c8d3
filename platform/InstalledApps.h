// Whether an app is present on this desktop: a desktop entry "<id>.desktop" in an applications folder of
// the XDG data directories, or an executable "<id>" in a PATH directory. Identifiers are plain names
// (letters, digits, '.', '_', '-', not starting with '.'), so none can name a path of its own.
#pragma once

#include <string>
#include <vector>

namespace tk::platform {

struct AppSearchPaths {
    std::vector<std::string> applicationDirs;  // folders holding desktop entries
    std::vector<std::string> programDirs;      // folders holding programs
    // $XDG_DATA_HOME (or ~/.local/share) and $XDG_DATA_DIRS (or /usr/local/share:/usr/share), each with
    // "/applications"; the folders of $PATH.
    static AppSearchPaths fromEnvironment();
};

bool isAppInstalled(const std::string& appId, const AppSearchPaths& paths);

}  // namespace tk::platform
