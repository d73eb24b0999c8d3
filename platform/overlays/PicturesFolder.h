// Where shared pictures go on the desktop: the user's pictures folder (XDG_PICTURES_DIR of the user-dirs
// file, else ~/Pictures), and the copy of a picture into it under a fresh, dated name.
#pragma once

#include <cstdint>
#include <string>

namespace tk::platform {

// The pictures folder named by the user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs, by default
// ~/.config/user-dirs.dirs), as `xdg-user-dir PICTURES` answers it; ~/Pictures when the file names none
// (or names the home folder itself). Empty when there is no home folder.
std::string userPicturesDir();

// The value of XDG_PICTURES_DIR in the text of a user-dirs file, with "$HOME" expanded; empty when the
// text does not set it to an absolute path or a path under $HOME.
std::string picturesDirFromUserDirs(const std::string& userDirsText, const std::string& home);

// `path` as the player reads it: "~/..." for a path inside `home`, otherwise unchanged. The second form
// uses the user's home folder.
std::string pathForDisplay(const std::string& path, const std::string& home);
std::string pathForDisplay(const std::string& path);

// Copies the file `source` into `folder` (created when missing) as "tessark-YYYYMMDD-HHMMSS.png" for the
// local time `epochSeconds`, adding "-2", "-3"... when that name is taken. Returns the new file's path, or
// empty text when `source` is not a readable file or the copy fails (no partial file is left behind).
std::string copyPictureInto(const std::string& source, const std::string& folder, int64_t epochSeconds);

}  // namespace tk::platform
