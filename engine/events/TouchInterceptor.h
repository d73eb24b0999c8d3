// A node that may take over a touch from the buttons and menus inside it (a scroll view: a press on a
// button that turns into a drag scrolls instead). The widgets report the phases of every touch they took
// to the nearest interceptor among their ancestors.
#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Node.h"

namespace tk {

class TouchInterceptor {
  public:
    // The nearest ancestor of `node` that intercepts, or null.
    static TouchInterceptor* enclosing(const Node* node) {
        for (const Node* parent = node->getParent(); parent; parent = parent->getParent())
            if (auto* interceptor = dynamic_cast<TouchInterceptor*>(const_cast<Node*>(parent)))
                return interceptor;
        return nullptr;
    }

    // Whether a touch at this design point may reach the widgets inside (false where they are clipped).
    virtual bool admitsTouch(const Vec2& worldPoint) const = 0;
    // A phase of a touch a widget inside took; true once the interceptor has taken the touch over, after
    // which the widget lets go without acting and goes on reporting the touch's phases.
    virtual bool interceptTouch(TouchPhase phase, Touch* touch) = 0;

  protected:
    ~TouchInterceptor() = default;
};

}  // namespace tk
