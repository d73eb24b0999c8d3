// Atlas property-list reading (formats 0 to 3 of the common atlas layout) into sprite frames of packed
// atlas pixels, and their packing ahead on a worker thread.
#include "engine/render/SpriteFrameCache.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/render/PackedFrames.h"
#include "engine/render/TextureCache.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"

namespace tk {

namespace {

// Reads up to `count` numbers separated by braces, commas and spaces; false on anything else.
bool parseNumbers(const std::string& text, float* out, int count) {
    // Parsing writes straight into `out`, so a failure can leave it partly filled. The callers
    // therefore pass a scratch array and copy it only on success.
    int found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // strtof leaves `end` at `p` when no number starts there, which rejects stray letters. A
        // number beyond `count` fails too, as do "inf" and "nan", which strtof would accept.
        if (end == p || found == count || !std::isfinite(v)) return false;
        out[found++] = v;
        p = end;
    }
    // Too few numbers also fail: "{3,4}" satisfies a count of 2 but not 4.
    return found == count;
}

// Looks up alternative spellings of one field, the earliest listed key winning when several are
// present. The shared empty value lets callers chain a conversion without checking for a missing
// key; otherwise the reference points into `map` and lives no longer than it.
const Value& field(const ValueMap& map, std::initializer_list<const char*> keys) {
    static const Value none;
    for (const char* key : keys) {
        if (auto it = map.find(key); it != map.end()) return it->second;
    }
    return none;
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/menu.plist" gives
// "ui/", and a bare name gives "".
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// One frame record: where its pixels are stored in the atlas picture (the upright rectangle, turned when
// the frame is stored rotated) and how it is drawn; false when its rectangle is unusable.
struct FrameRecord {
    SDL_Rect stored;
    bool rotated = false;
    Vec2 offset;
    Size original;
};

bool readFrameRecord(const ValueMap& record, int format, FrameRecord& out) {
    Rect rect;
    if (format == 0) {
        rect = {field(record, {"x"}).asFloat(), field(record, {"y"}).asFloat(),
                field(record, {"width"}).asFloat(), field(record, {"height"}).asFloat()};
        out.offset = {field(record, {"offsetX"}).asFloat(), field(record, {"offsetY"}).asFloat()};
        out.original = {field(record, {"originalWidth"}).asFloat(),
                        field(record, {"originalHeight"}).asFloat()};
    } else {
        // Only the rectangle is mandatory here. A malformed offset or original size leaves the
        // record's default in place, because the point parser writes nothing on failure.
        if (!parsePlistRect(field(record, {"frame", "textureRect"}).asString(), rect)) return false;
        parsePlistPoint(field(record, {"offset", "spriteOffset"}).asString(), out.offset);
        Vec2 size;
        if (parsePlistPoint(field(record, {"sourceSize", "spriteSourceSize"}).asString(), size))
            out.original = {size.x, size.y};
        out.rotated = field(record, {"rotated", "textureRotated"}).asBool();
    }
    // Atlas pictures are far smaller than this; larger numbers are damage.
    constexpr float MAX_SIDE = 1 << 15;
    // Written as a negated list of conditions so that a NaN, for which every comparison is false,
    // is rejected as well. It also runs before the conversions to int, keeping them in range.
    if (!(rect.size.width >= 1 && rect.size.height >= 1 && rect.origin.x >= 0 && rect.origin.y >= 0 &&
          rect.getMaxX() <= MAX_SIDE && rect.getMaxY() <= MAX_SIDE))
        return false;
    const int w = int(rect.size.width), h = int(rect.size.height);
    // A rotated frame takes up a turned rectangle in the picture, so its sides swap: an upright 40
    // by 20 frame at (100, 8) is stored as {100, 8, 20, 40}. Fractions are cut off.
    out.stored = {int(rect.origin.x), int(rect.origin.y), out.rotated ? h : w, out.rotated ? w : h};
    out.original = {std::fabs(out.original.width), std::fabs(out.original.height)};
    return true;
}

}  // namespace

bool parsePlistPoint(const std::string& text, Vec2& out) {
    float v[2];
    if (!parseNumbers(text, v, 2)) return false;
    out = {v[0], v[1]};
    return true;
}

bool parsePlistRect(const std::string& text, Rect& out) {
    float v[4];
    if (!parseNumbers(text, v, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

std::optional<SpriteFrameCache::Sheet> SpriteFrameCache::readSheet(const std::string& plist,
                                                                   const std::string& textureFile) {
    ValueMap root = FileUtils::getInstance()->getValueMapFromFile(plist);
    const ValueMap& frames = field(root, {"frames"}).asValueMap();
    if (frames.empty()) {
        warnOnce("the sprite sheet '" + plist + "' is missing or has no frames");
        return std::nullopt;
    }
    const ValueMap& metadata = field(root, {"metadata"}).asValueMap();
    int format = field(metadata, {"format"}).asInt();
    if (format < 0 || format > 3) {
        warnOnce("the sprite sheet '" + plist + "' has the unknown format " + std::to_string(format));
        return std::nullopt;
    }
    Sheet sheet;
    sheet.textureFile = textureFile;
    if (sheet.textureFile.empty()) {
        std::string named = field(metadata, {"textureFileName", "realTextureFileName"}).asString();
        // Without a name in the metadata, "ui/menu.plist" leads to "ui/menu.png"; a name found
        // there is taken relative to the plist's directory. A file passed by the caller is used as
        // given.
        sheet.textureFile =
            named.empty() ? plist.substr(0, plist.rfind('.')) + ".png" : directoryOf(plist) + named;
    }
    sheet.picturePath = FileUtils::getInstance()->fullPathForFilename(sheet.textureFile);
    if (sheet.picturePath.empty()) {
        warnOnce("the image '" + sheet.textureFile + "' is missing");
        return std::nullopt;
    }
    for (const auto& [name, record] : frames) {
        FrameRecord read;
        // An unusable record is skipped and the others are kept. All five vectors grow together
        // after this check, so one index describes the same frame in each of them.
        if (!readFrameRecord(record.asValueMap(), format, read)) continue;
        sheet.names.push_back(name);
        sheet.regions.push_back(read.stored);
        sheet.rotated.push_back(read.rotated);
        sheet.offsets.push_back(read.offset);
        sheet.originals.push_back(read.original);
    }
    return sheet;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // Frames can only be made for a renderer.
    if (!TextureCache::getInstance().getRenderer()) return;
    std::shared_ptr<const PackedFrames> packed;
    Sheet sheet;
    // The entry leaves `ahead_` even when its texture file differs from the one asked for; the
    // sheet is then read afresh, and the unused load is waited for when `ahead` goes out of scope.
    if (auto ahead = ahead_.extract(plist);
        ahead && (textureFile.empty() || ahead.mapped().sheet.textureFile == textureFile)) {
        sheet = std::move(ahead.mapped().sheet);
        // Blocks until the worker has finished packing, and gives null when the picture could not
        // be packed.
        packed = ahead.mapped().packed.get();
    } else {
        auto read = readSheet(plist, textureFile);
        if (!read) return;
        sheet = std::move(*read);
        if (auto loaded = pictureByFile_.find(plist);
            loaded != pictureByFile_.end() && loaded->second == sheet.picturePath)
            return;  // already there
        packed = PackedFrames::packFile(sheet.picturePath, sheet.regions);
    }
    if (!packed) {
        warnOnce("the image '" + sheet.picturePath + "' cannot be read");
        return;
    }
    // Old frames go only once the new pixels are at hand, so a failed reload leaves the earlier
    // ones usable. This must also precede taking `names`, since it erases that very map entry.
    removeSpriteFramesFromFile(plist);
    auto& names = namesByFile_[plist];
    pictureByFile_[plist] = sheet.picturePath;
    for (size_t i = 0; i < sheet.names.size(); ++i) {
        // `i` is also the region's index in `packed`, as the regions were packed in the sheet's
        // order.
        SpriteFrame* frame =
            SpriteFrame::createPacked(packed, i, sheet.rotated[i], sheet.offsets[i], sheet.originals[i]);
        if (!frame) continue;
        removeFrame(sheet.names[i]);
        frames_[sheet.names[i]] = RefPtr<SpriteFrame>(frame);
        names.push_back(sheet.names[i]);
    }
}

// The plist is read on the calling thread; only the packing runs on the worker.
void SpriteFrameCache::loadAhead(const std::string& plist, const std::string& textureFile) {
    if (namesByFile_.count(plist) || ahead_.count(plist)) return;
    auto sheet = readSheet(plist, textureFile);
    if (!sheet) return;
    Ahead& ahead = ahead_[plist];
    ahead.sheet = std::move(*sheet);
    try {
        // The worker gets its own copies of the path and regions because addSpriteFramesWithFile
        // moves the sheet out of the entry before waiting for the result. The explicit async
        // policy rules out deferred execution, which would postpone the packing until the result
        // is asked for.
        ahead.packed =
            std::async(std::launch::async, [path = ahead.sheet.picturePath, regions = ahead.sheet.regions] {
                auto packed = PackedFrames::packFile(path, regions);
                SDL_TLSCleanup();  // a failed decode leaves SDL's error text in this thread's own storage
                return std::shared_ptr<const PackedFrames>(std::move(packed));
            });
    } catch (const std::system_error&) {
        // No thread to be had: addSpriteFramesWithFile packs the picture itself.
        ahead_.erase(plist);
    }
}

// Destroying a future obtained from std::async waits for its task, so this can block.
void SpriteFrameCache::discardLoadsAhead() { ahead_.clear(); }

size_t SpriteFrameCache::dropUnshownTextures() {
    size_t dropped = 0;
    // The frames themselves stay in the map, so lookups by name still succeed after their textures
    // have gone.
    for (auto& [name, frame] : frames_) dropped += frame->dropUnshownTexture() ? 1 : 0;
    return dropped;
}

void SpriteFrameCache::removeFrame(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = namesByFile_.find(plist);
    if (it == namesByFile_.end()) return;
    // The list being walked belongs to the map entry, which is therefore erased only after the
    // loop.
    for (const auto& name : it->second) removeFrame(name);
    namesByFile_.erase(it);
    pictureByFile_.erase(plist);
}

// Loads still in `ahead_` are untouched and can be taken afterwards.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    namesByFile_.clear();
    pictureByFile_.clear();
}

// The pointer is borrowed from the cache's own reference; a caller that keeps it past the frame's
// removal or replacement needs a reference of its own.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    warnOnce("no sprite frame is named '" + name + "'");
    return nullptr;
}

}  // namespace tk
