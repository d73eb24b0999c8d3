// The cloud-save screen: its construction, the sign-in, save and load buttons with the time of the saved
// game, and the waiting window that stands until the game services answer.
#include "CloudSave.h"

#include "AudioManager.h"
#include "GameServices.h"
#include "Header.h"
#include "Modal.h"
#include "ScreenFlow.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/Director.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "platform/GameServicesPlugin.h"

using namespace tk;

namespace {

// The screen is built once in init and afterwards changes through showBtn, which init calls
// directly and the GameServices layer calls through its status callback. The three buttons are
// looked up by name instead of being held as members; a tapped button disables itself, and showBtn
// or the closing of its confirm window enables it again. The cloud-save time kept by DataManager
// decides both the time label and whether loading is offered. The waiting window and the confirm
// windows share one tag, so opening one replaces the other.
constexpr const char* kSignInButton = "button1";
// The confirm windows repeat "button2" and "button3" as literals, so a name changed here must
// change there too, or the closing window finds no button to enable.
constexpr const char* kSaveButton = "button2";
constexpr const char* kLoadButton = "button3";
constexpr const char* kTimeLabel = "time_saved";
constexpr const char* kSignedInImage = "setting_cloud_game_icon.png";
constexpr const char* kSignedOutImage = "setting_cloud_game_icon_1.png";
constexpr Color3B kNotOffered{110, 110, 110};

platform::GameServicesPlugin* plugin() { return platform::GameServicesPlugin::installed(); }
// With no plugin installed this reads as signed out, so showBtn offers neither saving nor loading.
bool isSignedIn() { return plugin() && plugin()->isSignedIn(); }

}  // namespace

CloudSave* CloudSave::scene() {
    auto* screen = new CloudSave();
    return autoreleaseIfInitialised(screen, screen->init());
}

// Zero and negative times both count as no save: the -1 written before a sign-in gives the
// "no_data" text, while 1 already gives a date.
std::string CloudSave::timeText(int epochSeconds) {
    TranslateManager* texts = TranslateManager::getInstance();
    return epochSeconds > 0 ? Utils::intToDateTime(epochSeconds, texts->getLocale())
                            : texts->getString("no_data");
}

bool CloudSave::init() {
    if (!Scene::init()) return false;
    AudioManager::getInstance()->playSE("se/click.mp3");
    if (Header* header = Header::create()) {
        header->show();
        addChild(header, TAG_HEADER, TAG_HEADER);
    }
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    // The buttons, texts and windows are placed relative to this point, so it must be set before
    // showBtn, addTexts or execWindow runs. A visible area of 640 x 960 with its origin at 0, 0
    // gives 320, 480.
    centre = Vec2(visible.width * 0.5f + origin.x, visible.height * 0.5f + origin.y);
    // Added after the header yet drawn beneath it, because the z-order (0 against 376) decides and
    // not the order of adding.
    if (LayerColor* background = LayerColor::create(Color4B(26, 26, 26, 255)))
        addChild(background, TAG_BACKGROUND, TAG_BACKGROUND);
    addCloseButton();
    for (auto [y, tag] : {std::pair{370.0f, TAG_TOP_FRAME}, std::pair{-250.0f, TAG_BOTTOM_FRAME}}) {
        if (Sprite* frame = Sprite::createWithSpriteFrameName("window_waku.png")) {
            frame->setPosition(centre.x, centre.y + y);
            addChild(frame, tag, tag);
        }
    }
    showBtn();
    if (GameServices* layer = GameServices::create()) {
        addChild(layer, TAG_SERVICES, TAG_SERVICES);
        layer->setStatusChangeCallback([this] {
            // Removes whatever stands under the tag, a confirm window as well as the waiting one.
            // The showBtn that follows sets all three buttons anew, so none stays disabled from
            // the tap that opened that window.
            removeChildByTag(TAG_WINDOW);
            showBtn();
        });
    }
    addTexts();
    // The screen opens with the waiting window up; the first status change takes it away, or its
    // own timer does.
    execWindow();
    addBackKeyListener();
    tk::FocusRing::attachTo(this);  // keys and a controller among the screen's buttons
    return true;
}

