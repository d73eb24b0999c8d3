// The tutorial's script: what each state shows and what moves it on. Text steps lock input, then open a
// window with a step picture, the text and an OK button; gesture steps show a finger moving along the one
// swipe the card code accepts, over a spotlight on the card to drag.
#include <array>
#include <cstdio>

#include "AudioManager.h"
#include "GameEvents.h"
#include "Lock.h"
#include "Modal.h"
#include "TranslateManager.h"
#include "Tutorial.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

using namespace tk;

namespace {

constexpr float GAUGE_DELAY = 2.0f;    // after the deal starts, the gauge appears
constexpr float FINGER_STROKE = 1.0f;  // one pass of the finger along its swipe
constexpr Color4B SPOTLIGHT_DIM{0, 0, 0, 150};

// The text shown in a state: "tutorial_<text>" beside the picture "tutorial_help_<text>.png".
struct TextStep {
    int state;
    int text;
};
constexpr std::array<TextStep, 11> TEXT_STEPS{{
    {2, 0},
    {4, 1},
    {6, 2},
    {8, 3},
    {11, 4},
    {12, 5},
    {14, 6},
    {16, 7},
    {19, 8},
    {20, 9},
    {22, 10},
}};

// The finger's swipe and the spotlight of a gesture step, relative to the centre of the screen.
struct GestureStep {
    int state;
    Vec2 from, to, spotlight;
};
const std::array<GestureStep, 8> GESTURE_STEPS{{
    {5, {30, -150}, {30, 50}, {0, 0}},
    {7, {30, 50}, {-170, 250}, {0, 200}},
    {9, {230, 250}, {30, 50}, {190, 315}},
    {10, {30, 50}, {-170, 250}, {0, 200}},
    {13, {-200, 250}, {0, 50}, {-190, 315}},
    {15, {30, 50}, {230, 250}, {0, 200}},
    {17, {230, 0}, {30, -200}, {190, 100}},
    {18, {30, 100}, {30, -100}, {0, 200}},
}};

const TextStep* textStep(int state) {
    for (const TextStep& step : TEXT_STEPS)
        if (step.state == state) return &step;
    return nullptr;
}

const GestureStep* gestureStep(int state) {
    for (const GestureStep& step : GESTURE_STEPS)
        if (step.state == state) return &step;
    return nullptr;
}

// A sprite of an atlas frame carrying a label at (half its width, `height`).
Sprite* frameWithText(const std::string& frame, Label* text, float height) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    if (text) {
        text->setPosition(sprite->getContentSize().width * 0.5f, height);
        sprite->addChild(text);
    }
    return sprite;
}

}  // namespace

void Tutorial::showContents() {
    DataManager* data = DataManager::getInstance();
    const int state = data->getTutorialState();
    switch (state) {
        case 0:
            showGiftIntro();
            return;
        case 1:
            AudioManager::getInstance()->playSE("se/diamond.mp3");
            removeGiftIntro();
            gachaResult();
            return;
        case 3:
            data->setTutorialState(4);
            deployBoard();
            showMoves();
            showScore();
            scheduleOnce([this](float) { showSkillProgress(); }, GAUGE_DELAY, TimerKey::TUTORIAL_GAUGE);
            return;
        case 17:
            if (Lock* lock = Lock::create()) addChild(lock, TAG_LOCK, TAG_LOCK);
            scheduleOnce(
                [this, state](float) {
                    removeChildByTag(TAG_LOCK);
                    showGestureHint(state);
                },
                STEP_DELAY, TimerKey::TUTORIAL_STEP);
            return;
        case 21:  // the unit's skill moves the script on when it has been used
            return;
        case END_STATE:
            finish();
            return;
        default:
            if (state > END_STATE) return;
            break;
    }
    removeHints();
    if (textStep(state)) showTextStep(state);
    if (gestureStep(state)) showGestureHint(state);
    if (state == 5) showSwipeBanner();
    if (state == 20) {
        chargeGaugeForSkill();
        showSpotlight(Vec2(centre.x - 200, centre.y - 350));
        showTapBubble(Vec2(centre.x - 180, centre.y - 200));
    }
}

void Tutorial::showTextStep(int state) {
    if (Lock* lock = Lock::create()) addChild(lock, TAG_LOCK, TAG_LOCK);
    scheduleOnce(
        [this, state](float) {
            removeChildByTag(TAG_LOCK);
            openTextWindow(state);
        },
        STEP_DELAY, TimerKey::TUTORIAL_STEP);
}

