// A one-line text field of the host's overlays: a box that takes typed text (SDL's text input, so a
// keyboard layout's characters arrive as typed) while it has the focus (a tap gives it and puts the caret
// where it lands). It edits as text fields do: a caret moved by Left, Right, Home and End and kept in view
// in a long entry, Backspace and Delete, Ctrl+A, copy, cut and paste through the desktop clipboard, Enter
// (submit) and Tab (next field). A password field shows dots, never gives its text to the clipboard, and
// its text is wiped from memory when replaced or let go.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "platform/overlays/TextEdit.h"

namespace tk::platform {

class TextField : public Node {
  public:
    static TextField* create(Size size, bool masked, std::size_t maxBytes);
    using Node::init;  // the overload without arguments stays callable, not hidden
    bool init(Size size, bool masked, std::size_t maxBytes);
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    const std::string& text() const { return edit_.text(); }
    void setText(const std::string& text);
    // Overwrites and empties the text (a password once it has been used).
    void wipe();
    std::size_t caret() const { return edit_.caret(); }
    bool hasFocus() const { return focused_; }
    // Gives or takes the focus; the director's text input follows it.
    void setFocus(bool focused);
    // What the field shows now (dots for a password): the part of the text around the caret that fits.
    const std::string& shownText() const { return shown_->getString(); }

    // Enter was pressed in the field; Tab was pressed in the field; the field was tapped.
    std::function<void()> onSubmit;
    std::function<void()> onNext;
    std::function<void()> onTapped;

  private:
    struct Glyph {
        std::size_t start;  // byte offset of the character in the text
        std::string shown;  // the character, or a dot
        float width;
    };
    bool handleKey(KeyCode code);
    void paste();
    void refresh();
    float widthOf(const std::string& glyph);
    // The caret offset nearest to `x` (the field's own space).
    std::size_t offsetAt(float x) const;

    TextEdit edit_;
    Label* shown_ = nullptr;
    RefPtr<Label> measure_;  // off the tree: widths of single characters
    std::map<std::string, float> widths_;
    std::vector<Glyph> glyphs_;
    std::size_t first_ = 0;  // the first glyph shown
    float caretX_ = 0, selectionLeft_ = 0, selectionRight_ = 0;
    bool masked_ = false;
    bool focused_ = false;
};

}  // namespace tk::platform
