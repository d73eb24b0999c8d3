// Keyboard focus among the buttons of a scope, the ring's parent (a screen, a window): Tab and Shift-Tab
// move a ring among its enabled, visible menu items and buttons in reading order, Enter or Space taps the
// focused one as a finger would; a game controller's D-pad moves it to the nearest item that way. Scopes
// inside it (nodes holding a ring of their own) are left to their ring. Of several rings only one acts and
// shows: the innermost, topmost one, so a screen's ring rests while a window with its own ring is open over
// it.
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
    // Moves the focus to the nearest item in the direction (dx, dy: one of them 0, the other 1 or -1, y up);
    // past the last item that way it goes on in reading order, so every item can be reached.
    void moveFocusTowards(int dx, int dy);
    void clearFocus() { focused_ = RefPtr<Node>(); }
    // Taps the focused item; false when nothing is focused.
    bool pressFocused();
    // Whether this ring is the one that takes the keys now.
    bool isActive() const;
    // Whether `node` lies in the scope of the ring that takes the keys now (true when no ring does): the
    // page keys go to lists and pages of the topmost window only.
    static bool isInActiveScope(const Node* node);
    // Handles a pressed key; true when it was the ring's (Tab, Shift-Tab, Enter, Space, the pad's D-pad).
    bool handleKey(KeyCode code);

  private:
    RefPtr<Node> focused_;
};

}  // namespace tk
