// Atlas packing (shelves, deterministic) and the frame-list plist of format 2.
#include "Atlas.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include "Draw.h"
#include "Plist.h"

namespace content {
namespace {

// Packs rendered pictures onto one sheet and writes that sheet as a PNG with a plist naming the
// frames. packSheet sorts the pictures, tries a series of sheet widths with skylinePack and keeps
// the layout with the smallest area. writeAtlas then paints the pictures at the chosen places and
// describes the same rectangles in the plist. Frames stay parallel to the picture list throughout,
// so both functions must be given the same pictures in the same order.
constexpr int kPadding = 2;  // keeps linear filtering from bleeding neighbours into a frame

int surfaceWidth(cairo_surface_t* s) { return cairo_image_surface_get_width(s); }
int surfaceHeight(cairo_surface_t* s) { return cairo_image_surface_get_height(s); }

// Skyline bottom-left packing: each picture goes where its bottom edge ends highest on the sheet (lowest y),
// leftmost on ties. Returns the used height, or more than kMaxSheetSize when a picture is wider than the
// sheet.
struct SkylineSegment {
    int x, y, width;
};

// The skyline lists, from left to right and without gaps, how far down each stretch of the sheet
// is filled. It starts as one flat segment at y = 0.
int skylinePack(const std::vector<RenderedPicture>& pictures, const std::vector<size_t>& order,
                int sheetWidth, std::vector<PlacedFrame>& frames) {
    std::vector<SkylineSegment> skyline{{0, 0, sheetWidth}};
    int usedHeight = 0;
    for (size_t index : order) {
        // Sizes include the padding while placing; half of it goes on each side, so frames lie at
        // least 2 pixels apart and 1 pixel from the sheet's edge.
        const int w = surfaceWidth(pictures[index].surface) + kPadding;
        const int h = surfaceHeight(pictures[index].surface) + kPadding;
        int bestY = -1, bestX = 0;
        for (size_t i = 0; i < skyline.size(); ++i) {
            const int x = skyline[i].x;
            // Segments are sorted by x, so once one leaves too little width the later ones do too.
            if (x + w > sheetWidth) break;
            int y = 0;
            // The picture has to clear the deepest segment it would span, so y is the maximum over
            // those.
            for (size_t j = i; j < skyline.size() && skyline[j].x < x + w; ++j) y = std::max(y, skyline[j].y);
            if (bestY < 0 || y + h < bestY + h || (y == bestY && x < bestX)) {
                bestY = y;
                bestX = x;
            }
        }
        // No start position was wide enough. The value exceeds the limit, so packSheet skips this
        // width and drops the partly filled frames.
        if (bestY < 0) return kMaxSheetSize + 1;
        frames[index] = {pictures[index].name, bestX + kPadding / 2, bestY + kPadding / 2, w - kPadding,
                         h - kPadding};
        usedHeight = std::max(usedHeight, bestY + h);
        // Raise the skyline under the new picture: cut the covered segments, insert the new top.
        std::vector<SkylineSegment> next;
        // bestX is always the start of a segment, so the new top is inserted once, and a segment
        // reaching past the right edge keeps its remainder. A 30 x 20 picture on an empty 256
        // sheet leaves {0, 22, 32} and {32, 0, 224}.
        for (const SkylineSegment& seg : skyline) {
            const int end = seg.x + seg.width;
            if (end <= bestX || seg.x >= bestX + w) {
                next.push_back(seg);
                continue;
            }
            if (seg.x < bestX) next.push_back({seg.x, seg.y, bestX - seg.x});
            if (seg.x <= bestX) next.push_back({bestX, bestY + h, w});
            if (end > bestX + w) next.push_back({bestX + w, seg.y, end - bestX - w});
        }
        skyline.clear();
        for (const SkylineSegment& seg : next) {
            // Neighbours of equal height are joined, which keeps the list short and the segments
            // as wide as possible.
            if (!skyline.empty() && skyline.back().y == seg.y &&
                skyline.back().x + skyline.back().width == seg.x)
                skyline.back().width += seg.width;
            else
                skyline.push_back(seg);
        }
    }
    return usedHeight;
}

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}

std::string sizeText(int w, int h) { return "{" + std::to_string(w) + "," + std::to_string(h) + "}"; }

}  // namespace

