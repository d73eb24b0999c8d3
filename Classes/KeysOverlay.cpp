// The keys overlay's window (its three lists of keys in the player's language), its toggle on a scene, and
// its texts following the device in the player's hands while it is open.
#include "KeysOverlay.h"

#include "PadButtons.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/render/Label.h"

using namespace tk;

namespace {
// As the options window does: picking up a controller (or the keyboard) renames what is open.
constexpr float REFRESH_SECONDS = 0.25f;
constexpr const char* REFRESH_KEY = "keysRefresh";
}  // namespace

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
    createWindow({768, 720}, true);
    TranslateManager* strings = TranslateManager::getInstance();
    // After a game controller the overlay names its buttons.
    if (Label* title = setTitle("")) texts.push_back({title, "keys_title"});
    const struct {
        const char* key;
        float top;
    } sections[] = {{"keys_board", 300}, {"keys_windows", 40}, {"keys_anywhere", -200}};
    for (const auto& section : sections) {
        if (Label* text = strings->getLabel("", 24)) {
            text->setDimensions(600, 0);
            text->setAnchorPoint({0.5f, 1});
            text->setPosition(centre.x, centre.y + section.top);
            getChildLayer()->addChild(text);
            texts.push_back({text, section.key});
        }
    }
    refreshTexts();
    schedule([this](float) { refreshTexts(); }, REFRESH_SECONDS, REFRESH_KEY);
    return true;
}

void KeysOverlay::refreshTexts() {
    if (!getChildLayer()) return;  // closing: the texts have gone with the contents
    for (const Text& text : texts)
        text.label->setString(
            TranslateManager::getInstance()->getString(PadButtons::textKeyForDevice(text.key)));
}
