// A one-line text field of the host's overlays: a box that takes typed text while it has the focus (a tap
// gives it), with Backspace, Enter (submit) and Tab (next field). A password field shows dots.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Label.h"
#include "engine/scene/Node.h"

namespace tk::platform {

class TextField : public Node {
  public:
    static TextField* create(Size size, bool masked, std::size_t maxBytes);
    using Node::init;  // the overload without arguments stays callable, not hidden
    bool init(Size size, bool masked, std::size_t maxBytes);
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    bool hasFocus() const { return focused_; }
    // Gives or takes the focus; the director's text input follows it.
    void setFocus(bool focused);

    // Enter was pressed in the field; Tab was pressed in the field; the field was tapped.
    std::function<void()> onSubmit;
    std::function<void()> onNext;
    std::function<void()> onTapped;

  private:
    void type(const std::string& utf8);
    void eraseLast();
    void refresh();

    Label* shown_ = nullptr;
    std::string text_;
    std::size_t maxBytes_ = 0;
    bool masked_ = false;
    bool focused_ = false;
};

}  // namespace tk::platform
