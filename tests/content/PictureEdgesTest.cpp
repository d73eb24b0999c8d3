// Every picture of the generated package (each atlas frame in every atlas file, each single PNG of the
// manifest) shows something, and the card pictures and hero tiles are drawn inside their frame: no visible
// pixel on the frame's outer one-pixel border, where the board would show it cut off.
#include <SDL.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "content/PackageFiles.h"

using namespace package_files;

namespace {

// Antialiasing and faint glows may leave a trace on the border; anything this opaque reads as cut off.
constexpr Uint8 kVisibleAlpha = 32;

// The card pictures (plates included) and the hero tiles (each look and the silhouette) must keep clear of
// their frame's border; the other pictures may fill theirs, as the skill badge main_chara_skill does.
bool isFramed(const std::string& name) {
    static const std::regex framed(R"((panel_(weapon|skill|enemy)_|main_chara_[0-9]+_).*)");
    return std::regex_match(name, framed);
}

struct Region {
    int x, y, width, height;
};

// A decoded picture in one fixed layout (bytes R, G, B, A on every platform), so alpha is the fourth byte.
class Pixels {
  public:
    explicit Pixels(SDL_Surface* decoded)
        : surface_(decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr) {}
    bool valid() const { return surface_ != nullptr; }
    Region whole() const { return {0, 0, surface_->w, surface_->h}; }
    bool contains(const Region& r) const {
        return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= surface_->w &&
               r.y + r.height <= surface_->h;
    }
    Uint8 alpha(int x, int y) const {
        return static_cast<const Uint8*>(surface_->pixels)[y * surface_->pitch + x * 4 + 3];
    }

  private:
    Surface surface_;
};

bool hasInk(const Pixels& pixels, const Region& r) {
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if (pixels.alpha(x, y) > 0) return true;
    return false;
}

// The edges of the region whose outermost row or column holds a visible pixel, e.g. "bottom 14 px, left 3
// px"; empty when the border is clear.
std::string inkedEdges(const Pixels& pixels, const Region& r) {
    struct Edge {
        const char* name;
        int x0, y0, dx, dy, length;
    };
    const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
    const Edge edges[] = {{"top", r.x, r.y, 1, 0, r.width},
                          {"bottom", r.x, bottom, 1, 0, r.width},
                          {"left", r.x, r.y, 0, 1, r.height},
                          {"right", right, r.y, 0, 1, r.height}};
    std::string found;
    for (const Edge& e : edges) {
        int visible = 0;
        for (int i = 0; i < e.length; ++i)
            if (pixels.alpha(e.x0 + e.dx * i, e.y0 + e.dy * i) >= kVisibleAlpha) ++visible;
        if (visible > 0)
            found +=
                (found.empty() ? "" : ", ") + std::string(e.name) + " " + std::to_string(visible) + " px";
    }
    return found;
}

// Checks one picture; `where` names it in failures.
void checkPicture(const Pixels& pixels, const Region& r, const std::string& name, const std::string& where) {
    if (!hasInk(pixels, r)) {
        ADD_FAILURE() << where << " is blank (every pixel transparent)";
        return;
    }
    if (isFramed(name)) {
        const std::string edges = inkedEdges(pixels, r);
        EXPECT_EQ(edges, "") << where << " is cut off at its frame: visible pixels on the border (" << edges
                             << ")";
    }
}

class PictureEdgesTest : public PackagedTest {};

TEST_F(PictureEdgesTest, EveryAtlasFrameShowsSomethingAndCardsStayInsideTheirFrame) {
    std::set<std::string> atlases;
    for (const auto& e : entriesOfKind("frame"))
        for (const auto& atlas : content::atlasFilesFor(e.atlas)) atlases.insert(atlas);
    ASSERT_FALSE(atlases.empty());
    for (const auto& atlas : atlases) {
        const AtlasSheet sheet = loadAtlas(atlas);
        const Pixels pixels(sheet.page.get());
        ASSERT_TRUE(pixels.valid()) << atlas << ".png does not decode";
        ASSERT_FALSE(sheet.frames.empty()) << atlas << ".plist has no frames";
        for (const auto& [name, record] : sheet.frames) {
            tk::Rect rect;
            const bool parsed = frameRegion(record, rect);
            const Region region{static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y),
                                static_cast<int>(rect.size.width), static_cast<int>(rect.size.height)};
            if (!parsed || !pixels.contains(region)) {
                ADD_FAILURE() << name << " in " << atlas << " has no rectangle on its sheet";
                continue;
            }
            checkPicture(pixels, region, name, name + " in " + atlas);
        }
    }
}

TEST_F(PictureEdgesTest, EverySinglePictureShowsSomething) {
    // The atlas sheets are checked frame by frame above.
    std::set<std::string> sheets;
    for (const auto& e : entriesOfKind("frame"))
        for (const auto& atlas : content::atlasFilesFor(e.atlas)) sheets.insert(atlas + ".png");
    for (const auto& e : entriesOfKind("file")) {
        if (fs::path(e.name).extension() != ".png" || sheets.count(e.name)) continue;
        const Surface decoded = loadPng(kPackage / e.name);
        const Pixels pixels(decoded.get());
        if (!pixels.valid()) {
            ADD_FAILURE() << e.name << " does not decode (manifest line " << e.line << ")";
            continue;
        }
        checkPicture(pixels, pixels.whole(), fs::path(e.name).filename().string(), e.name);
    }
}

}  // namespace
