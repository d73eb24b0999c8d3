// The settings menu's screen in its building order, its twelve buttons and their actions, the three
// stored switches, and the back key (closes what is open, else back to the play screen).
#include "Setting.h"

#include <cstdio>
#include <string>

#include "AudioManager.h"
#include "DailyBoardWindow.h"
#include "DataManager.h"
#include "Header.h"
#include "Help.h"
#include "Information.h"
#include "Modal.h"
#include "NativeCodeLauncher.h"
#include "OptionsWindow.h"
#include "ScreenFlow.h"
#include "SelectLanguage.h"
#include "Shop.h"
#include "Status.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/support/UserDefault.h"
#include "engine/ui/FocusRing.h"
#include "tessark_config.h"

using namespace tk;

namespace {

const char* const CLICK = "se/click.mp3";
// The switches of buttons 3, 4 and 5, in that order.
const char* const SWITCH_KEYS[] = {"key_sound", "key_se", "key_push"};
constexpr float COLUMN_STEP = 180;
// Three columns stand at -180, 0 and +180 from the centre, four rows at +300, +150, 0 and -150.
constexpr float ROW_STEP = 150;

// The key of a switch button, or null for the other buttons.
const char* switchKeyOf(int i) {
    // Works only while MUSIC, EFFECTS and NOTIFICATIONS stay consecutive and in the order of
    // SWITCH_KEYS: EFFECTS is 4, 4 - 3 gives entry 1, "key_se".
    return i >= Setting::MUSIC && i <= Setting::NOTIFICATIONS ? SWITCH_KEYS[i - Setting::MUSIC] : nullptr;
}

// A switch that was never stored reads as 1, so a new player starts with all three on. Any value
// but 0 counts as on.
bool isSwitchOn(const char* key) { return UserDefault::getInstance()->getIntegerForKey(key, 1) != 0; }

void storeSwitch(const char* key, int value) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey(key, value);
    // Flushed on each change, so the choice does not wait for some later write of the store.
    store->flush();
}

}  // namespace

Setting* Setting::scene() {
    auto* setting = new Setting();
    return autoreleaseIfInitialised(setting, setting->init());
}

bool Setting::init() {
    if (!Scene::init()) return false;
    setName("SettingScene");
    AudioManager::getInstance()->playSE(CLICK);
    // The header's close button (save, back to the play screen) is the menu's way out.
    if (Header* header = Header::create()) {
        header->show();
        header->showClose();
        // The tag doubles as the z-order, here and below: the header (376) lies over the menu's
        // windows (373) and the help layer (374), but under the shop (395) and the status window
        // (396).
        addChild(header, TAG_HEADER, TAG_HEADER);
    }
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    // Must be set before the frames, the grid and the cross-promotion buttons are added, as they
    // all take their positions from it.
    centre = Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    // Added before the background yet drawn over it, because its z-order is 1 and the background's
    // is 0.
    addVersionLabel();
    if (auto* background = LayerColor::create(Color4B(26, 26, 26, 255))) {
        addChild(background, TAG_BACKGROUND, TAG_BACKGROUND);
    }
    addFrames();
    for (int i = 0; i < BUTTON_COUNT; ++i) showBtn(i);
    if (Information* ticker = Information::create()) addChild(ticker, TAG_TICKER, TAG_TICKER);
    showLumoAd();
    showLumoAd2();
    addOptionsGear();
    addDailyBoardButton();
    addBackKeyListener();
    FocusRing::attachTo(this);
    DataManager::getInstance()->save();
    return true;
}

// The desktop options, apart from the grid: a small gear in the bottom-left corner.
void Setting::addOptionsGear() {
    Sprite* gear = Sprite::createWithSpriteFrameName("setting_gear.png");
    // Without its picture the gear is simply left out; the rest of the menu is still built.
    if (!gear) return;
    auto* item = MenuItemSprite::create(gear, nullptr, [this](Ref*) {
        AudioManager::getInstance()->playSE(CLICK);
        OptionsWindow::open(this);
    });
    item->setName("OptionsGear");
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    item->setPosition(origin.x + 56, origin.y + 56);
    Menu* menu = Menu::create(item);
    menu->setPosition(0, 0);
    addChild(menu, TAG_OPTIONS_GEAR, TAG_OPTIONS_GEAR);
}

