// The touches a key sends through the dispatcher: a tap at a point, a drag between two, each under the
// keyboard's own touch id.
#include "engine/events/KeyboardTouch.h"

#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"

namespace tk {

void tapWithKeyboard(const Vec2& point) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(KEYBOARD_TOUCH_ID, point);
    dispatcher->dispatchTouchEnded(KEYBOARD_TOUCH_ID, point);
}

void dragWithKeyboard(const Vec2& from, const Vec2& to) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(KEYBOARD_TOUCH_ID, from);
    dispatcher->dispatchTouchMoved(KEYBOARD_TOUCH_ID, to);
    dispatcher->dispatchTouchEnded(KEYBOARD_TOUCH_ID, to);
}

}  // namespace tk
