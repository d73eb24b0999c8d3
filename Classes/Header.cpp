// The header bar: plate and buttons, "new" mark, diamond and experience counters with their animations,
// its custom-event listeners, and the screenshot with its share window.
#include "Header.h"

#include <cmath>

#include "AudioManager.h"
#include "DataManager.h"
#include "Game.h"
#include "GameEvents.h"
#include "Modal.h"
#include "NativeCodeLauncher.h"
#include "ScreenFlow.h"
#include "Shop.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

using namespace tk;

namespace {

const Color3B COUNTER_TEXT_COLOR{255, 251, 205};
const Color3B PRESSED_TINT{190, 190, 190};
// Has the same value as ACTION_EXP_COUNT without a clash: action tags are looked up per node, and
// this one runs on the diamond box, the other on the header.
constexpr int ACTION_DIAMOND_SLIDE_OUT = 1;
// Waited before and after each tick, so a tick takes 0.02 s and the 49 ticks about 0.98 s.
constexpr float EXP_TICK_HALF = 0.01f;
// Height of the shared picture in pixels; the width follows from the proportions of the screen.
constexpr float SCREENSHOT_HEIGHT = 1024;

// The origin is added because the visible area need not start at (0, 0).
Vec2 visibleTopRight() {
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    return {visible.width + origin.x, visible.height + origin.y};
}

// A tappable picture of an atlas frame, darkened while the finger is on it; null when the frame is missing.
MenuItemSprite* frameButton(const char* frame, const std::function<void()>& onTap) {
    // Two sprites of one frame, since the button needs a separate node for each state and only the
    // pressed one is tinted.
    Sprite* normal = Sprite::createWithSpriteFrameName(frame);
    Sprite* pressed = Sprite::createWithSpriteFrameName(frame);
    if (!normal || !pressed) return nullptr;
    pressed->setColor(PRESSED_TINT);
    // The capture copies onTap, so the button does not depend on the caller's function object
    // staying alive.
    return MenuItemSprite::create(normal, pressed, [onTap](Ref*) { onTap(); });
}

// A counter box: the picture `frame`, anchor middle-right at `position`, with its label right-aligned in
// it at `labelTag`. The box is added to `parent` at `tag`; returns the label (null without the picture).
Label* addCounterBox(Node* parent, const char* frame, const Vec2& position, int tag, int labelTag) {
    Sprite* box = Sprite::createWithSpriteFrameName(frame);
    if (!box) return nullptr;
    box->setAnchorPoint({1, 0.5f});
    box->setPosition(position);
    parent->addChild(box, tag, tag);
    Label* label = TranslateManager::getInstance()->getLabel("", 30, COUNTER_TEXT_COLOR);
    if (!label) return nullptr;
    const Size size = box->getContentSize();
    // Anchored at its right edge, 20 points inside the box, so longer numbers grow to the left.
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(size.width - 20, size.height * 0.5f);
    box->addChild(label, labelTag, labelTag);
    return label;
}

// The picture of a file read afresh: a cached texture of an older version of the file is dropped.
Sprite* freshSpriteFromFile(const std::string& path) {
    // Every screenshot is saved under the same name; without this the cache could answer with the
    // picture of an earlier one.
    TextureCache::getInstance().removeTextureForKey(path);
    return Sprite::create(path);
}

// Opens the host's share sheet with the saved picture and the high-score text.
void shareScreenshot(const std::string& path) {
    AudioManager::getInstance()->playSE("se/click.mp3");
    NativeCodeLauncher::showProgress();
    NativeCodeLauncher::openShareDialog(Header::shareText().c_str(), path.c_str(),
                                        TranslateManager::getInstance()->getString("share_success"));
}

}  // namespace

Header* Header::create() {
    auto* header = new Header();
    return autoreleaseIfInitialised(header, header->init());
}

bool Header::init() {
    if (!LayerColor::initWithColor(Color4B(255, 0, 0, 0))) return false;
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    // Taken once, when the header is created; the counters and the share window are placed from
    // it.
    centre = Vec2(visible.width * 0.5f + origin.x, visible.height * 0.5f + origin.y);
    return true;
}

