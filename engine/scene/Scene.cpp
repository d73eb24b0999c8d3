// Scene, Layer and LayerColor.
#include "engine/scene/Scene.h"

#include "engine/Director.h"
#include "engine/render/Renderer.h"

namespace tk {

// Sizes scenes and layers from the director and draws a flat colour box. A scene takes the visible
// size, a layer the full window size. LayerColor splits its colour into the node's colour and
// opacity, so that later changes and cascading from parents show up when draw combines them again.
bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    return autoreleaseIfInitialised(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return autoreleaseIfInitialised(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init, which has just set the size to the whole window.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    uint8_t alpha = getDisplayedOpacity();
    // Uses the displayed opacity, so a cascading parent at 0 also saves the fill.
    if (alpha == 0) return;
    const Size& size = getContentSize();
    renderer.fillRect(Rect(0, 0, size.width, size.height), nodeToWorld, Color4B(getDisplayedColor(), alpha));
}

}  // namespace tk
