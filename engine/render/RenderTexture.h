// An off-screen picture: nodes are drawn into it (it starts transparent) and it is saved as a PNG with
// alpha. One point of its space is one pixel; (0, 0) is its bottom left.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace tk {

class Node;
class Sprite;

class RenderTexture : public Ref {
  public:
    // Null when no renderer is attached to the director or it cannot draw into textures.
    static RenderTexture* create(int width, int height);

    // Clears the picture to transparent; drawing goes into it until end().
    void begin();
    // Draws `node` and its children into the picture, placed in the picture's space (between begin and end).
    void draw(Node* node);
    void end();

    // Saves the picture as a PNG; a relative name lands in the writable directory. The full path, or ""
    // when nothing could be written.
    std::string saveToFile(const std::string& fileName);

    const std::shared_ptr<Texture2D>& getTexture() const { return texture_; }
    int getPixelsWide() const { return texture_->pixelsWide(); }
    int getPixelsHigh() const { return texture_->pixelsHigh(); }

    // A sprite showing `region` of this picture (its space, origin bottom left), anchored at its bottom left:
    // drawn into another picture it crops this one. The region is cut to the picture; null when nothing
    // of it is left.
    Sprite* createCropSprite(const Rect& region) const;

  private:
    explicit RenderTexture(std::shared_ptr<Texture2D> texture) : texture_(std::move(texture)) {}
    std::shared_ptr<Texture2D> texture_;
    bool drawing_ = false;
};

// The writable directory's path of `fileName`, unless it is already absolute.
std::string writableFilePath(const std::string& fileName);

}  // namespace tk
