// A node whose children show only where a stencil node draws (or, inverted, everywhere else). A stencil
// pixel counts when its alpha is above the threshold, so a soft-edged picture gives a hard-edged shape.
// The stencil is not a child: it is drawn, invisibly, in the clipping node's own space.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace tk {

class ClippingNode : public Node {
  public:
    static ClippingNode* create(Node* stencil = nullptr);
    bool initWithStencil(Node* stencil);

    // Without a stencil, nothing shows (everything, when inverted).
    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    // 0 ... 1 of full opacity; a stencil pixel counts when its alpha is above it. Default 0: any drawn pixel.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    // Inverted, the children show everywhere except where the stencil counts.
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    // Draws nothing of its own; while measuring, records the settings that decide what shows.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

  protected:
    ClippingNode() = default;

  private:
    // The stencil's shape within `box` (output pixels): one flag per pixel; empty when it cannot be read.
    std::vector<uint8_t> stencilShape(Renderer& renderer, const AffineTransform& toWorld, const Rect& box);
    // Draws the children everywhere but in `box` (output pixels).
    void visitOutside(Renderer& renderer, const AffineTransform& parentToWorld, const Rect& box);

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 0;
    bool inverted_ = false;
};

}  // namespace tk
