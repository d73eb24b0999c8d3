// Command-line flags and environment of the desktop program, and the remembered window geometry file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/WindowLoop.h"

namespace tessark {

struct DesktopOptions {
    std::string dataDir;                           // writable directory, ends in "/"
    std::string packageDir;                        // application package, ends in "/"
    std::optional<tk::WindowGeometry> windowSize;  // from --windowed WxH
    std::optional<std::uint32_t> seed;             // from --seed N or TESSARK_SEED; the system's when empty
    std::string serverUrl;                         // the game's server; empty: start the embedded one
    bool help = false;
};

// Parses argv; on a bad or unknown flag returns nothing and sets `error`.
std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& args, std::string& error);
std::string desktopUsage();
// Whether `url` names a server on this machine (localhost, 127.x.x.x, [::1]).
bool isLoopbackUrl(const std::string& url);

// The geometry remembered in `file`, or the default (600 x 800, placed by the window manager) when it is
// missing or malformed.
tk::WindowGeometry loadWindowGeometry(const std::string& file);
void saveWindowGeometry(const std::string& file, const tk::WindowGeometry& geometry);

}  // namespace tessark
