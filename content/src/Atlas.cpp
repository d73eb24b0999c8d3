// Atlas packing (shelves, deterministic) and the frame-list plist of format 2.
#include "Atlas.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include "Plist.h"

namespace content {
namespace {

constexpr int kPadding = 2;  // keeps linear filtering from bleeding neighbours into a frame

int surfaceWidth(cairo_surface_t* s) { return cairo_image_surface_get_width(s); }
int surfaceHeight(cairo_surface_t* s) { return cairo_image_surface_get_height(s); }

// Packs in order into shelves of the given width; returns the used height.
int shelfPack(const std::vector<RenderedPicture>& pictures, const std::vector<size_t>& order, int sheetWidth,
              std::vector<PlacedFrame>& frames) {
    int x = 0, y = 0, shelfHeight = 0;
    for (size_t index : order) {
        const int w = surfaceWidth(pictures[index].surface), h = surfaceHeight(pictures[index].surface);
        if (w + kPadding > sheetWidth) return kMaxSheetSize + 1;
        if (x + w + kPadding > sheetWidth) {
            y += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        frames[index] = {pictures[index].name, x + kPadding / 2, y + kPadding / 2, w, h};
        x += w + kPadding;
        shelfHeight = std::max(shelfHeight, h + kPadding);
    }
    return y + shelfHeight;
}

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}

std::string sizeText(int w, int h) { return "{" + std::to_string(w) + "," + std::to_string(h) + "}"; }

}  // namespace

PackedSheet packSheet(const std::string& atlasName, const std::vector<RenderedPicture>& pictures) {
    std::vector<size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int ha = surfaceHeight(pictures[a].surface), hb = surfaceHeight(pictures[b].surface);
        return ha != hb ? ha > hb : pictures[a].name < pictures[b].name;
    });
    PackedSheet best;
    long long bestArea = -1;
    for (int width = 256; width <= kMaxSheetSize; width *= 2) {
        std::vector<PlacedFrame> frames(pictures.size());
        const int height = shelfPack(pictures, order, width, frames);
        if (height > kMaxSheetSize) continue;
        const int roundedHeight = (height + 3) / 4 * 4;
        const long long area = static_cast<long long>(width) * roundedHeight;
        if (bestArea < 0 || area < bestArea) {
            bestArea = area;
            best = {width, std::max(4, roundedHeight), std::move(frames)};
        }
    }
    if (bestArea < 0)
        throw std::runtime_error("atlas '" + atlasName + "' does not fit on one " + std::to_string(kMaxSheetSize) +
                                 " x " + std::to_string(kMaxSheetSize) + " sheet; make its pictures smaller");
    return best;
}

cairo_surface_t* writeAtlas(const std::filesystem::path& dir, const std::string& baseName,
                            const std::vector<RenderedPicture>& pictures, const PackedSheet& sheet) {
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.width, sheet.height);
    cairo_t* cr = cairo_create(page);
    PlistDict frames;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const PlacedFrame& f = sheet.frames[i];
        cairo_set_source_surface(cr, pictures[i].surface, f.x, f.y);
        cairo_paint(cr);
        frames.emplace(f.name, PlistDict{{"frame", rectText(f.x, f.y, f.width, f.height)},
                                         {"offset", "{0,0}"},
                                         {"rotated", false},
                                         {"sourceColorRect", rectText(0, 0, f.width, f.height)},
                                         {"sourceSize", sizeText(f.width, f.height)}});
    }
    cairo_destroy(cr);
    const std::string pngName = baseName + ".png";
    if (cairo_surface_write_to_png(page, (dir / pngName).c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + (dir / pngName).string());
    const PlistDict root{{"frames", std::move(frames)},
                         {"metadata", PlistDict{{"format", 2},
                                                {"realTextureFileName", pngName},
                                                {"textureFileName", pngName},
                                                {"size", sizeText(sheet.width, sheet.height)}}}};
    std::ofstream out(dir / (baseName + ".plist"), std::ios::binary);
    out << plistToXml(root);
    if (!out) throw std::runtime_error("cannot write " + (dir / (baseName + ".plist")).string());
    return page;
}

}  // namespace content
