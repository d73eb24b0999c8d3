// The input lock: a transparent colour layer with a swallowing touch listener.
#include "Lock.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

bool Lock::init() {
    if (!tk::LayerColor::initWithColor(tk::Color4B(255, 0, 0, 0))) return false;
    auto* listener = tk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](tk::Touch*, tk::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}
