// Building blocks of the host's overlays: the full-screen overlay that dims what lies under it and takes
// every touch, the flat panel, text and button they are drawn with.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Label.h"
#include "engine/scene/Node.h"

namespace tk::platform {

namespace overlay_style {
inline constexpr Color4B kPanel{36, 42, 56, 245};
inline constexpr Color4B kPanelEdge{112, 124, 148, 255};
inline constexpr Color4B kButton{58, 120, 216, 255};
inline constexpr Color4B kButtonPressed{36, 84, 160, 255};
inline constexpr Color4B kText{245, 245, 245, 255};
inline constexpr Color4B kSubtleText{178, 186, 204, 255};
}  // namespace overlay_style

// A host overlay: covers the visible area with its dim colour and swallows every touch, so nothing of the
// scene underneath reacts while it is up.
class Overlay : public Node {
  public:
    // What the back key does while this overlay is on top: close it (an overlay without a close call-back
    // just swallows the key).
    virtual void onBack() { close(); }
    // Runs the close call-back once (it removes the overlay); later calls do nothing.
    void close();
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    bool initOverlay(Color4B dim, std::function<void()> onClose = nullptr);
    // The overlay's centre in its own space.
    Vec2 centre() const;

  private:
    Color4B dim_;
    std::function<void()> onClose_;
};

// A flat rectangle with a thin edge, anchored at its centre.
class Panel : public Node {
  public:
    static Panel* create(Size size, Color4B fill = overlay_style::kPanel,
                         Color4B edge = overlay_style::kPanelEdge);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    Color4B fill_, edge_;
};

// A text button: a flat box with a centred caption; a touch that begins and ends on it clicks it.
class TextButton : public Node {
  public:
    static TextButton* create(const std::string& caption, Size size, std::function<void()> onClick);
    using Node::init;  // the overload without arguments stays callable, not hidden
    bool init(const std::string& caption, Size size, std::function<void()> onClick);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    Label* caption() const { return caption_; }
    bool isPressed() const { return pressed_; }

  private:
    bool contains(const Vec2& worldPoint) const;
    bool isShown() const;

    std::function<void()> onClick_;
    Label* caption_ = nullptr;
    bool pressed_ = false;
};

// A system-font label in the overlay text colour; a `wrapWidth` above 0 wraps and centres its lines.
Label* createOverlayLabel(const std::string& text, float fontSize, float wrapWidth = 0,
                          Color4B color = overlay_style::kText);

}  // namespace tk::platform
