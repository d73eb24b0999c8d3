// The unit screen's construction in its order: music, background, header bars, roster, header, gacha box,
// slots, experience offer, title and ticker; and the helpers the aspects share.
#include "Unit.h"

#include "AudioManager.h"
#include "Header.h"
#include "Information.h"
#include "Modal.h"
#include "MusicFade.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FocusRing.h"

using namespace tk;

namespace {
constexpr Color3B kUnitListTint{114, 165, 180};
constexpr Color3B kSkillMemberTint{26, 26, 26};
}  // namespace

Unit* Unit::scene() {
    auto* unit = new Unit();
    // init() runs on the bare object, and its result decides whether the caller gets the scene or
    // null.
    return autoreleaseIfInitialised(unit, unit->init());
}

bool Unit::init() {
    if (!Scene::init()) return false;
    setName("UnitScene");
    Director* director = Director::getInstance();
    origin = director->getVisibleOrigin();
    visible = director->getVisibleSize();
    // Worked out before any piece is built, because the bars, the title and the windows are placed
    // relative to it. With an origin of (0, 0) and a visible size of 768 x 1024 it is (384, 512).
    centre = Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);

    startMusic();
    if (Sprite* background = Sprite::create("images/customize_bg.png")) {
        background->setPosition(centre);
        addChild(background, 0);
    }
    addHeaderBar(centre.y + 336, kUnitListTint, "Unit List");
    addHeaderBar(centre.y - 260, kSkillMemberTint, "Skill Member");
    showScrollView();
    if (Header* bar = Header::create()) {
        bar->show();
        bar->showClose();
        // The tag is what header() looks up later, so changeExp() and the gacha's payment reach
        // the bar only while it stands under TAG_HEADER.
        addChild(bar, TAG_HEADER, TAG_HEADER);
        bar->showExp();
        bar->showDiamond();
    }
    showGachaBtn();
    showSlot();
    showExpMovieBtn();
    addTitle();
    if (Information* ticker = Information::create()) addChild(ticker, TAG_TICKER, TAG_TICKER);
    addBackKeyListener();
    tk::FocusRing::attachTo(this);  // keys and a controller among the screen's buttons
    return true;
}

void Unit::addBackKeyListener() {
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [this](KeyCode code, Event*) {
        if (code != KeyCode::KEY_BACK) return;
        // Asked anew at each key release. While any window is open the key never leaves the
        // screen: it closes the top one or, when that is not settled, does nothing.
        const Modal::OpenWindows open = Modal::openOn(this);
        if (!open.any) {
            Header::returnToPlayScreen();
        } else if (open.top && open.top->isSettled()) {  // a window still popping in stays as it is
            open.top->close(true);
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Unit::startMusic() {
    // The sequence holds the new track back until the volume has gone down to 0, then raises it to
    // 1 again; started earlier, the unit music would be heard fading out with the old one.
    runAction(Sequence::create(MusicFade::create(1.0f, 0.0f, false),
                               CallFunc::create([] { AudioManager::getInstance()->playBGM(MUSIC, true); }),
                               MusicFade::create(1.0f, 1.0f, false)));
}

void Unit::addHeaderBar(float y, const Color3B& tint, const char* caption) {
    Sprite* bar = Sprite::createWithSpriteFrameName("customize_bg_header.png");
    if (!bar) return;
    // Anchored at the middle of its left edge, so the bar starts at the visible area's left side
    // and `y` is its vertical middle.
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(origin.x, y);
    bar->setColor(tint);
    addChild(bar, Z_HEADER_BARS);
    if (Label* text = TranslateManager::getInstance()->getLabel(caption, 26)) {
        text->setPosition(bar->getContentSize().width * 0.5f, bar->getContentSize().height * 0.5f);
        bar->addChild(text);
    }
}

void Unit::addTitle() {
    Label* title = TranslateManager::getInstance()->getTLabel("setting0", 36);
    if (!title) return;
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(origin.x + 20, centre.y + 490);
    addChild(title);
}

// Null when no header was added, since a dynamic_cast of null yields null; callers must test the
// result.
Header* Unit::header() const { return dynamic_cast<Header*>(getChildByTag(TAG_HEADER)); }

void Unit::changeExp(const cpp_int& amount) {
    if (Header* bar = header()) {
        // The bar takes over the whole change, hence the return: going on to the store below would
        // count the amount twice. The direct way serves a screen whose header could not be made.
        bar->showExp(amount);
        return;
    }
    DataManager* data = DataManager::getInstance();
    data->setExp(data->getExp() + amount);
}

Action* Unit::wiggle() {
    auto swing = [](float degrees) {
        // The turn and the stretch end together: 0.3 s against 0.15 s up and 0.15 s down. Both
        // actions set absolute values, so repeats do not add up, but a node wiggled this way ends
        // each pulse at scale 1 whatever scale it had before.
        return Spawn::create(
            RotateTo::create(0.3f, degrees),
            Sequence::create(ScaleTo::create(0.15f, 1.0f, 1.2f), ScaleTo::create(0.15f, 1.0f, 1.0f)));
    };
    return RepeatForever::create(Sequence::create(DelayTime::create(3.0f), swing(10), swing(-10), swing(0)));
}

Modal* Unit::showBoxWindow(const char* name, const std::string& title, const char* box) {
    Modal* window = Modal::create();
    if (!window) return nullptr;
    // All windows share TAG_WINDOW, so the name is what tells the gacha window from the experience
    // window in openWindow().
    window->setName(name);
    addChild(window, TAG_WINDOW, TAG_WINDOW);
    window->createWindow(Size(768, 500), true);
    window->setTitle(title);
    if (Sprite* picture = Sprite::createWithSpriteFrameName(box)) {
        picture->setAnchorPoint({0.5f, 0});
        picture->setPosition(centre.x, centre.y - 85);
        picture->runAction(wiggle());
        window->getChildLayer()->addChild(picture);
    }
    return window;
}

Modal* Unit::openWindow(const char* name) const {
    for (Node* child : getChildren()) {
        auto* window = dynamic_cast<Modal*>(child);
        // A window that is already closing is passed over even when its name fits, so a caller
        // never fills one that is about to vanish.
        if (window && window->getName() == name && window->getCloseOkFlg()) return window;
    }
    return nullptr;
}
