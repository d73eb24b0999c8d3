// Atlas property-list reading (formats 0 to 3 of the common atlas layout) into sprite frames.
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>

#include "engine/render/TextureCache.h"
#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"

namespace tk {

namespace {

// Reads up to `count` numbers separated by braces, commas and spaces; false on anything else.
bool parseNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        if (end == p || found == count || !std::isfinite(v)) return false;
        out[found++] = v;
        p = end;
    }
    return found == count;
}

const Value& field(const ValueMap& map, std::initializer_list<const char*> keys) {
    static const Value none;
    for (const char* key : keys) {
        if (auto it = map.find(key); it != map.end()) return it->second;
    }
    return none;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// One frame record; null when its rectangle is unusable.
SpriteFrame* frameFromRecord(const ValueMap& record, int format, const std::shared_ptr<Texture2D>& texture) {
    Rect rect;
    Vec2 offset;
    Size original;
    bool rotated = false;
    if (format == 0) {
        rect = {field(record, {"x"}).asFloat(), field(record, {"y"}).asFloat(),
                field(record, {"width"}).asFloat(), field(record, {"height"}).asFloat()};
        offset = {field(record, {"offsetX"}).asFloat(), field(record, {"offsetY"}).asFloat()};
        original = {field(record, {"originalWidth"}).asFloat(), field(record, {"originalHeight"}).asFloat()};
    } else {
        if (!parsePlistRect(field(record, {"frame", "textureRect"}).asString(), rect)) return nullptr;
        parsePlistPoint(field(record, {"offset", "spriteOffset"}).asString(), offset);
        Vec2 size;
        if (parsePlistPoint(field(record, {"sourceSize", "spriteSourceSize"}).asString(), size))
            original = {size.x, size.y};
        rotated = field(record, {"rotated", "textureRotated"}).asBool();
    }
    if (rect.size.width <= 0 || rect.size.height <= 0 || rect.origin.x < 0 || rect.origin.y < 0)
        return nullptr;
    original = {std::fabs(original.width), std::fabs(original.height)};
    return SpriteFrame::create(texture, rect, rotated, offset, original);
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

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    ValueMap root = FileUtils::getInstance()->getValueMapFromFile(plist);
    const ValueMap& frames = field(root, {"frames"}).asValueMap();
    if (frames.empty()) {
        warnOnce("the sprite sheet '" + plist + "' is missing or has no frames");
        return;
    }
    const ValueMap& metadata = field(root, {"metadata"}).asValueMap();
    int format = field(metadata, {"format"}).asInt();
    if (format < 0 || format > 3) {
        warnOnce("the sprite sheet '" + plist + "' has the unknown format " + std::to_string(format));
        return;
    }

    std::string texturePath = textureFile;
    if (texturePath.empty()) {
        std::string named = field(metadata, {"textureFileName", "realTextureFileName"}).asString();
        texturePath = named.empty() ? plist.substr(0, plist.rfind('.')) + ".png" : directoryOf(plist) + named;
    }
    auto texture = TextureCache::getInstance().addImage(texturePath);
    if (!texture) return;

    auto& names = namesByFile_[plist];
    for (const auto& [name, record] : frames) {
        SpriteFrame* frame = frameFromRecord(record.asValueMap(), format, texture);
        if (!frame) continue;
        removeFrame(name);
        frames_[name] = RefPtr<SpriteFrame>(frame);
        names.push_back(name);
    }
}

void SpriteFrameCache::removeFrame(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = namesByFile_.find(plist);
    if (it == namesByFile_.end()) return;
    for (const auto& name : it->second) removeFrame(name);
    namesByFile_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    namesByFile_.clear();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    warnOnce("no sprite frame is named '" + name + "'");
    return nullptr;
}

}  // namespace tk
