// Opens web and store links in the desktop's browser, through xdg-open started without a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tk::platform {

// Starts a program from its argument vector (argv[0] looked up in PATH); true when it was started.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// The link to give the browser: http and https links as they are, market links as the store's web page;
// empty when the link is refused (another scheme, spaces or control characters).
std::string browserUrlFor(const std::string& url);

// Opens `url` with "xdg-open <link>", the link as one argument. False when refused or not started.
bool openUrlInBrowser(const std::string& url);

// Replaces the launcher openUrlInBrowser uses (tests record instead of starting); returns the previous one.
ProgramLauncher setProgramLauncher(ProgramLauncher launcher);

// The default launcher: posix_spawnp without a shell; the child is reaped in the background.
bool spawnDetached(const std::vector<std::string>& argv);

}  // namespace tk::platform
