// A review sheet of whole cards as the board composes them (tinted hexagon, shadows, picture, value plate,
// value) at board scale, to judge readability; written beside the contact sheets, not into the package.
#pragma once

#include <filesystem>
#include <vector>

#include "Atlas.h"

namespace content {

// `main0` holds the rendered frames of the board atlas; frames that are missing are left out of the preview.
void writeCardPreview(const std::filesystem::path& path, const std::vector<RenderedPicture>& main0);

}  // namespace content