// The daily board, apart from the grid: a button in the free corner left of the header.
void Setting::addDailyBoardButton() {
    Sprite* image = Sprite::createWithSpriteFrameName("window_button.png");
    if (!image) return;
    const Size size = image->getContentSize();
    if (Label* caption = TranslateManager::getInstance()->getTLabel("daily_board", 28)) {
        caption->setPosition(size.width * 0.5f, size.height * 0.5f);
        image->addChild(caption);
    }
    auto* item = MenuItemSprite::create(image, nullptr, [this](Ref*) {
        AudioManager::getInstance()->playSE(CLICK);
        // The board gets the same tag as the menu's other windows, so it too lies under the
        // header.
        DailyBoardWindow::open(this, TAG_WINDOW);
    });
    item->setName(DAILY_BOARD_BUTTON);
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    const Size visible = Director::getInstance()->getVisibleSize();
    // The position is the button's centre, so half its size is added to the margin of 20: a
    // picture 200 wide and 80 high would stand 120 from the left edge and 60 below the top.
    item->setPosition(origin.x + 20 + size.width * 0.5f, origin.y + visible.height - 20 - size.height * 0.5f);
    Menu* menu = Menu::create(item);
    menu->setPosition(0, 0);
    addChild(menu, TAG_DAILY_BOARD, TAG_DAILY_BOARD);
}

