// Atlas frames by name, read from atlas property lists (dict "frames" of name -> frame record, and
// "metadata" naming the texture). A missing or corrupt file adds nothing. The atlas picture is not kept as
// one texture: each frame's pixels are kept packed (PackedFrames) and a frame's own texture is made when a
// sprite shows it and let go once no sprite has shown it for a while (dropUnshownTextures).
#pragma once

#include <SDL_rect.h>

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/PackedFrames.h"
#include "engine/render/SpriteFrame.h"

namespace tk {

class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();

    // Adds the frames of `plist`; the texture is `textureFile`, else the one the metadata names (next to
    // the plist), else the plist's name with ".png". Frames already known by name are replaced; a plist
    // already added with the same picture is left as it is. Nothing without a renderer.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile = "");
    // Reads `plist` and starts packing its picture on a worker thread, so that its addSpriteFramesWithFile
    // later only takes the result. Nothing for a plist already added or being loaded ahead.
    void loadAhead(const std::string& plist, const std::string& textureFile = "");
    bool isLoadingAhead(const std::string& plist) const { return ahead_.count(plist) > 0; }
    // Forgets the loads ahead that no addSpriteFramesWithFile has taken (waiting for those still running).
    void discardLoadsAhead();
    // Lets go of the frame textures that no sprite holds and that nobody asked for since the previous call
    // (the Director calls it every 60 frames); how many went.
    size_t dropUnshownTextures();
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
    // A plist's frames as read: where each is stored in the picture and how it is drawn.
    struct Sheet {
        std::string textureFile, picturePath;
        std::vector<std::string> names;
        std::vector<SDL_Rect> regions;
        std::vector<bool> rotated;
        std::vector<Vec2> offsets;
        std::vector<Size> originals;
    };
    static std::optional<Sheet> readSheet(const std::string& plist, const std::string& textureFile);
    struct Ahead {
        Sheet sheet;
        std::future<std::shared_ptr<const PackedFrames>> packed;
    };

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> namesByFile_;
    std::map<std::string, std::string> pictureByFile_;  // the picture each plist's frames were added from
    std::map<std::string, Ahead> ahead_;                // by plist
};

// Parses "{x,y}" and "{{x,y},{w,h}}" property-list geometry; false when the text is malformed.
bool parsePlistPoint(const std::string& text, Vec2& out);
bool parsePlistRect(const std::string& text, Rect& out);

}  // namespace tk
