// A promotion picture drawn by the engine, as the feed's server would serve it: a coloured card with a
// hero of the package, a title and a line (an app icon without a title: the hero alone), as PNG bytes.
// Needs the package's atlases and a renderer.
#pragma once

#include <string>

#include "engine/base/Types.h"

std::string drawPromoPicture(int width, int height, const std::string& title, const std::string& line,
                             const tk::Color4B& colour);
