// Render textures on the director's renderer: a target texture, drawn into through the renderer's
// target stack and read back as PNG.
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/support/FileUtils.h"

namespace tk {

std::string writableFilePath(const std::string& fileName) {
    // The empty test must come first, as front() on an empty string is undefined.
    if (!fileName.empty() && fileName.front() == '/') return fileName;
    return FileUtils::getInstance()->getWritablePath() + fileName;
}

RenderTexture* RenderTexture::create(int width, int height) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) return nullptr;
    auto texture = Texture2D::createTarget(renderer->sdlRenderer(), width, height);
    if (!texture) return nullptr;
    auto* picture = new RenderTexture(std::move(texture));
    picture->autorelease();
    return picture;
}

// drawing_ records that this texture's target is pushed. A second begin() before end() does
// nothing, so one end() is enough to undo it.
void RenderTexture::begin() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (drawing_ || !renderer) return;
    renderer->pushTarget(*texture_, 1);
    drawing_ = true;
}

void RenderTexture::draw(Node* node) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!drawing_ || !node || !renderer) return;
    // Starting from the identity makes the node's own position count in the texture's space;
    // transforms of its parents are not applied.
    node->visit(*renderer, AffineTransform::identity());
}

void RenderTexture::end() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!drawing_ || !renderer) return;
    renderer->popTarget();
    drawing_ = false;
}

std::string RenderTexture::saveToFile(const std::string& fileName) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Saving is refused between begin() and end(); the caller gets an empty string, as it does
    // when writing fails.
    if (!renderer || drawing_) return "";
    std::string path = writableFilePath(fileName);
    ensurePrivateFile(path);
    return renderer->saveTargetPng(*texture_, path) ? path : "";
}

// Clips the region, whose y runs upwards, to the picture, and returns null if nothing is left. In
// a picture 100 wide and 80 high, region (10, 10) sized 30 by 40 has its top at 50, so the texture
// rectangle starts at row 30 and stays 30 by 40.
Sprite* RenderTexture::createCropSprite(const Rect& region) const {
    const float width = float(getPixelsWide()), height = float(getPixelsHigh());
    const float left = std::max(region.origin.x, 0.0f),
                right = std::min(region.origin.x + region.size.width, width);
    const float bottom = std::max(region.origin.y, 0.0f);
    const float top = std::min(region.origin.y + region.size.height, height);
    if (right <= left || top <= bottom) return nullptr;
    Sprite* sprite = Sprite::createWithTexture(texture_);
    if (!sprite) return nullptr;
    // Texture rectangles count rows from the top.
    sprite->setTextureRect({left, height - top, right - left, top - bottom});
    // With the anchor at the corner, setting the sprite's position places the lower left of the
    // crop, not its centre.
    sprite->setAnchorPoint({0, 0});
    return sprite;
}

}  // namespace tk
