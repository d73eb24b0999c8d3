// The software renderer's fast paths: see-through fills drawn as copies, copies scaled and tinted once and
// kept (or made afresh for changing textures), tiled areas as one copy, plain copies for opaque ones, and
// turned copies drawn by our own pass.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/DerivedTextures.h"
#include "engine/render/RendererParts.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TurnedCopy.h"

namespace tk {

using namespace renderer_parts;

bool Renderer::fillByCopies(const Rect& area, Color4B color) {
    // Blending into a target would also make its see-through pixels opaque.
    if (!software_ || color.a == 255 || !targets_.empty() || clear_.a != 255) return false;
    SDL_Texture* solid = solidTexture(color);
    if (!solid) return false;
    // The pixels SDL's fill covers, within the clip as SDL applies it.
    const SDL_Rect filled{int(area.origin.x), int(area.origin.y), std::max(int(area.size.width), 1),
                          std::max(int(area.size.height), 1)};
    const Rect c = currentClip();
    const SDL_Rect clip{int(std::floor(c.origin.x)), int(std::floor(c.origin.y)),
                        int(std::ceil(c.size.width)), int(std::ceil(c.size.height))};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&filled, &clip, &inside)) return true;
    SDL_SetTextureAlphaMod(solid, color.a);
    for (int y = inside.y; y < inside.y + inside.h; y += SOLID_SIDE)
        for (int x = inside.x; x < inside.x + inside.w; x += SOLID_SIDE) {
            const SDL_Rect part{0, 0, std::min(SOLID_SIDE, inside.x + inside.w - x),
                                std::min(SOLID_SIDE, inside.y + inside.h - y)};
            const SDL_Rect at{x, y, part.w, part.h};
            SDL_RenderCopy(sdl_, solid, &part, &at);
        }
    return true;
}

SDL_Texture* Renderer::solidTexture(Color4B color) {
    const uint32_t rgb = uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    for (Solid& solid : solids_)
        if (solid.rgb == rgb) {
            solid.used = frame_;
            return solid.texture->sdlTexture();
        }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, SOLID_SIDE, SOLID_SIDE, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, color.r, color.g, color.b));
    std::shared_ptr<Texture2D> texture = Texture2D::createFromSurface(sdl_, surface);
    SDL_FreeSurface(surface);
    if (!texture || SDL_SetTextureBlendMode(texture->sdlTexture(), SDL_BLENDMODE_BLEND) != 0) return nullptr;
    // A few colours are kept while drawn; a new one takes the place of the one drawn longest ago.
    Solid& slot = solids_.size() < MAX_SOLIDS
                      ? solids_.emplace_back()
                      : *std::min_element(solids_.begin(), solids_.end(),
                                          [](const Solid& a, const Solid& b) { return a.used < b.used; });
    slot = {rgb, std::move(texture), frame_};
    return slot.texture->sdlTexture();
}

SDL_Texture* Renderer::derivedTexture(const DerivedTextures::Key& key, SDL_Texture* from, Color4B tint,
                                      int width, int height, const std::function<void()>& draw) {
    if (SDL_Texture* kept = derived_->find(key)) return kept;
    if (!DerivedTextures::keeps(width, height)) return nullptr;
    std::shared_ptr<Texture2D> made = Texture2D::createTarget(sdl_, width, height);
    if (!made || !drawUnblended(made->sdlTexture(), from, tint, true, draw)) return nullptr;
    return derived_->keep(key, std::move(made));
}

bool Renderer::drawUnblended(SDL_Texture* into, SDL_Texture* from, Color4B tint, bool clear,
                             const std::function<void()>& draw) {
    flush();
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(from, &blend);
    // Every pixel is written as it is in `from`, tinted, without blending.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(from, tint.a);
    const bool drawn = SDL_SetRenderTarget(sdl_, into) == 0;
    if (drawn) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        if (clear) SDL_RenderClear(sdl_);
        draw();
    }
    SDL_SetRenderTarget(sdl_, previous);
    SDL_SetTextureBlendMode(from, blend);
    applyClip();  // switching targets resets SDL's clip rectangle
    if (drawn) SDL_SetTextureBlendMode(into, blend);
    return drawn;
}