// The listeners live only while the header is on screen. Their lambdas hold a bare this, so each
// event name added here must also stand in the list in onExit.
void Header::onEnter() {
    LayerColor::onEnter();
    EventDispatcher* dispatcher = getEventDispatcher();
    dispatcher->addCustomEventListener(GameEvent::SHOW_DIAMOND, [this](EventCustom*) { showDiamond(); });
    dispatcher->addCustomEventListener(GameEvent::HIDE_DIAMOND, [this](EventCustom* event) {
        // The event's data is an optional pointer to a float with the delay in seconds; none means
        // at once. The cast is unchecked, so a sender must pass exactly a float.
        const auto* delay = static_cast<const float*>(event->getUserData());
        hideDiamond(delay ? *delay : 0);
    });
    dispatcher->addCustomEventListener(GameEvent::VIDEO_MARK, [this](EventCustom*) { videoMark(); });
}

void Header::onExit() {
    EventDispatcher* dispatcher = getEventDispatcher();
    for (const char* name : {GameEvent::SHOW_DIAMOND, GameEvent::HIDE_DIAMOND, GameEvent::VIDEO_MARK}) {
        dispatcher->removeCustomEventListeners(name);
    }
    LayerColor::onExit();
}

// ---- plate and buttons ----

void Header::show() {
    if (!plate()) {
        Sprite* picture = Sprite::createWithSpriteFrameName("main_bg_header.png");
        if (!picture) return;
        picture->setAnchorPoint({1, 1});
        picture->setPosition(visibleTopRight());
        addChild(picture, TAG_PLATE, TAG_PLATE);
        const Size size = picture->getContentSize();
        addPlateButton("header_icon_camera.png", TAG_CAMERA_BUTTON, {0.5f, 0.5f},
                       {size.width * 0.5f, size.height * 0.5f}, [this] {
                           AudioManager::getInstance()->playSE("se/camera.mp3");
                           screenShot();
                       });
    }
    videoMark();
}

void Header::addPlateButton(const char* frame, int tag, const Vec2& anchor, const Vec2& position,
                            const std::function<void()>& onTap) {
    Node* on = plate();
    if (!on) return;
    // Removing first makes the call repeatable and lets the menu and close buttons, which share a
    // tag, take each other's place. The old button is gone even when the new frame is missing.
    on->removeChildByTag(tag);
    MenuItemSprite* button = frameButton(frame, onTap);
    if (!button) return;
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    on->addChild(Menu::create(button), tag, tag);
}

void Header::addDiamondButton(bool keepDiamondCounter) {
    Node* on = plate();
    if (!on) return;
    const Size size = on->getContentSize();
    addPlateButton("header_icon_diamond.png", TAG_DIAMOND_BUTTON, {0.5f, 0.5f},
                   {size.width * 0.5f - 50, size.height * 0.5f}, [this, keepDiamondCounter] {
                       // Cleared at the tap, not when the button is made: from then on hideDiamond
                       // does nothing until someone sets the flag again.
                       if (keepDiamondCounter) setHideDiamondFlg(false);
                       openShop();
                   });
}

void Header::openShop() { Shop::open(getParent()); }

void Header::showMenu(bool withShop) {
    Node* on = plate();
    if (!on) return;
    const Size size = on->getContentSize();
    addPlateButton("header_icon_other.png", TAG_MENU_BUTTON, {1, 1}, {size.width, size.height}, [this] {
        // The menu, and all it leads to, works on the player's own game: the play screen's mode is left
        // first.
        if (auto* game = dynamic_cast<Game*>(getParent())) game->leaveForMenu();
        openSettings();
    });
    if (withShop) addDiamondButton(false);
}

void Header::openSettings() { ScreenFlow::showSettings(); }

// Static and free of header state, so it can run without a header. Progress is saved before the
// scene is replaced.
void Header::returnToPlayScreen() {
    AudioManager::getInstance()->playSE("se/click.mp3");
    DataManager::getInstance()->save();
    ScreenFlow::showPlay();
}

void Header::showClose() {
    Node* on = plate();
    if (!on) return;
    const Size size = on->getContentSize();
    addPlateButton("header_icon_x.png", TAG_MENU_BUTTON, {1, 1}, {size.width, size.height},
                   [] { returnToPlayScreen(); });
    addDiamondButton(true);
}