void Setting::addBackKeyListener() {
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [this](KeyCode code, Event*) {
        if (code != KeyCode::KEY_BACK) return;
        // The topmost of the open windows and the help layer, in drawing order.
        Node* top = nullptr;
        // Kept apart from `top` because a window that may not be closed now still counts as open.
        // If it is the only one, `top` stays null and the key does nothing, instead of leaving the
        // menu beneath it.
        bool anyOpen = false;
        for (Node* child : getChildren()) {
            auto* window = dynamic_cast<Modal*>(child);
            if (!window && !dynamic_cast<Help*>(child)) continue;
            anyOpen = true;
            // Each later match replaces the earlier one, so the last in the list wins. The help
            // layer has no close flag and always qualifies.
            if (!window || window->getCloseOkFlg()) top = child;
        }
        if (!anyOpen) {
            Header::returnToPlayScreen();
        } else if (auto* window = dynamic_cast<Modal*>(top)) {
            // A window still popping in stays as it is.
            if (window->isSettled()) window->close(true);
        } else if (top) {
            // Only the help layer gets here, since windows are taken by the branch above. It is
            // removed at once, with no closing step.
            AudioManager::getInstance()->playSE(CLICK);
            top->removeFromParent();
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Setting::addVersionLabel() {
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    // A store version of "1.4" is shown as "Ver.1.4-p".
    const std::string text = "Ver." + NativeCodeLauncher::getStoreVersionNo() + "-p";
    Label* label = TranslateManager::getInstance()->getLabel(text, 20);
    if (!label) return;
    // Anchored at its bottom-right corner, the text grows to the left and a longer version number
    // does not run off the screen.
    label->setAnchorPoint({1, 0});
    label->setPosition(origin.x + visible.width - 10, origin.y + 10);
    addChild(label, TAG_VERSION, TAG_VERSION);
}

void Setting::addFrames() {
    // The frames' tags, 335 and 336, are below those of the buttons (343 and up), so the frames
    // are drawn behind them.
    for (auto [tag, dy] : {std::pair{TAG_UPPER_FRAME, 370.0f}, {TAG_LOWER_FRAME, -250.0f}}) {
        if (Sprite* frame = Sprite::createWithSpriteFrameName("window_waku.png")) {
            frame->setPosition(centre.x, centre.y + dy);
            addChild(frame, tag, tag);
        }
    }
}

void Setting::showBtn(int i) {
    // The index also makes the tag and the picture's name, so anything outside 0 to 11 is refused
    // before a child is removed.
    if (i < 0 || i >= BUTTON_COUNT) return;
    // Removes the button of an earlier call, so a rebuild after a toggle does not leave two under
    // one tag. On the first build there is nothing to remove.
    removeChildByTag(TAG_BUTTON + i);
    char frame[32];
    // Padded to two digits: button 7 uses "setting_07.png". The longest name has 14 characters and
    // fits the buffer with its terminator.
    std::snprintf(frame, sizeof frame, "setting_%02d.png", i);
    Sprite* icon = Sprite::createWithSpriteFrameName(frame);
    if (!icon) return;
    const Size size = icon->getContentSize();
    const char* key = switchKeyOf(i);
    // The mark depends on the stored value, so a switch must be stored before its button is
    // rebuilt. Buttons without a key never get one.
    if (key && !isSwitchOn(key)) {
        if (Sprite* off = Sprite::createWithSpriteFrameName("setting_x.png")) {
            off->setPosition(size.width * 0.5f, size.height * 0.5f);
            icon->addChild(off);
        }
    }
    // The text key is not padded, unlike the picture's name: "setting7". The caption is centred 10
    // below the icon's lower edge.
    if (Label* caption = TranslateManager::getInstance()->getTLabel("setting" + std::to_string(i), 20)) {
        caption->setPosition(size.width * 0.5f, -10);
        icon->addChild(caption);
    }
    auto* item = MenuItemSprite::create(icon, nullptr, [this, i](Ref*) { tapBtn(i); });
    // Filled row by row from the top left. Button 7 has column 7 % 3 = 1 and row 7 / 3 = 2, so it
    // stands exactly at the centre; button 11 stands at +180, -150.
    item->setPosition(centre.x - COLUMN_STEP + float(i % 3) * COLUMN_STEP,
                      centre.y + 2 * ROW_STEP - float(i / 3) * ROW_STEP);
    addChild(Menu::create(item), TAG_BUTTON + i, TAG_BUTTON + i);
}

void Setting::tapBtn(int i) {
    // A case that breaks gets the click sound after its action; one that returns stays silent
    // here, as the shop and an unknown index do.
    switch (i) {
        case UNITS:
            showUnitWindow();
            break;
        case SHOP:
            openShop();
            return;  // the shop sounds its own opening
        case STATUS:
            if (Status* status = Status::create()) {
                // The window joins the scene first and builds its contents afterwards, the same
                // order as for the language window below.
                addChild(status, TAG_STATUS, TAG_STATUS);
                status->createLayer();
            }
            break;
        case MUSIC:
            toggleMusic();
            // Rebuilds the button so that its "off" mark follows the value just stored.
            showBtn(i);
            break;
        case EFFECTS:
        case NOTIFICATIONS:
            // Notifications already scheduled stay; the switch counts the next time they are scheduled.
            toggleSwitch(switchKeyOf(i));
            showBtn(i);
            break;
        case LANGUAGE:
            if (SelectLanguage* window = SelectLanguage::create()) {
                addChild(window, TAG_WINDOW, TAG_WINDOW);
                window->showWindow();
            }
            break;
        case REVIEW:
            // Set by the tap itself, whatever the player then does on the store's page.
            DataManager::getInstance()->setReviewFlg(1);
            NativeCodeLauncher::showReview(TESSARK_APP_STORE_ID);
            break;
        case HELP:
            if (Help* help = Help::create()) addChild(help, TAG_HELP, TAG_HELP);
            break;
        case RANKING:
            submitAndShowRanking();
            break;
        case MISSIONS:
            showMission();
            break;
        case CLOUD_SAVE:
            openCloudSave();
            break;
        default:
            return;
    }
    AudioManager::getInstance()->playSE(CLICK);
}

void Setting::toggleMusic() {
    const char* key = switchKeyOf(MUSIC);
    if (isSwitchOn(key)) {
        AudioManager::getInstance()->stopBGM();
        storeSwitch(key, 0);
    } else {
        // Stored before the music restarts, so that any look at the switch during the restart
        // finds it on.
        storeSwitch(key, 1);
        AudioManager::getInstance()->restartBGM();
    }
}

// A switch never stored reads as on, so its first tap stores 0.
void Setting::toggleSwitch(const char* key) { storeSwitch(key, isSwitchOn(key) ? 0 : 1); }

void Setting::openShop() { Shop::open(this); }

void Setting::openCloudSave() { ScreenFlow::showCloudSave(); }

void Setting::submitAndShowRanking() {
    // Posted before the ranking opens, so that the list has a chance to include the latest score.
    NativeCodeLauncher::postHighScore(DataManager::getInstance()->getLeaderboardHighScore());
    NativeCodeLauncher::openRanking();
}
