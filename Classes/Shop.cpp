// The shop window: its layout, the clock check of the daily bonus, the receive buttons, the free bonus
// with its countdown, and the payments.
#include "Shop.h"

#include "AudioManager.h"
#include "DataManager.h"
#include "GameEvents.h"
#include "Information.h"
#include "Lock.h"
#include "NativeCodeLauncher.h"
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
#include "engine/ui/Button.h"

using namespace tk;

namespace {

constexpr float NOTICE_SECONDS = 2.0f;
constexpr const char* FREE_COUNTDOWN_KEY = "freeBonusCountdown";

void dispatch(const char* name, void* data = nullptr) {
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, data);
}

// Every payment: the sound, the diamonds, today's date as the bonus date, and the notices.
void pay(int amount) {
    AudioManager::getInstance()->playSE("se/diamond.mp3");
    DataManager* data = DataManager::getInstance();
    data->setDiamond(data->getDiamond() + amount);
    data->receiveLoginBonus();
    dispatch(GameEvent::VIDEO_MARK);
    std::string message = TranslateManager::getInstance()->getString("get_diamond");
    Utils::strReplace(message, "%s", std::to_string(amount));
    InfoEntry notice{Information::KIND_DIAMOND, message, NOTICE_SECONDS};
    dispatch(GameEvent::ADD_INFO, &notice);
    dispatch(GameEvent::SHOW_DIAMOND);
    // A payment after the window has gone (a video earned later) leaves no shop to hide the counter when it
    // closes: it shows the new count as long as the notice, then slides out.
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || !scene->getChildByTag(Shop::TAG)) {
        float stay = NOTICE_SECONDS;
        dispatch(GameEvent::HIDE_DIAMOND, &stay);
    }
}

Sprite* addFrame(Node* parent, const char* frame, const Vec2& position) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

void addLabel(Node* parent, Label* label, const Vec2& position) {
    if (!label) return;
    label->setPosition(position);
    parent->addChild(label);
}

// A button of the atlas frame `frame` at `position` with `caption` centred on it.
ui::Button* addButton(Node* parent, const char* frame, const Vec2& position, Label* caption) {
    ui::Button* button = ui::Button::create(frame, frame, frame, ui::TextureResType::PLIST);
    if (!button) return nullptr;
    button->setPosition(position);
    parent->addChild(button);
    if (caption) {
        caption->setAlignment(TextHAlignment::CENTER);
        const Size size = button->getContentSize();
        caption->setPosition(size.width * 0.5f, size.height * 0.5f);
        button->addChild(caption, 1);
    }
    return button;
}

}  // namespace

Shop* Shop::create() {
    auto* shop = new Shop();
    return autoreleaseIfInitialised(shop, shop->init());
}

Shop* Shop::open(Node* scene) {
    Shop* shop = create();
    if (!shop || !scene) return nullptr;
    scene->addChild(shop, TAG, TAG);
    shop->createLayer();
    return shop;
}

bool Shop::init() {
    if (!Modal::init()) return false;
    addBackKeyListener();
    return true;
}

void Shop::onEnter() {
    Modal::onEnter();
    life = std::make_shared<bool>(true);
    AudioManager::getInstance()->playSE("se/click.mp3");
    dispatch(GameEvent::SHOW_DIAMOND);
}

void Shop::onExit() {
    life.reset();
    endClockCheck();
    dispatch(GameEvent::HIDE_DIAMOND);
    Modal::onExit();
}

