// Listener construction and cloning.
#include "engine/events/EventListener.h"

namespace tk {

// Builds listeners in two steps: a static create() allocates the object, then its init() hands the
// base class the type and the id under which listeners are grouped for dispatch. Clones go through
// create() again, so they begin with the base class's default state, enabled, unpaused and
// unregistered, and can be registered while the source stays in use.
const std::string EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";
const std::string EventListenerKeyboard::LISTENER_ID = "__keyboard";
const std::string EventListenerMouse::LISTENER_ID = "__mouse";

// Answers true in every case; the result matters to create(), which passes it to
// autoreleaseIfInitialised.
bool EventListener::init(Type type, const std::string& listenerId) {
    type_ = type;
    listenerId_ = listenerId;
    return true;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    return autoreleaseIfInitialised(listener, listener->init());
}

bool EventListenerTouchOneByOne::init() { return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID); }

// Leaves the base class's fields alone, so a disabled source gives an enabled copy. Values a
// call-back captured by copy are duplicated, while captured pointers still lead to the same
// objects.
void EventListenerTouchOneByOne::copyInto(EventListenerTouchOneByOne& copy) const {
    copy.onTouchBegan = onTouchBegan;
    copy.onTouchMoved = onTouchMoved;
    copy.onTouchEnded = onTouchEnded;
    copy.onTouchCancelled = onTouchCancelled;
    copy.swallow_ = swallow_;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
    EventListenerTouchOneByOne* copy = create();
    if (copy) copyInto(*copy);
    return copy;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    return autoreleaseIfInitialised(listener, listener->init());
}

bool EventListenerKeyboard::init() { return EventListener::init(Type::KEYBOARD, LISTENER_ID); }

EventListenerKeyboard* EventListenerKeyboard::clone() {
    EventListenerKeyboard* copy = create();
    if (!copy) return nullptr;
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

EventListenerMouse* EventListenerMouse::create() {
    auto* listener = new EventListenerMouse();
    return autoreleaseIfInitialised(listener, listener->init());
}

bool EventListenerMouse::init() { return EventListener::init(Type::MOUSE, LISTENER_ID); }

EventListenerMouse* EventListenerMouse::clone() {
    EventListenerMouse* copy = create();
    if (copy) copy->onMouseScroll = onMouseScroll;
    return copy;
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    auto* listener = new EventListenerCustom();
    return autoreleaseIfInitialised(listener, listener->init(eventName, callback));
}

// An empty call-back is accepted and init still succeeds; checkAvailable() is what reports it, and
// invoke() on such a listener throws std::bad_function_call.
bool EventListenerCustom::init(const std::string& eventName,
                               const std::function<void(EventCustom*)>& callback) {
    callback_ = callback;
    return EventListener::init(Type::CUSTOM, eventName);
}

// The listener id is the event name, so the copy listens for the same event.
EventListenerCustom* EventListenerCustom::clone() { return create(getListenerId(), callback_); }

}  // namespace tk