void Tutorial::openTextWindow(int state) {
    const TextStep* step = textStep(state);
    Modal* window = step ? Modal::create() : nullptr;
    if (!window) return;
    addChild(window, TAG_WINDOW, TAG_WINDOW);
    const float c = centre.x, d = centre.y;
    window->createWindow(Size(768, 300), Vec2(c, d - 140), false);
    Layer* contents = window->getChildLayer();
    char picture[32];
    std::snprintf(picture, sizeof picture, "tutorial_help_%d.png", step->text);
    if (Sprite* sprite = Sprite::createWithSpriteFrameName(picture)) {
        sprite->setPosition(c, d);
        contents->addChild(sprite);
    }
    if (Label* text =
            TranslateManager::getInstance()->getTLabel("tutorial_" + std::to_string(step->text), 23)) {
        // Hung from 10 points under the window's top rail, in the room left of the step picture (whose frame
        // starts at c + 70) less a gap, so that a line filled to its end (Japanese) keeps off the frame.
        text->setDimensions(350, 0);
        text->setAnchorPoint({0.5f, 1});
        text->setPosition(c - 115, d - 30);
        contents->addChild(text);
    }
    addStepButton(window, "ok", 23, Vec2(c - 120, d - 210), state);
}

void Tutorial::addStepButton(Modal* window, const std::string& key, int fontSize, const Vec2& position,
                             int state) {
    auto* button = ui::Button::create("window_button.png", "", "", ui::TextureResType::PLIST);
    if (!button) return;
    button->setPosition(position);
    if (Label* caption = TranslateManager::getInstance()->getTLabel(key, fontSize)) {
        caption->setPosition(button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f);
        button->addChild(caption);
    }
    button->addClickEventListener([this, window, state](Ref*) {
        DataManager* data = DataManager::getInstance();
        if (data->getTutorialState() != state) return;  // a second tap, or a window left over
        data->setTutorialState(state + 1);
        showContents();
        window->close(true);
    });
    window->getChildLayer()->addChild(button);
}

void Tutorial::showGestureHint(int state) {
    const GestureStep* step = gestureStep(state);
    if (!step) return;
    showSpotlight(centre + step->spotlight);
    Sprite* finger = Sprite::createWithSpriteFrameName("tutorial_1.png");
    if (!finger) return;
    const Vec2 from = centre + step->from;
    finger->setPosition(from);
    addChild(finger, TAG_FINGER, TAG_FINGER);
    finger->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(FINGER_STROKE, centre + step->to), Place::create(from))));
}

void Tutorial::showSpotlight(const Vec2& position) {
    removeChildByTag(TAG_SPOTLIGHT);
    Sprite* disc = Sprite::createWithSpriteFrameName("maru.png");
    if (!disc) return;
    disc->setPosition(position);
    disc->setScale(0.5f);
    ClippingNode* spotlight = ClippingNode::create(disc);
    spotlight->setInverted(true);
    spotlight->setAlphaThreshold(0);
    spotlight->addChild(LayerColor::create(SPOTLIGHT_DIM));
    addChild(spotlight, TAG_SPOTLIGHT, TAG_SPOTLIGHT);
}

void Tutorial::showSwipeBanner() {
    Label* text = TranslateManager::getInstance()->getTLabel("tutorial_swipe", 30);
    if (Sprite* banner = frameWithText("tutorial_0.png", text, 170)) {
        // Its plate (70 over the picture's centre) above the board's top row, clear of every card's value.
        banner->setPosition(centre.x, centre.y + 376);
        addChild(banner, TAG_SWIPE_BANNER, TAG_SWIPE_BANNER);
    }
}

void Tutorial::showTapBubble(const Vec2& position) {
    Label* text = TranslateManager::getInstance()->getLabel("TAP!!", 30);
    if (Sprite* bubble = frameWithText("tutorial_gacha_b.png", text, 70)) {
        bubble->setPosition(position);
        addChild(bubble, TAG_TUTORIAL_HINT, TAG_TUTORIAL_HINT);
    }
}

void Tutorial::removeHints() {
    for (int tag : {TAG_SPOTLIGHT, TAG_FINGER, TAG_SWIPE_BANNER, TAG_TUTORIAL_HINT}) removeChildByTag(tag);
}

void Tutorial::chargeGaugeForSkill() {
    DataManager* data = DataManager::getInstance();
    data->addSkillGauge(cpp_int(SKILL_COST) - data->getSkillGauge());
    showSkillProgress();
    showChara();
}