bool Renderer::growTexture(std::shared_ptr<Texture2D>& kept, int width, int height, bool streaming) {
    if (kept && kept->pixelsWide() >= width && kept->pixelsHigh() >= height) return true;
    const int w = std::max(width, kept ? kept->pixelsWide() : 0);
    const int h = std::max(height, kept ? kept->pixelsHigh() : 0);
    kept.reset();  // the old one goes before the larger one is made
    kept = streaming ? Texture2D::createStreaming(sdl_, w, h) : Texture2D::createTarget(sdl_, w, h);
    return kept != nullptr;
}

SDL_Texture* Renderer::scratchCopy(SDL_Texture* from, const SDL_Rect& src, int width, int height) {
    if (!DerivedTextures::keeps(width, height)) return nullptr;
    if (!growTexture(scratch_, width, height)) return nullptr;
    scratchUsed_ = frame_;
    // Only the corner the copy fills is drawn from, and every pixel of it is written.
    const SDL_Rect corner{0, 0, width, height};
    if (!drawUnblended(scratch_->sdlTexture(), from, WHITE, false,
                       [&] { SDL_RenderCopy(sdl_, from, &src, &corner); }))
        return nullptr;
    return scratch_->sdlTexture();
}

SDL_Texture* Renderer::scaledCopy(const Texture2D& texture, const SDL_Rect& src, int width, int height,
                                  Color4B tint) {
    SDL_Texture* from = texture.sdlTexture();
    const uint32_t rgba = uint32_t(tint.r) << 24 | uint32_t(tint.g) << 16 | uint32_t(tint.b) << 8 | tint.a;
    return derivedTexture(
        {DerivedTextures::SCALED, texture.serial(), src.x, src.y, src.w, src.h, width, height, rgba}, from,
        tint, width, height, [&] { SDL_RenderCopy(sdl_, from, &src, nullptr); });
}

SDL_Texture* Renderer::tiledArea(const Texture2D& tile, int width, int height) {
    SDL_Texture* from = tile.sdlTexture();
    const int tw = tile.pixelsWide(), th = tile.pixelsHigh();
    return derivedTexture(
        {DerivedTextures::TILED, tile.serial(), tw, th, 0, 0, width, height, 0}, from, WHITE, width, height,
        [&] {
            // From the top left, so partial tiles fall on the right and bottom edges.
            for (int y = 0; y < height; y += th)
                for (int x = 0; x < width; x += tw) {
                    const SDL_Rect part{0, 0, std::min(tw, width - x), std::min(th, height - y)};
                    const SDL_Rect at{x, y, part.w, part.h};
                    SDL_RenderCopy(sdl_, from, &part, &at);
                }
        });
}

bool Renderer::overwritesBox(const QuadSource& source, const Copy& copy, Color4B color) {
    // Copied as it is (not from a scaled or tinted copy) and from inside the texture, which SDL would trim.
    const SDL_Rect& src = copy.src;
    return copy.upright() && !copy.scaled() && color == WHITE && src.x >= 0 && src.y >= 0 &&
           src.x + src.w <= source.texture->pixelsWide() && src.y + src.h <= source.texture->pixelsHigh() &&
           coversWhatIsUnder(source.texture->sdlTexture(), color);
}

bool Renderer::drawsWholeCopy(const Copy& copy) {
    return copy.upright() && DerivedTextures::keeps(int(copy.dst.w), int(copy.dst.h));
}

