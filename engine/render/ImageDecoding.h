// Whether bytes from outside (a download) are a picture the engine can draw, without making a texture.
#pragma once

#include <string>

namespace tk {

// True when `bytes` decode as an image of at least one pixel (PNG, JPEG, GIF, WebP, ... as SDL_image
// reads them).
bool isDecodableImage(const std::string& bytes);

}  // namespace tk