// The back key closes the confirm window on top, else leaves as the close button does.
void CloudSave::addBackKeyListener() {
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [this](KeyCode code, Event*) {
        if (code != KeyCode::KEY_BACK || Modal::backKeyOn(this)) return;
        leave();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void CloudSave::leave() {
    AudioManager::getInstance()->playSE("se/click.mp3");
    ScreenFlow::showSettings();
}

void CloudSave::addCloseButton() {
    Sprite* normal = Sprite::createWithSpriteFrameName("window_x.png");
    Sprite* selected = Sprite::createWithSpriteFrameName("window_x.png");
    // If either sprite is missing the screen has no close button, and the back key is the
    // remaining way to leave.
    if (!normal || !selected) return;
    auto* item = MenuItemSprite::create(normal, selected, [this](Ref*) { leave(); });
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    const Size visible = Director::getInstance()->getVisibleSize();
    // 25 points lower than the top 100, where the header bar's plate would cover it.
    item->setPosition(origin.x + visible.width - 50, origin.y + visible.height - 125);
    addChild(Menu::create(item), TAG_CLOSE_MENU, TAG_CLOSE_MENU);
}

void CloudSave::addTexts() {
    TranslateManager* texts = TranslateManager::getInstance();
    place(this, texts->getTLabel("migrate_data", 36), {centre.x, centre.y + 400});
    place(this, texts->getTLabel("save", 26), {centre.x - 130, centre.y - 120});
    place(this, texts->getTLabel("load", 26), {centre.x + 130, centre.y - 120});
    place(this, texts->getTLabel("note", 26), {centre.x, centre.y - 300});
    // Anchored at its top edge, so further wrapped lines grow downwards from here and do not reach
    // the "note" heading 30 points above.
    place(this, wrappedText("good_internet_connection", 26, 500), {centre.x, centre.y - 330}, {0.5f, 1});
}

// Accepting a null child lets callers pass the result of a label call straight in; `parent` is
// used unchecked and must exist.
void CloudSave::place(Node* parent, Node* child, const Vec2& position, const Vec2& anchor) {
    if (!child) return;
    child->setAnchorPoint(anchor);
    child->setPosition(position);
    parent->addChild(child);
}

Label* CloudSave::wrappedText(const std::string& key, int size, float width) {
    Label* label = TranslateManager::getInstance()->getTLabel(key, size);
    if (!label) return nullptr;
    label->setDimensions(width, 0);
    label->setHorizontalAlignment(TextHAlignment::CENTER);
    return label;
}

// Null when the layer could not be created in init, so callers test the result.
GameServices* CloudSave::services() const { return dynamic_cast<GameServices*>(getChildByTag(TAG_SERVICES)); }

void CloudSave::showBtn() {
    auto* signIn = dynamic_cast<ui::Button*>(getChildByName(kSignInButton));
    auto* save = dynamic_cast<ui::Button*>(getChildByName(kSaveButton));
    auto* load = dynamic_cast<ui::Button*>(getChildByName(kLoadButton));
    const int time = DataManager::getInstance()->getCloudSaveTime();
    const std::string text = timeText(time);
    // The presence of the sign-in button tells a refresh from the first call. A refresh has to
    // enable it again because its own tap disabled it.
    if (signIn) {
        signIn->setEnabled(true);
        if (auto* label = dynamic_cast<Label*>(getChildByName(kTimeLabel))) label->setString(text);
    } else {
        createButtons();
        // The pointers fetched above are still null on this path, so the new buttons are looked up
        // again before their state is set below.
        signIn = dynamic_cast<ui::Button*>(getChildByName(kSignInButton));
        save = dynamic_cast<ui::Button*>(getChildByName(kSaveButton));
        load = dynamic_cast<ui::Button*>(getChildByName(kLoadButton));
        TranslateManager* texts = TranslateManager::getInstance();
        place(this, texts->getTLabel("time_last_saved", 20), {centre.x, centre.y - 160});
        if (Label* label = texts->getLabel(text, 20)) {
            label->setName(kTimeLabel);
            place(this, label, {centre.x, centre.y - 190});
        }
    }
    if (!signIn || !save || !load) return;
    const bool signedIn = isSignedIn();
    signIn->loadTextureNormal(signedIn ? kSignedInImage : kSignedOutImage, ui::TextureResType::PLIST);
    // A button that is not offered also looks so: it has no image of its own for that.
    for (auto [button, offered] : {std::pair{save, signedIn}, std::pair{load, signedIn && time > 0}}) {
        // Signed in with a time of -1, save is enabled and load stays grey; signed out, both are
        // grey whatever the time.
        button->setEnabled(offered);
        button->setColor(offered ? Color3B::WHITE : kNotOffered);
    }
}

void CloudSave::createButtons() {
    auto add = [this](const char* name, const char* image, const Vec2& position,
                      const std::function<void(ui::Button*)>& onRelease) {
        auto* button = ui::Button::create(image, "", "", ui::TextureResType::PLIST);
        if (!button) return;
        button->setName(name);
        button->setPosition(position);
        // Lets the tint that showBtn sets on the button pass on to the nodes that draw its image.
        button->setCascadeColorEnabled(true);
        button->addClickEventListener([button, onRelease](Ref*) {
            // Disabled before the action runs, so a second tap cannot start the same request or
            // open the same window twice.
            button->setEnabled(false);
            onRelease(button);
        });
        addChild(button);
    };
    add(kSignInButton, kSignedInImage, {centre.x, centre.y + 200}, [](ui::Button*) {
        if (!plugin()) return;
        if (plugin()->isSignedIn()) {
            plugin()->signOut();
            return;
        }
        // Cleared before the sign-in starts: until a new time is stored, showBtn shows "no_data"
        // and does not offer loading, instead of going by the time from an earlier sign-in.
        DataManager::getInstance()->setCloudSaveTime(-1);
        plugin()->beginUserInitiatedSignIn();
    });
    add(kSaveButton, "setting_cloud_save.png", {centre.x - 130, centre.y - 50},
        [this](ui::Button*) { showSaveConfirmWindow(); });
    add(kLoadButton, "setting_cloud_load.png", {centre.x + 130, centre.y - 50},
        [this](ui::Button*) { showLoadConfirmWindow(); });
}

void CloudSave::execWindow() {
    removeChildByTag(TAG_WINDOW);
    Modal* window = Modal::create();
    if (!window) return;
    window->setWindowColor(Color3B::BLACK);
    window->setTapClose(false);
    window->createWindow(Size(Director::getInstance()->getVisibleSize().width, 250), false);
    addChild(window, TAG_WINDOW, TAG_WINDOW);
    // The timer runs on the window itself, so a window removed early takes its timer along and
    // cannot take down the one that replaced it.
    window->runAction(Sequence::create(DelayTime::create(WAIT_SECONDS), RemoveSelf::create()));
    Node* contents = window->getChildLayer();
    if (Sprite* spinner = Sprite::createWithSpriteFrameName("loading.png")) {
        spinner->setPosition(centre.x, centre.y + 30);
        // One turn takes 2 seconds, so the spinner makes two and a half turns in the 5 seconds the
        // window may stay.
        spinner->runAction(RepeatForever::create(RotateBy::create(2, 360)));
        contents->addChild(spinner);
    }
    if (Label* wait = TranslateManager::getInstance()->getTLabel("please_wait", 20)) {
        wait->setHorizontalAlignment(TextHAlignment::CENTER);
        place(contents, wait, {centre.x, centre.y - 70});
    }
}
