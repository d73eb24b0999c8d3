// Atlas frames by name, read from atlas property lists (dict "frames" of name -> frame record, and
// "metadata" naming the texture). A missing or corrupt file adds nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace tk {

class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();

    // Adds the frames of `plist`; the texture is `textureFile`, else the one the metadata names (next to
    // the plist), else the plist's name with ".png". Frames already known by name are replaced.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile = "");
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    // Null when no atlas holds that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const {
        return namesByFile_.count(plist) > 0;
    }

  private:
    SpriteFrameCache() = default;
    void removeFrame(const std::string& name);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> namesByFile_;
};

// Parses "{x,y}" and "{{x,y},{w,h}}" property-list geometry; false when the text is malformed.
bool parsePlistPoint(const std::string& text, Vec2& out);
bool parsePlistRect(const std::string& text, Rect& out);

}  // namespace tk
