// Render textures on the director's renderer: a target texture, drawn into through the renderer's
// target stack and read back as PNG.
#include "engine/render/RenderTexture.h"

#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/support/FileUtils.h"

namespace tk {

std::string writableFilePath(const std::string& fileName) {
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

void RenderTexture::begin() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (drawing_ || !renderer) return;
    renderer->pushTarget(*texture_, 1);
    drawing_ = true;
}

void RenderTexture::draw(Node* node) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!drawing_ || !node || !renderer) return;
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
    if (!renderer || drawing_) return "";
    std::string path = writableFilePath(fileName);
    return renderer->saveTargetPng(*texture_, path) ? path : "";
}

}  // namespace tk
