// Start, Back and the rumble of a game controller, on every screen.
#include "PadButtons.h"

#include "Game.h"
#include "Header.h"
#include "KeysOverlay.h"
#include "Modal.h"
#include "Setting.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/InputDevice.h"
#include "engine/events/KeyboardTouch.h"
#include "engine/scene/Menu.h"
#include "engine/support/UserDefault.h"

using namespace tk;

namespace {

// The play screen's menu button, null elsewhere or while it is missing.
Node* menuButtonOf(Game* game) {
    auto* header = dynamic_cast<Header*>(game->getChildByTag(Game::TAG_HEADER));
    Node* plate = header ? header->getChildByTag(Header::TAG_PLATE) : nullptr;
    Node* menu = plate ? plate->getChildByTag(Header::TAG_MENU_BUTTON) : nullptr;
    // The tap is aimed at the first child of the menu, so a menu without children counts as
    // missing; the test also keeps front() off an empty list.
    return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
}

void openSettings(Node* scene) {
    // Start does nothing without a scene, on the settings menu itself, or while a window is open
    // on the scene.
    if (!scene || dynamic_cast<Setting*>(scene) || Modal::openOn(scene).any) return;
    if (auto* game = dynamic_cast<Game*>(scene)) {
        if (Node* button = menuButtonOf(game)) {
            const Size size = button->getContentSize();
            // The button's centre is taken in its own coordinates and converted, because the tap
            // needs a point on the screen.
            tapWithKeyboard(button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
        }
        // The play screen stops here even when the button is missing: going on to the loop below
        // would open the settings directly, past whatever holds a tap.
        return;
    }
    // Screens with a header lead back to play with it; Start goes on to the settings menu instead.
    for (Node* child : scene->getChildren())
        if (dynamic_cast<Header*>(child)) Header::openSettings();
}

}  // namespace

void PadButtons::install() {
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [](KeyCode code, Event*) {
        Node* scene = Director::getInstance()->getRunningScene();
        if (code == KeyCode::KEY_PAD_START) openSettings(scene);
        if (code == KeyCode::KEY_PAD_SELECT) KeysOverlay::toggle(scene);
    };
    // The running scene is looked up at each press, so one listener serves every screen. A second
    // install() would add a second listener, and each Back press would toggle the overlay twice.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
}

bool PadButtons::isRumbleOn() { return UserDefault::getInstance()->getBoolForKey(RUMBLE_KEY, true); }

void PadButtons::setRumbleOn(bool on) { UserDefault::getInstance()->setBoolForKey(RUMBLE_KEY, on); }

void PadButtons::rumbleForMerge() {
    if (isRumbleOn()) rumbleGamePads(0.35f, 90);
}

void PadButtons::rumbleForDefeat() {
    if (isRumbleOn()) rumbleGamePads(0.8f, 350);
}

std::string PadButtons::textKeyForDevice(const std::string& key) {
    // After a controller "options_keys" becomes "options_keys_pad", so a key passed here needs a
    // text under both names.
    return lastInputDevice() == InputDevice::GAME_CONTROLLER ? key + "_pad" : key;
}