std::optional<Renderer::Copy> Renderer::planCopy(const QuadSource& source, const Rect& rectInNode,
                                                 const AffineTransform& toPixels) {
    Vec2 ax{toPixels.a, toPixels.b}, ay{toPixels.c, toPixels.d};  // node x and y axes in pixels
    // Most copies are upright, their axes along the pixels'.
    const bool alongAxes = ax.y == 0 && ay.x == 0;
    float lx = alongAxes ? std::fabs(ax.x) : ax.length(), ly = alongAxes ? std::fabs(ay.y) : ay.length();
    if (lx == 0 || ly == 0 || (!alongAxes && std::fabs(ax.x * ay.x + ax.y * ay.y) > 1e-4f * lx * ly))
        return std::nullopt;
    // Node y points up and pixel y down, so an unmirrored node has a negative cross product here.
    bool mirrored = ax.x * ay.y - ax.y * ay.x > 0;
    bool flipX = source.flipX, flipY = source.flipY != mirrored;
    float w = rectInNode.size.width * lx, h = rectInNode.size.height * ly;
    Copy copy;
    copy.angle = ax.y == 0 && ax.x > 0 ? 0 : std::atan2(ax.y, ax.x) * 180.0 / M_PI;  // upright: most copies
    const Rect& f = source.texRect;
    copy.src = {int(f.origin.x), int(f.origin.y), int(f.size.width), int(f.size.height)};
    if (source.rotated) {
        // Stored turned clockwise: draw the stored region turned back, with the flips in its own axes.
        std::swap(copy.src.w, copy.src.h);
        std::swap(w, h);
        std::swap(flipX, flipY);
        copy.angle -= 90;
    }
    Vec2 centre = toPixels.apply({rectInNode.getMidX(), rectInNode.getMidY()});
    copy.dst = {centre.x - w / 2, centre.y - h / 2, w, h};
    copy.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Whole pixels: a fractional edge makes SDL resample the texture and drop or double a column. Halves
    // round up on both sides of zero, so that a copy moved by whole pixels lands the same.
    auto whole = [](float v) { return std::floor(v + 0.5f); };
    if (copy.upright())
        copy.dst = {whole(copy.dst.x), whole(copy.dst.y), whole(copy.dst.w), whole(copy.dst.h)};
    return copy;
}

bool Renderer::turnsItself(const QuadSource& source) const {
    if (!software_ || !source.texture || source.texture->pixelsChange()) return false;
    SDL_Texture* texture = source.texture->sdlTexture();
    Uint32 format = 0;
    int access = 0;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    // Only a picture whose texels can be read: on the software renderer a streaming texture's lock gives
    // its own pixels.
    return SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) == 0 &&
           format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STREAMING &&
           SDL_GetTextureScaleMode(texture, &scale) == 0 && scale == SDL_ScaleModeNearest &&
           SDL_GetTextureBlendMode(texture, &blend) == 0 &&
           (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD);
}

double Renderer::visibleReach(const Texture2D& texture, int x, int y, int w, int h) {
    for (Reach& kept : reaches_)
        if (kept.serial == texture.serial() && kept.x == x && kept.y == y && kept.w == w && kept.h == h) {
            kept.used = frame_;
            return kept.texels;
        }
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture.sdlTexture(), nullptr, &texels, &pitch) != 0) return 0;
    const double reach = tk::visibleReach(static_cast<const uint32_t*>(texels), pitch / 4, x, y, w, h);
    SDL_UnlockTexture(texture.sdlTexture());
    Reach& slot = reaches_.size() < MAX_REACHES
                      ? reaches_.emplace_back()
                      : *std::min_element(reaches_.begin(), reaches_.end(),
                                          [](const Reach& a, const Reach& b) { return a.used < b.used; });
    slot = {texture.serial(), x, y, w, h, reach, frame_};
    return reach;
}

bool Renderer::planTurned(const QuadSource& source, const Copy& copy, Color4B color, TurnedCopy& turned) {
    if (copy.upright() || !turnsItself(source)) return false;
    // SDL takes no texel outside the texture.
    const SDL_Rect all{0, 0, source.texture->pixelsWide(), source.texture->pixelsHigh()};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&copy.src, &all, &inside) || !SDL_RectEquals(&inside, &copy.src)) return false;
    turned.srcX = copy.src.x, turned.srcY = copy.src.y, turned.srcW = copy.src.w, turned.srcH = copy.src.h;
    turned.box = {copy.dst.x, copy.dst.y, copy.dst.w, copy.dst.h};
    turned.angle = copy.angle;
    turned.flipX = copy.flip & SDL_FLIP_HORIZONTAL;
    turned.flipY = copy.flip & SDL_FLIP_VERTICAL;
    turned.tint = color;
    const double texels = visibleReach(*source.texture, copy.src.x, copy.src.y, copy.src.w, copy.src.h);
    const double scale = std::max(double(copy.dst.w) / copy.src.w, double(copy.dst.h) / copy.src.h);
    // A pixel whose centre maps into a visible texel lies within the texel's reach; it touches a pixel on.
    turned.reach = texels > 0 ? texels * scale + 1 : 0;
    return texels > 0;
}