PackedSheet packSheet(const std::string& atlasName, const std::vector<RenderedPicture>& pictures) {
    // Indices are sorted instead of the pictures, so that frames[i] still belongs to pictures[i].
    std::vector<size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int ha = surfaceHeight(pictures[a].surface), hb = surfaceHeight(pictures[b].surface);
        // Tallest first; the name settles equal heights, so the layout does not depend on the
        // input order as long as names differ.
        return ha != hb ? ha > hb : pictures[a].name < pictures[b].name;
    });
    PackedSheet best;
    long long bestArea = -1;
    for (int width = 256; width <= kMaxSheetSize; width *= 2) {
        std::vector<PlacedFrame> frames(pictures.size());
        const int height = skylinePack(pictures, order, width, frames);
        if (height > kMaxSheetSize) continue;
        // Rounds up to a multiple of 4: 22 becomes 24, while 24 stays 24.
        const int roundedHeight = (height + 3) / 4 * 4;
        const long long area = static_cast<long long>(width) * roundedHeight;
        // The strict comparison keeps the narrower sheet when two widths give the same area.
        if (bestArea < 0 || area < bestArea) {
            bestArea = area;
            // An empty picture list has height 0; the minimum of 4 still yields a sheet with a
            // real size.
            best = {width, std::max(4, roundedHeight), std::move(frames)};
        }
    }
    // Counts the pictures without their padding and serves just the error message.
    long long pixels = 0;
    for (const auto& p : pictures) pixels += 1LL * surfaceWidth(p.surface) * surfaceHeight(p.surface);
    if (bestArea < 0)
        throw std::runtime_error("atlas '" + atlasName + "' does not fit on one " +
                                 std::to_string(kMaxSheetSize) + " x " + std::to_string(kMaxSheetSize) +
                                 " sheet (" + std::to_string(pixels / 1000) + " kilopixels in " +
                                 std::to_string(pictures.size()) +
                                 " pictures); make its pictures smaller or move some to another atlas");
    return best;
}

// The returned page belongs to the caller, who has to release it with cairo_surface_destroy.
cairo_surface_t* writeAtlas(const std::filesystem::path& dir, const std::string& baseName,
                            const std::vector<RenderedPicture>& pictures, const PackedSheet& sheet) {
    // A new cairo image surface starts out fully transparent, so the gaps between frames need no
    // clearing.
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.width, sheet.height);
    cairo_t* cr = cairo_create(page);
    PlistDict frames;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const PlacedFrame& f = sheet.frames[i];
        cairo_set_source_surface(cr, pictures[i].surface, f.x, f.y);
        cairo_paint(cr);
        // Pictures are placed whole and upright, hence the zero offset, no rotation, and a source
        // rectangle equal to the full size.
        frames.emplace(f.name, PlistDict{{"frame", rectText(f.x, f.y, f.width, f.height)},
                                         {"offset", "{0,0}"},
                                         {"rotated", false},
                                         {"sourceColorRect", rectText(0, 0, f.width, f.height)},
                                         {"sourceSize", sizeText(f.width, f.height)}});
    }
    cairo_destroy(cr);
    const std::string pngName = baseName + ".png";
    writePng(page, dir / pngName);
    const PlistDict root{{"frames", std::move(frames)},
                         {"metadata", PlistDict{{"format", 2},
                                                {"realTextureFileName", pngName},
                                                {"textureFileName", pngName},
                                                {"size", sizeText(sheet.width, sheet.height)}}}};
    std::ofstream out(dir / (baseName + ".plist"), std::ios::binary);
    out << plistToXml(root);
    // A file that could not be opened is caught here as well, since writing to a failed stream
    // leaves it failed.
    if (!out) throw std::runtime_error("cannot write " + (dir / (baseName + ".plist")).string());
    return page;
}

}  // namespace content
