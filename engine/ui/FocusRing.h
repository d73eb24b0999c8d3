// Keyboard focus among the buttons of a scope, the ring's parent (a screen, a window): Tab and Shift-Tab
// move a ring among its enabled, visible menu items and buttons in reading order, Enter or Space taps the
// focused one as a finger would. Scopes inside it (nodes holding a ring of their own) are left to their
// ring. Of several rings only one acts and shows: the innermost, topmost one, so a screen's ring rests
// while a window with its own ring is open over it.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/scene/Node.h"

namespace tk {

class FocusRing : public Node {
  public:
    TK_CREATE_FUNC(FocusRing)
    // Adds a ring to `scope`, drawn over its other children.
    static FocusRing* attachTo(Node* scope);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The scope's focusable items in reading order (top to bottom, then left to right).
    std::vector<Node*> focusables() const;
    // The focused item while it is still focusable; null otherwise.
    Node* getFocused() const;
    // Moves the focus `offset` items on, wrapping; from no focus, forward starts at the first item and
    // backward at the last.
    void moveFocus(int offset);
    // Taps the focused item; false when nothing is focused.
    bool pressFocused();
    // Whether this ring is the one that takes the keys now.
    bool isActive() const;
    // Handles a pressed key; true when it was the ring's (Tab, Shift-Tab, Enter, Space).
    bool handleKey(KeyCode code);

  private:
    RefPtr<Node> focused_;
};

}  // namespace tk
