// The pixels of a turned (scaled, flipped) and tinted copy of a texture region, sampled nearest texel
// as SDL's software renderer samples it, written row by row into memory to be blended as they are.
#pragma once

#include <cstdint>

#include "engine/base/Types.h"

namespace tk {

struct TurnedCopy {
    const uint32_t* texels = nullptr;  // ARGB, straight alpha
    int texelsPerRow = 0;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // the region copied, in texels
    Rect box;            // where the region lands before it is turned (pixels, y down)
    double angle = 0;    // degrees clockwise about the box's centre
    bool flipX = false;  // mirrored in the box, before the turn
    bool flipY = false;
    Color4B tint{255, 255, 255, 255};  // multiplies colour and alpha, as SDL's colour and alpha mods
    // When above 0: no pixel farther (in pixels) from the box's centre shows a texel that is not
    // transparent, and the pixels beyond are left transparent without sampling.
    double reach = 0;

    // The whole pixels the turned box touches, within the reach: x0, y0 inclusive, x1, y1 exclusive.
    void bounds(int& x0, int& y0, int& x1, int& y1) const;
    // Writes pixels [x0, x0 + width) x [y0, y0 + rows) into `out` (`outPerRow` pixels a row): the texel
    // under each pixel's centre, tinted; 0 (transparent) where the centre falls outside the turned box.
    void writeRows(int x0, int y0, int width, int rows, uint32_t* out, int outPerRow) const;
};

// The distance from the centre of the region (x, y, w, h) of ARGB `texels` within which every texel that
// is not transparent lies, corners included, in texels.
double visibleReach(const uint32_t* texels, int texelsPerRow, int x, int y, int w, int h);

}  // namespace tk
