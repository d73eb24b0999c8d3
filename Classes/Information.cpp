// The information ticker: its entries, their ageing, the plates and the "addInfo" listener.
#include "Information.h"

#include <algorithm>

#include "GameEvents.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

using namespace tk;

Information* Information::create() {
    auto* layer = new Information();
    return autoreleaseIfInitialised(layer, layer->init());
}

void Information::onEnter() {
    Layer::onEnter();
    getEventDispatcher()->addCustomEventListener(GameEvent::ADD_INFO, [this](EventCustom* event) {
        // The sender's record lives only for the dispatch: what is shown is copied by add().
        if (const auto* entry = static_cast<const InfoEntry*>(event->getUserData()))
            add(entry->kind, entry->message, entry->time);
    });
}

void Information::onExit() {
    getEventDispatcher()->removeCustomEventListeners(GameEvent::ADD_INFO);
    Layer::onExit();
}

void Information::add(int kind, const std::string& message, float seconds) {
    // Keeps at most one entry of each kind. With 1.2 seconds left, a second notice of that kind
    // for 3 seconds sets the time to 3 and its message is dropped.
    auto same =
        std::find_if(entries.begin(), entries.end(), [kind](const InfoEntry& e) { return e.kind == kind; });
    if (same != entries.end()) {
        same->time = seconds;
    } else {
        entries.push_back({kind, message, seconds});
    }
    scheduleUpdate();  // entries age per frame; an empty ticker lets the window loop sleep
    show();
}

void Information::update(float dt) {
    for (InfoEntry& entry : entries) entry.time -= dt;
    // An entry at exactly 0 stays for one more update. The others keep their order, and with it
    // their order on screen.
    const auto expired =
        std::remove_if(entries.begin(), entries.end(), [](const InfoEntry& e) { return e.time < 0; });
    // Without this return the plates would be rebuilt, and the diamond events sent again, on every
    // frame.
    if (expired == entries.end()) return;
    entries.erase(expired, entries.end());
    if (entries.empty()) unscheduleUpdate();
    // Plates above an expired one move down into its place.
    show();
}

void Information::show() {
    removeAllChildren();
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    const Vec2 centre(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    for (size_t k = 0; k < entries.size(); ++k) {
        Sprite* plate = Sprite::createWithSpriteFrameName("window_txt_bg.png");
        if (!plate) continue;
        // The plates stand 250, 180 and 110 below the centre for k = 0, 1 and 2. A plate that
        // cannot be made leaves its place empty.
        plate->setPosition(centre.x, centre.y - FIRST_PLATE_DROP + PLATE_SPACING * float(k));
        addChild(plate);
        if (Label* text = TranslateManager::getInstance()->getLabel(entries[k].message, 20)) {
            // The text is a child of the plate, so this is the middle of the plate in its own
            // coordinates.
            text->setPosition(plate->getContentSize().width * 0.5f, plate->getContentSize().height * 0.5f);
            plate->addChild(text);
        }
    }
    for (const InfoEntry& entry : entries) {
        // As add() keeps one entry per kind, the pair of events goes out at most once per rebuild.
        if (entry.kind != KIND_DIAMOND) continue;
        getEventDispatcher()->dispatchCustomEvent(GameEvent::SHOW_DIAMOND);
        getEventDispatcher()->dispatchCustomEvent(GameEvent::HIDE_DIAMOND);
    }
}