void Header::videoMark() {
    Node* on = plate();
    if (!on) return;
    // Removed before the test, so one call can show the mark, switch its picture or take it away
    // once the bonus has been received.
    on->removeChildByTag(TAG_NEW_MARK);
    if (!DataManager::getInstance()->canReceiveLoginBonus()) return;
    const char* frame = NativeCodeLauncher::isReadyVideo() ? "icon_new2.png" : "icon_new.png";
    Sprite* mark = Sprite::createWithSpriteFrameName(frame);
    if (!mark) return;
    mark->setPosition(55, 50);
    on->addChild(mark, TAG_NEW_MARK, TAG_NEW_MARK);
}

// ---- diamond counter ----

void Header::showDiamond() {
    Node* parent = getParent();
    if (!parent) return;
    const std::string text = Utils::formatNumber(DataManager::getInstance()->getDiamond());
    Label* label = nullptr;
    if (Node* box = parent->getChildByTag(TAG_DIAMOND_BOX)) {
        // A counter on its way out stays: it is back in its place and shows the new value.
        box->stopActionByTag(ACTION_DIAMOND_SLIDE_OUT);
        // A slide that was stopped midway leaves the box partly moved, so its place is set again.
        box->setPosition(visibleTopRight().x, centre.y + 370);
        label = dynamic_cast<Label*>(box->getChildByTag(TAG_DIAMOND_LABEL));
    } else {
        label = addCounterBox(parent, "number_bg_d.png", {visibleTopRight().x, centre.y + 370},
                              TAG_DIAMOND_BOX, TAG_DIAMOND_LABEL);
    }
    if (label) label->setString(text);
}

void Header::hideDiamond(float delay) {
    if (!hideDiamondFlg || !getParent()) return;
    Node* box = getParent()->getChildByTag(TAG_DIAMOND_BOX);
    if (!box) return;
    // A second call starts the delay anew. Two slides at once would both move the box, as MoveBy
    // is relative.
    box->stopActionByTag(ACTION_DIAMOND_SLIDE_OUT);
    // The box is anchored with its right edge at the screen's edge, so moving it by its own width
    // takes it just out of sight. It then removes itself, and the next showDiamond builds a new
    // one.
    Action* slideOut =
        Sequence::create(DelayTime::create(delay), MoveBy::create(0.5f, {box->getContentSize().width, 0}),
                         RemoveSelf::create());
    slideOut->setTag(ACTION_DIAMOND_SLIDE_OUT);
    box->runAction(slideOut);
}

// ---- experience counter ----

void Header::showExp() { showExpValue(DataManager::getInstance()->getExp()); }

// Writes the label only and leaves displayedExp and the stored experience alone.
void Header::showExpValue(const cpp_int& value) {
    Label* label = nullptr;
    if (Node* box = getChildByTag(TAG_EXP_BOX)) {
        label = dynamic_cast<Label*>(box->getChildByTag(TAG_EXP_LABEL));
    } else {
        label = addCounterBox(this, "number_bg_c.png", {visibleTopRight().x, centre.y + 420}, TAG_EXP_BOX,
                              TAG_EXP_LABEL);
    }
    if (label) label->setString(Utils::formatNumber(value));
}

void Header::showExp(const cpp_int& amount) {
    DataManager* data = DataManager::getInstance();
    // Starts from the stored value. If an earlier count is still running, the counter jumps to
    // that count's full total and goes on from there.
    displayedExp = data->getExp();
    // Stored before the animation, so leaving the screen midway loses nothing.
    data->setExp(displayedExp + amount);
    // With 1000 stored and an amount of 120 the step is 2: 49 ticks reach 1098 and the closing
    // showExp sets 1120. Amounts below 50 either way give a step of 0, so the counter stands still
    // and then jumps.
    const cpp_int step = amount / 50;  // truncates towards zero
    const bool spending = amount < 0;
    auto tick = CallFunc::create([this, data, step, spending] {
        displayedExp += step;
        // Steps of a fiftieth cannot pass the plain sum in 49 ticks; this holds the counter at the
        // stored value if that is higher than the sum, for instance because it changed during the
        // count.
        if (spending && displayedExp < data->getExp()) displayedExp = data->getExp();
        showExpValue(displayedExp);
    });
    stopActionByTag(ACTION_EXP_COUNT);
    Action* counting = Sequence::create(
        Repeat::create(
            Sequence::create(DelayTime::create(EXP_TICK_HALF), tick, DelayTime::create(EXP_TICK_HALF)),
            EXP_COUNT_TICKS),
        CallFunc::create([this] { showExp(); }));
    counting->setTag(ACTION_EXP_COUNT);
    runAction(counting);
}

