// A layer of menu items that takes the touches landing on its enabled items (swallowing them): the item
// under the finger is highlighted and activated when the finger is lifted on it. Inside a scroll view it
// takes no touch where the view clips it, and a press that the view turns into a scroll activates nothing.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

namespace tk {

class EventListenerTouchOneByOne;

class Menu : public Layer {
  public:
    // Menu::create(a, b) or Menu::create(a, b, nullptr). Items keep their own positions; the menu
    // stands at the origin.
    template <class... Items>
    static Menu* create(Items... items) {
        return createWithArray({static_cast<MenuItem*>(items)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    // The topmost enabled, visible item under the point, or null.
    MenuItem* itemForTouch(const Touch* touch) const;
    // Reports a phase of the tracked touch to the enclosing scroll view; true when the view has it now.
    bool reportToInterceptor(TouchPhase phase, Touch* touch);

    bool enabled_ = true;
    bool tracking_ = false;
    Touch* tracked_ = nullptr;  // the touch being tracked, until it ends
    bool intercepted_ = false;  // the enclosing scroll view took the tracked touch over
    MenuItem* selectedItem_ = nullptr;
};

}  // namespace tk
