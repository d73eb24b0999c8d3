// Contact sheets: every picture of one atlas (or of the single files) as a labelled thumbnail grid, for
// review.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Atlas.h"

namespace content {

// Writes <path> (PNG) showing the pictures on a checkerboard, each with its name and size.
void writeContactSheet(const std::filesystem::path& path, const std::string& title,
                       const std::vector<RenderedPicture>& pictures);

}  // namespace content
