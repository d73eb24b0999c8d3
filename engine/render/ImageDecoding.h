// Image decoding (PNG, JPEG, GIF, WebP, ... as SDL_image reads them) into pixels, from any thread, and the
// check whether bytes from outside (a download) are a picture the engine can draw.
#pragma once

#include <memory>
#include <string>

struct SDL_Surface;

namespace tk {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The pixels of the image file at `path`; null when it is missing or not a decodable image. Decodes one
// image at a time whichever thread asks, since the decoder sets itself up on first use.
SurfacePtr decodeImageFile(const std::string& path);

// The size of the picture in the file at `path` when it is a PNG of 8-bit red, green, blue and maybe alpha
// (`alpha` tells), which decodeImageFile gives as SDL_PIXELFORMAT_RGBA32 or RGB24 pixels; false for anything
// else (or no such file).
bool plainPngSize(const std::string& path, int& width, int& height, bool& alpha);
inline bool rgbaPngSize(const std::string& path, int& width, int& height) {
    bool alpha = false;
    return plainPngSize(path, width, height, alpha) && alpha;
}

// True when `bytes` decode as an image of at least one pixel and at most `maxSide` pixels on either side.
// A PNG whose header names a larger size is refused before decoding: a few compressed megabytes can
// otherwise unpack into gigabytes.
bool isDecodableImage(const std::string& bytes, int maxSide);

}  // namespace tk
