// Screen capture: the next finished frame of the running scene (the host's overlays left out) saved as
// a PNG file.
#pragma once

#include <functional>
#include <string>

namespace tk {

// Saves the next frame as `fileName` (relative names land in the writable directory) and then reports
// whether that worked and the full path. Without a renderer it reports failure at once.
void captureScreen(const std::function<void(bool succeeded, const std::string& path)>& done,
                   const std::string& fileName);

}  // namespace tk
