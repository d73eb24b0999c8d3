// The keys overlay's window (its three lists of keys in the player's language) and its toggle on a scene.
#include "KeysOverlay.h"

#include "PadButtons.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/render/Label.h"

using namespace tk;

void KeysOverlay::toggle(Node* scene) {
    if (!scene) return;
    if (auto* open = dynamic_cast<KeysOverlay*>(scene->getChildByTag(TAG))) {
        if (open->getCloseOkFlg()) open->close(true);
        return;
    }
    if (KeysOverlay* overlay = create()) scene->addChild(overlay, TAG, TAG);
}

bool KeysOverlay::init() {
    if (!Modal::init()) return false;
    setName("KeysOverlay");
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    const Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
    TranslateManager* texts = TranslateManager::getInstance();
    createWindow({768, 720}, true);
    // After a game controller the overlay names its buttons.
    setTitle(texts->getString(PadButtons::textKeyForDevice("keys_title")));
    const struct {
        const char* key;
        float top;
    } sections[] = {{"keys_board", 300}, {"keys_windows", 40}, {"keys_anywhere", -200}};
    for (const auto& section : sections) {
        if (Label* text = texts->getTLabel(PadButtons::textKeyForDevice(section.key), 24)) {
            text->setDimensions(600, 0);
            text->setAnchorPoint({0.5f, 1});
            text->setPosition(centre.x, centre.y + section.top);
            getChildLayer()->addChild(text);
        }
    }
    return true;
}
