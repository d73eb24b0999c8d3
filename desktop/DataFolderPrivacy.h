// The data folder kept for the player alone: what earlier versions of the game left open to other accounts
// (files 0644, the folder 0755) is tightened once, at start.
#pragma once

#include <string>

namespace tessark {

// Makes the game's own files in `folder` (ending in "/") and in its picture folder readable by the player
// alone, the picture folder and, when `folderIsTheGames`, `folder` itself 0700. Files the game does not
// make, and anything another account owns, are left alone. A one-line notice of what changed, empty when
// nothing did.
std::string makeDataFolderPrivate(const std::string& folder, bool folderIsTheGames);

}  // namespace tessark