bool Renderer::drawTurned(const QuadSource& source, const Copy& copy, Color4B color) {
    TurnedCopy turned;
    if (!planTurned(source, copy, color, turned)) return false;
    SDL_Texture* texture = source.texture->sdlTexture();
    int x0, y0, x1, y1;
    turned.bounds(x0, y0, x1, y1);
    const Rect c = currentClip();
    x0 = std::max(x0, int(std::floor(c.getMinX())));
    y0 = std::max(y0, int(std::floor(c.getMinY())));
    x1 = std::min(x1, int(std::floor(c.getMinX()) + int(std::ceil(c.size.width))));
    y1 = std::min(y1, int(std::floor(c.getMinY()) + int(std::ceil(c.size.height))));
    if (x0 >= x1 || y0 >= y1) return true;
    // A band of about 64 k pixels, as wide as the widest copy yet: the band a copy blends is written again
    // only once SDL has blended it.
    const int width = x1 - x0, bandWide = std::max(width, band_ ? band_->pixelsWide() : 0);
    const int bandRows = std::max(1, BAND_PIXELS / bandWide), rows = std::min(bandRows, y1 - y0);
    if (!band_ || band_->pixelsWide() != bandWide || band_->pixelsHigh() != bandRows) {
        band_.reset();  // the old one goes before the new one is made
        band_ = Texture2D::createStreaming(sdl_, bandWide, bandRows);
        if (!band_) return false;
    }
    bandUsed_ = frame_;
    SDL_Texture* band = band_->sdlTexture();
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(band, blend);
    void* texels = nullptr;
    int texelPitch = 0;
    if (SDL_LockTexture(texture, nullptr, &texels, &texelPitch) != 0) return false;
    turned.texels = static_cast<const uint32_t*>(texels);
    turned.texelsPerRow = texelPitch / 4;
    for (int y = y0; y < y1; y += rows) {
        const SDL_Rect part{0, 0, width, std::min(rows, y1 - y)};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(band, &part, &pixels, &pitch) != 0) break;
        turned.writeRows(x0, y, part.w, part.h, static_cast<uint32_t*>(pixels), pitch / 4);
        SDL_UnlockTexture(band);
        const SDL_Rect at{x0, y, part.w, part.h};
        SDL_RenderCopy(sdl_, band, &part, &at);
    }
    SDL_UnlockTexture(texture);
    ++drawCalls_;
    return true;
}

void Renderer::drawCopy(const QuadSource& source, const Copy& copy, Color4B color) {
    flush();
    if (!copy.upright() && drawTurned(source, copy, color)) return;
    SDL_Texture* texture = source.texture->sdlTexture();
    SDL_Rect src = copy.src;
    if (software_ && (copy.scaled() || !(color == WHITE)) && drawsWholeCopy(copy)) {
        const int w = int(copy.dst.w), h = int(copy.dst.h);
        // Textures whose pixels may change are scaled afresh each time they are drawn.
        const bool kept = isStatic(*source.texture);
        SDL_Texture* scaled = kept            ? scaledCopy(*source.texture, src, w, h, color)
                              : copy.scaled() ? scratchCopy(texture, src, w, h)
                                              : nullptr;
        if (scaled) {
            texture = scaled;
            src = {0, 0, w, h};
            if (kept) color = WHITE;
        }
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (!copy.upright()) {
        SDL_RenderCopyExF(sdl_, texture, &src, &copy.dst, copy.angle, nullptr, SDL_RendererFlip(copy.flip));
        ++drawCalls_;
        return;
    }
    // Drawn as a plain copy, which SDL's software renderer makes some 30 times faster than its blend of a
    // texture without alpha.
    const bool opaque = coversWhatIsUnder(texture, color);
    if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(sdl_, texture, &src, &copy.dst);
    if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

}  // namespace tk