void Header::setVisibleExp(bool visible) {
    // A count goes on while the box is hidden. Without a box the call has no effect, and a box
    // created later is visible.
    if (Node* box = getChildByTag(TAG_EXP_BOX)) box->setVisible(visible);
}

// The count stops with the box: its next tick would bring the box back.
void Header::hideExp() {
    stopActionByTag(ACTION_EXP_COUNT);
    removeChildByTag(TAG_EXP_BOX);
}

// ---- screenshot ----

std::string Header::shareText() {
    const cpp_int highScore = DataManager::getInstance()->getHighScore();
    TranslateManager* strings = TranslateManager::getInstance();
    if (highScore <= 0) return strings->getString("share_text2");  // no score to boast of yet
    std::string text = strings->getString("share_text1");
    // The translated text must contain the literal "%s2" where the score belongs.
    Utils::strReplace(text, "%s2", Utils::formatNumber(highScore));
    return text;
}

void Header::screenShot() {
    // Shown until the callback reports: taken down there on failure, or by screenShotShareWindow
    // on success.
    NativeCodeLauncher::showProgress();
    // The header is kept alive until the capture has reported (or was dropped unserved).
    const RefPtr<Header> keep(this);
    captureScreen(
        [keep](bool succeeded, const std::string& capturedPath) {
            // A failed capture and a failed composition both end as an empty path, so one test
            // covers them.
            const std::string saved = succeeded ? keep->composeScreenshot(capturedPath) : "";
            if (saved.empty()) {
                NativeCodeLauncher::dissmissProgress();
                return;
            }
            keep->screenShotShareWindow(saved);
        },
        SCREENSHOT_FILE);
}

std::string Header::composeScreenshot(const std::string& capturedPath) {
    Sprite* shot = freshSpriteFromFile(capturedPath);
    // A height of zero would make the division below meaningless.
    if (!shot || shot->getContentSize().height <= 0) return "";
    const Size size = shot->getContentSize();
    // A capture of 1125 x 2436 gives a scale of about 0.42 and a picture of 473 x 1024; the width
    // of 472.9 is rounded, not cut.
    const float scale = SCREENSHOT_HEIGHT / size.height;
    // Anchored at the lower left corner, so the scaled shot fills the texture from its origin.
    shot->setAnchorPoint({0, 0});
    shot->setScale(scale);
    Sprite* title = Sprite::createWithSpriteFrameName("sns_ss_title.png");
    if (title) title->setPosition(scale * size.width * 0.5f, scale * size.height * 0.5f);

    RenderTexture* picture =
        RenderTexture::create(int(std::lround(scale * size.width)), int(SCREENSHOT_HEIGHT));
    if (!picture) return "";
    picture->begin();
    picture->draw(shot);
    picture->draw(title);
    picture->end();
    // Reuses the name of the capture, which has already been loaded and drawn by now.
    return picture->saveToFile(SCREENSHOT_FILE);
}

void Header::screenShotShareWindow(const std::string& path) {
    // Comes before the checks, so the progress display goes away even when no window opens.
    NativeCodeLauncher::dissmissProgress();
    Node* parent = getParent();
    // The capture reports later, and the header may have left its scene by then, which leaves it
    // without a parent.
    if (!parent || parent->getChildByTag(TAG_SHARE_WINDOW)) return;
    Modal* window = Modal::create();
    if (!window) return;
    parent->addChild(window, TAG_SHARE_WINDOW, TAG_SHARE_WINDOW);
    window->createWindow(Size(768, 650), true);
    Layer* contents = window->getChildLayer();
    // Read afresh, or the cached capture without the title could appear when both have the same
    // path. At half scale the 1024 points of height become 512 and fit the 650 of the window.
    if (Sprite* picture = freshSpriteFromFile(path)) {
        picture->setScale(0.5f);
        picture->setPosition(centre);
        contents->addChild(picture);
    }
    // Offered even when the picture could not be loaded. The path is copied, as the tap comes long
    // after this call.
    if (MenuItemSprite* share = frameButton("sns_android.png", [path] { shareScreenshot(path); })) {
        share->setPosition(centre.x, centre.y - 370);
        contents->addChild(Menu::create(share));
    }
}
