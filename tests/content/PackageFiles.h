// What the package tests share: where the generated package and the content sources lie, whole-file reads,
// PNG decoding, manifest entries by kind, atlas sheets with their frame list, and a fixture base that skips
// builds configured without the content.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/src/Manifest.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/support/PlistReader.h"
#include "tessark_config.h"

namespace package_files {

namespace fs = std::filesystem;

inline const fs::path kPackage = TESSARK_PACKAGE_DIR;
inline const fs::path kContentSource = fs::path(TESSARK_TEST_FIXTURES) / ".." / ".." / "content";

inline std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Null when the file does not decode (IMG_GetError says why).
inline Surface loadPng(const fs::path& path) { return Surface(IMG_Load(path.c_str())); }

inline std::vector<content::ManifestEntry> entriesOfKind(const std::string& kind) {
    std::vector<content::ManifestEntry> picked;
    for (auto& e : content::readManifest((kContentSource / "manifest.txt").string()))
        if (e.kind == kind) picked.push_back(e);
    return picked;
}

// One atlas file of the package ("images/main0"): its frame records and its decoded sheet.
struct AtlasSheet {
    tk::ValueMap frames;
    Surface page;
};

// An empty frame list or a null page when the plist or the sheet does not load.
inline AtlasSheet loadAtlas(const std::string& atlas) {
    AtlasSheet sheet;
    const tk::ValueMap root = tk::PlistReader::parseDictionary(readWhole(kPackage / (atlas + ".plist")));
    if (const auto frames = root.find("frames"); frames != root.end())
        sheet.frames = frames->second.asValueMap();
    sheet.page = loadPng(kPackage / (atlas + ".png"));
    return sheet;
}

// The region a frame record covers on its sheet (a rotated frame lies with width and height swapped);
// false when the record has no well-formed rectangle.
inline bool frameRegion(const tk::Value& record, tk::Rect& region) {
    const tk::ValueMap& fields = record.asValueMap();
    const auto frame = fields.find("frame");
    if (frame == fields.end() || !tk::parsePlistRect(frame->second.asString(), region)) return false;
    if (const auto rotated = fields.find("rotated"); rotated != fields.end() && rotated->second.asBool())
        std::swap(region.size.width, region.size.height);
    return true;
}

// Base of the fixtures that read the generated package.
class PackagedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(kPackage / "images")) GTEST_SKIP() << "no package generated at " << kPackage;
    }
};

}  // namespace package_files