// The back key closes the shop, also while the clock check has the screen locked; the screen below
// does not see the key. A window opened over the shop (options, keys) is the screen's to close first.
void Shop::addBackKeyListener() {
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [this](KeyCode code, Event* event) {
        if (code != KeyCode::KEY_BACK) return;
        if (getParent() && Modal::openOn(getParent()).top != this) return;
        event->stopPropagation();
        close(true);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Shop::createLayer() {
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    wx = origin.x + visible.width / 2;
    wy = origin.y + visible.height / 2 - 110;
    createWindow(Size(768, 730), Vec2(wx, wy), true);
    setTitle("Shop");

    Layer* layer = getChildLayer();
    addFrame(layer, "window_item.png", {wx, wy + 320});
    DataManager* data = DataManager::getInstance();
    if (!data->canReceiveLoginBonus()) {
        showFreeBonus();
        return;
    }
    TranslateManager* strings = TranslateManager::getInstance();
    addLabel(layer, strings->getTLabel("daily_bonus", 26), {wx, wy + 320});
    addFrame(layer, "window_present_daily.png", {wx - 190, wy + 255});
    addFrame(layer, "window_d_l.png", {wx - 120, wy + 255});
    addLabel(layer, strings->getLabel("x " + std::to_string(DAILY_BONUS), 26), {wx - 60, wy + 255});
    startClockCheck();
}

void Shop::startClockCheck() {
    Layer* layer = getChildLayer();
    if (!layer) return;
    if (Sprite* loading = addFrame(layer, "loading.png", {wx + 122, wy + 255})) {
        loading->setScale(0.5f);
        loading->setName(LOADING_NAME);
        loading->runAction(RepeatForever::create(RotateBy::create(2, 360)));
    }
    if (Node* parent = getParent()) {
        checkLock = Lock::create();
        parent->addChild(checkLock, TAG_LOCK, TAG_LOCK);
    }
    // The checker keeps its continuation until the next check, and any answer reaches the latest one:
    // the window takes one verdict, only while it is on the scene and not closing (its contents go first).
    std::weak_ptr<bool> alive = life;
    DeviceTimeChecker::getInstance()->check([this, alive](DeviceTimeCheckerResult result) {
        if (!alive.expired() && checkLock && getCloseOkFlg()) showLoginBonus(result);
    });
}

void Shop::endClockCheck() {
    if (checkLock && checkLock->getParent()) checkLock->removeFromParent();
    checkLock = nullptr;
}

void Shop::showLoginBonus(DeviceTimeCheckerResult result) {
    endClockCheck();
    getChildLayer()->removeChildByName(LOADING_NAME);
    if (result == TimeOk) {
        addReceiveButtons();
    } else {
        showTimeError(result);
    }
}

void Shop::addReceiveButtons() {
    Layer* layer = getChildLayer();
    TranslateManager* strings = TranslateManager::getInstance();
    // Two presses in one frame (two fingers, a click and a key) pay once: the first closes the window.
    auto receive = [this](ui::Button* button) {
        if (!getCloseOkFlg()) return;
        button->setEnabled(false);
        receveLoginBonus(false);
        close(true);
    };
    if (!NativeCodeLauncher::isReadyVideo()) {
        ui::Button* button =
            addButton(layer, "window_button.png", {wx + 122, wy + 255}, strings->getTLabel("receive", 26));
        if (button) button->addClickEventListener([receive, button](Ref*) { receive(button); });
        return;
    }
    ui::Button* single =
        addButton(layer, "window_button_s.png", {wx + 42, wy + 255}, strings->getTLabel("receive", 24));
    if (single) single->addClickEventListener([receive, single](Ref*) { receive(single); });
    ui::Button* doubled =
        addButton(layer, "window_button_s.png", {wx + 178, wy + 255}, strings->getTLabel("receive2x", 24));
    if (!doubled) return;
    addFrame(doubled, "window_ad_video_s.png", {130, 70});
    doubled->addClickEventListener([this, doubled](Ref*) {
        if (!getCloseOkFlg()) return;
        doubled->setEnabled(false);
        // Paid when the host reports the video as earned, after the window has gone.
        NativeCodeLauncher::showVideo([] { receveLoginBonus(true); });
        close(true);
    });
}

// The verdict in the action area on a black plate, the warning readable below the row, and a button that
// asks the clock again.
void Shop::showTimeError(DeviceTimeCheckerResult result) {
    Layer* layer = getChildLayer();
    Node* error = Node::create();
    if (!layer || !error) return;
    error->setName(ERROR_NAME);
    layer->addChild(error);
    TranslateManager* strings = TranslateManager::getInstance();
    if (Sprite* plate = addFrame(error, "window_button.png", {wx + 122, wy + 255})) {
        plate->setColor(Color3B::BLACK);
        const Size size = plate->getContentSize();
        addLabel(plate, strings->getLabel("ERROR", 30), {size.width * 0.5f, size.height * 0.5f});
    }
    if (Label* warning =
            strings->getTLabel(result == DeviceTimeWarning ? "device_time_warning" : "network_warning", 26)) {
        warning->setAlignment(TextHAlignment::CENTER);
        addLabel(error, warning, {wx, wy + 150});
    }
    ui::Button* retry = addButton(error, "window_button.png", {wx, wy + 40}, strings->getTLabel("retry", 28));
    if (!retry) return;
    retry->setName(RETRY_BUTTON_NAME);
    retry->addClickEventListener([this](Ref*) {
        if (!getCloseOkFlg()) return;
        AudioManager::getInstance()->playSE("se/click.mp3");
        // The button goes with the error: not from inside its own tap.
        runAction(CallFunc::create([this] {
            if (!getCloseOkFlg() || !getChildLayer()) return;
            getChildLayer()->removeChildByName(ERROR_NAME);
            startClockCheck();
        }));
    });
}

void Shop::receveLoginBonus(bool doubled) { pay(doubled ? 2 * DAILY_BONUS : DAILY_BONUS); }

void Shop::showFreeBonus() {
    Layer* layer = getChildLayer();
    TranslateManager* strings = TranslateManager::getInstance();
    addLabel(layer, strings->getTLabel("free_bonus", 26), {wx, wy + 320});
    addFrame(layer, "window_present_free.png", {wx - 190, wy + 255});
    addFrame(layer, "window_d_l.png", {wx - 120, wy + 255});
    addLabel(layer, strings->getLabel("x " + std::to_string(FREE_BONUS), 26), {wx - 60, wy + 255});
    showFreeBonusBtn();
}

void Shop::showFreeBonusBtn() {
    Layer* layer = getChildLayer();
    layer->removeChildByName(FREE_BUTTON_NAME);
    ui::Button* button = addButton(layer, "window_button.png", {wx + 122, wy + 255}, nullptr);
    if (!button) return;
    button->setName(FREE_BUTTON_NAME);
    const Size size = button->getContentSize();
    Sprite* video = addFrame(button, "window_ad_video.png", {30, size.height * 0.5f});
    TranslateManager* strings = TranslateManager::getInstance();
    // The caption and the countdown are centred on the part of the button right of the video icon, so that
    // a long caption does not run under it.
    const float iconRight = video ? 30 + video->getContentSize().width * 0.5f : 0;
    const Vec2 centre((iconRight + size.width) * 0.5f, size.height * 0.5f);

    if (DataManager::getInstance()->getMovieDiamondWaitTime() < 1) {
        Label* caption = strings->getTLabel("free_diamond", 24);
        if (caption) {
            caption->setAlignment(TextHAlignment::CENTER);
            addLabel(button, caption, centre);
        }
        button->addClickEventListener([this, button](Ref*) {
            if (!getCloseOkFlg()) return;
            if (!NativeCodeLauncher::isReadyVideo()) {
                NativeCodeLauncher::showAlertView(TranslateManager::getInstance()->getString("movie_wait"));
                return;
            }
            button->setEnabled(false);
            NativeCodeLauncher::showVideo(&Shop::receveFreeBonus);
            close(true);
        });
        return;
    }
    // Waiting: a dark, disabled button counting the wait down, which turns ready by itself.
    if (video) video->setColor(Color3B::GRAY);
    for (Sprite* image : {button->getRendererNormal(), button->getRendererDisabled()})
        if (image) image->setColor(Color3B::BLACK);
    button->setEnabled(false);
    Label* countdown = strings->getLabel("", 24);
    if (!countdown) return;
    addLabel(button, countdown, centre);
    auto refresh = [this, countdown](float) {
        const int left = DataManager::getInstance()->getMovieDiamondWaitTime();
        if (left > 0) {
            countdown->setString(Utils::intToHMS2(left));
        } else {
            showFreeBonusBtn();
        }
    };
    refresh(0);
    countdown->schedule(refresh, 0, FREE_COUNTDOWN_KEY);
}

void Shop::receveFreeBonus() {
    DataManager::getInstance()->startMovieDiamondWaitTime();
    pay(FREE_BONUS);
}
