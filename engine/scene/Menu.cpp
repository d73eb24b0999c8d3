// Menu: touch tracking over its items.
#include "engine/scene/Menu.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInterceptor.h"

namespace tk {

// Routes one touch at a time to the menu's items. The listener set up in initWithArray feeds the
// four touch handlers, which keep the highlighted item in selectedItem_ and report each phase to
// the enclosing interceptor. Once the interceptor claims the touch, intercepted_ stays set until
// the next touch begins and no item is activated. Leaving the scene ends the tracking as a
// cancelled touch does.
Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return autoreleaseIfInitialised(menu, menu->initWithArray(items));
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    int z = 0;
    // Null entries, such as a closing nullptr passed to create, are skipped without using up a z
    // value.
    for (MenuItem* item : items)
        if (item) addChild(item, z++);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const auto& children = getChildren();
    // Searched from the back, so that where items overlap the later child wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(touch->getLocation()))
            return item;
    }
    return nullptr;
}

bool Menu::reportToInterceptor(TouchPhase phase, Touch* touch) {
    TouchInterceptor* interceptor = TouchInterceptor::enclosing(this);
    // The touch is null when onExit runs with nothing tracked; there is nothing to report then.
    return interceptor && touch && interceptor->interceptTouch(phase, touch);
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while the first is tracked, so selectedItem_ belongs to a single
    // touch.
    if (tracking_ || !enabled_ || !isShownOnScreen()) return false;
    const TouchInterceptor* interceptor = TouchInterceptor::enclosing(this);
    if (interceptor && !interceptor->admitsTouch(touch->getLocation())) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    tracking_ = true;
    tracked_ = touch;
    intercepted_ = false;
    reportToInterceptor(TouchPhase::BEGAN, touch);
    selectedItem_->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (reportToInterceptor(TouchPhase::MOVED, touch)) intercepted_ = true;
    // Scrolled: nothing is selected for the rest of the touch.
    MenuItem* item = intercepted_ ? nullptr : itemForTouch(touch);
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    // The report stands first in the condition: after intercepted_ it would be short-circuited,
    // and the interceptor would miss the end of the touch.
    const bool scrolled = reportToInterceptor(TouchPhase::ENDED, touch) || intercepted_;
    tracking_ = false;
    tracked_ = nullptr;
    // The state is cleared before activate, whose call-back may remove this menu from the scene
    // and so run onExit.
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    // Looked up again at the release point, since the item may have been disabled, hidden or left
    // by the finger since the last move.
    if (!scrolled && itemForTouch(touch) == item) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    reportToInterceptor(TouchPhase::CANCELLED, touch);
    tracking_ = false;
    tracked_ = nullptr;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Dropped first, so that later touch events do not reach an item that may be gone.
    if (child == selectedItem_) selectedItem_ = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    onTouchCancelled(tracked_);
    Layer::onExit();
}

}  // namespace tk
