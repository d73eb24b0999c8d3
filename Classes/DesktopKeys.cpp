// The F1 and F2 listener: one keyboard listener on the director's dispatcher, which outlives every scene.
#include "DesktopKeys.h"

#include "KeysOverlay.h"
#include "OptionsWindow.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

using namespace tk;

void DesktopKeys::install() {
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [](KeyCode code, Event*) {
        // The scene is looked up at each key press, because this listener stays while scenes come
        // and go.
        Node* scene = Director::getInstance()->getRunningScene();
        if (code == KeyCode::KEY_F1) KeysOverlay::toggle(scene);
        if (code == KeyCode::KEY_F2) OptionsWindow::open(scene);
        if (code == KeyCode::KEY_ZOOM_IN || code == KeyCode::KEY_ZOOM_OUT)
            OptionsWindow::stepSizePreset(code == KeyCode::KEY_ZOOM_IN ? 1 : -1);
    };
    // A fixed priority ties the listener to no node, so a scene change leaves it in place. Call
    // this once: with two listeners, one F1 press would toggle the overlay twice.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
}
