// Scenes and layers: a Scene is the root the director runs (replaced whole, never stacked); a Layer groups
// a screen's nodes; a LayerColor fills its box with one colour.
#pragma once

#include "engine/scene/Node.h"

namespace tk {

// Root of a screen: content size = the visible size, placed so that its space is design space.
class Scene : public Node {
  public:
    TK_CREATE_FUNC(Scene)
    bool init() override;
};

class Layer : public Node {
  public:
    TK_CREATE_FUNC(Layer)
    // Covers the design area (which contains the whole visible area under the no-border policy).
    bool init() override;
};

class LayerColor : public Layer {
  public:
    TK_CREATE_FUNC(LayerColor)
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override { return initWithColor(Color4B(0, 0, 0, 0)); }
    // Colour and opacity from `color`, size covering the screen.
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

}  // namespace tk
