// The particle emitters of the package (gacha reward, unit level-up, high score) and their textures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content {

// Writes images/particle_texture.plist, images/particle_texture_esa.plist, plist/particle_texture_6.plist and
// the PNG each one names, under the package directory; returns the paths written, relative to it.
std::vector<std::string> writeParticles(const std::filesystem::path& packageDir);

}  // namespace content
