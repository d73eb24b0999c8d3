// The tutorial scene's construction and input, the gift intro and its result, the scripted deal and
// spawn, and the hand-over to the play scene.
#include "Tutorial.h"

#include <cmath>

#include "AudioManager.h"
#include "BoardCursor.h"
#include "Card.h"
#include "GameEvents.h"
#include "Modal.h"
#include "NativeCodeLauncher.h"
#include "QuitWindow.h"
#include "ScreenFlow.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyboardTouch.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/FocusRing.h"

using namespace tk;

namespace {

const char* const TUTORIAL_MUSIC = "bgm/op.mp3";
const char* const ATLASES[] = {"images/main0", "images/main1", Tutorial::ATLAS};
constexpr float LIGHT_TURN_PER_SECOND = 60;
constexpr float LIGHT_RECOLOUR_INTERVAL = 0.05f;

uint8_t lightChannel(float angle) { return uint8_t(std::clamp(int(std::sin(angle) * 127 + 128), 0, 255)); }

}  // namespace

Tutorial* Tutorial::scene() {
    auto* tutorial = new Tutorial();
    return autoreleaseIfInitialised(tutorial, tutorial->init());
}

bool Tutorial::init() {
    if (!Scene::init()) return false;  // a plain scene: the play scene's own set-up deals a real game
    setName("TutorialScene");
    AudioManager::getInstance()->playBGM(TUTORIAL_MUSIC, true);
    for (const char* atlas : ATLASES)
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(std::string(atlas) + ".plist",
                                                                std::string(atlas) + ".png");
    NativeCodeLauncher::requestRewardedVideo();
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    centre = Vec2(visible.width * 0.5f + origin.x, visible.height * 0.5f + origin.y);
    addTouchListener();
    listenToKeys();
    if (Sprite* background = Sprite::create(BACKGROUND_PICTURE)) {
        background->setPosition(centre);
        addChild(background, TAG_BACKGROUND, TAG_BACKGROUND);
    }
    // Played from the keyboard as the board is: the cursor for the moves, Tab and Enter for the buttons.
    if (BoardCursor* cursor = BoardCursor::create()) addChild(cursor, TAG_BOARD_CURSOR, TAG_BOARD_CURSOR);
    FocusRing::attachTo(this);
    showContents();
    return true;
}

bool Tutorial::takesPressFirst() {
    DataManager* data = DataManager::getInstance();
    if (data->getTutorialState() != 0) return false;
    data->setTutorialState(1);
    showContents();
    return true;
}

void Tutorial::listenToKeys() {
    // The gift box has no button: Enter or Space opens it as a tap on it does.
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode code, Event*) {
        const bool press = code == KeyCode::KEY_ENTER || code == KeyCode::KEY_SPACE;
        if (press && DataManager::getInstance()->getTutorialState() == 0) tapWithKeyboard(centre);
    };
    // The back key closes a window with a close button (options, keys); on the bare screen it asks before
    // the game quits. The tutorial's own steps are answered with their buttons.
    keys->onKeyReleased = [this](KeyCode code, Event*) {
        if (code == KeyCode::KEY_BACK && !Modal::backKeyOn(this)) QuitWindow::ask(this);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void Tutorial::showGiftIntro() {
    addChild(LayerColor::create(Color4B(0, 0, 0, 100)), TAG_INTRO_DIMMER, TAG_INTRO_DIMMER);
    if (Sprite* light = Sprite::createWithSpriteFrameName("heroes_get_bg.png")) {
        light->setPosition(centre);
        addChild(light, TAG_INTRO_LIGHT, TAG_INTRO_LIGHT);
        light->schedule(
            // It turns on the recolouring's clock, 60 degrees a second in 20 steps: the light changes 20
            // times a second rather than every frame, a third less work while the gift box waits.
            [this, light](float dt) {
                light->setRotation(std::fmod(light->getRotation() + LIGHT_TURN_PER_SECOND * dt, 360.0f));
                lightPhase += 0.05f;
                const float third = 2.0f * float(M_PI) / 3.0f;
                light->setColor({lightChannel(lightPhase), lightChannel(lightPhase + third),
                                 lightChannel(lightPhase + 2 * third)});
            },
            LIGHT_RECOLOUR_INTERVAL, TimerKey::GIFT_LIGHT_RECOLOUR);
    }
    if (Sprite* box = Sprite::createWithSpriteFrameName("gacha_box.png")) {
        box->setPosition(centre);
        addChild(box, TAG_GIFT_BOX, TAG_GIFT_BOX);
    }
    showTapBubble(Vec2(centre.x, centre.y + 150));
}

void Tutorial::removeGiftIntro() {
    for (int tag : {TAG_INTRO_DIMMER, TAG_INTRO_LIGHT, TAG_GIFT_BOX, TAG_TUTORIAL_HINT})
        removeChildByTag(tag);
}

void Tutorial::gachaResult() {
    AudioManager::getInstance()->playSE("se/gacha.mp3");
    Modal* window = Modal::create();
    if (!window) return;
    addChild(window, TAG_WINDOW, TAG_WINDOW);
    window->createWindow(Size(768, 500), false);
    window->setTitle("New Unit Get!!");
    Layer* contents = window->getChildLayer();
    const float c = centre.x, d = centre.y;
    if (ParticleSystem* sparkles = ParticleSystem::create("images/particle_texture.plist")) {
        sparkles->setPosition(c - 150, d + 125);
        sparkles->setScale(0.8f);
        sparkles->setAutoRemoveOnFinish(true);
        contents->addChild(sparkles);
    }
    if (Sprite* unit = Sprite::createWithSpriteFrameName("gacha_chara_0.png")) {
        unit->setPosition(c - 150, d + 100);
        contents->addChild(unit);
    }
    TranslateManager* texts = TranslateManager::getInstance();
    if (Label* skill = texts->getTLabel("skill_0", 26)) {
        skill->setDimensions(250, 0);
        skill->setAnchorPoint(Vec2(0, 1));
        skill->setPosition(c, d + 95);
        contents->addChild(skill);
    }
    if (Label* caption = texts->getLabel("Skill", 26)) {
        caption->setAnchorPoint(Vec2(0, 1));
        caption->setPosition(c, d + 145);
        contents->addChild(caption);
    }
    Sprite* rule = Sprite::create();
    rule->setTextureRect(Rect(0, 0, 250, 1));
    rule->setAnchorPoint(Vec2(0, 0.5f));
    rule->setPosition(c, d + 105);
    contents->addChild(rule);
    addStepButton(window, "next", 30, Vec2(c, d - 150), 1);
}

void Tutorial::deployBoard() {
    DataManager* data = DataManager::getInstance();
    data->setGrid(BOARD_SIZE);
    data->initTutorialBoard();
    dealBoard(DEAL_STEP, [this] { showContents(); });
}

void Tutorial::spawnGrid(int cell) {
    scheduleOnce([this, cell](float) { dealScriptedCard(cell); }, TURN_STEP, TimerKey::SPAWN_GRID);
}

rules::TurnResult Tutorial::playTurn(int from, int to) {
    DataManager* data = DataManager::getInstance();
    // The merge of the two weapons is followed by a third weapon; every other move deals a skill card.
    return data->playMove(from, to, data->getTutorialState() == 9 ? CardType::Blue : CardType::Yellow);
}

void Tutorial::dealScriptedCard(int cell) {
    DataManager* data = DataManager::getInstance();
    const CardType type = data->getCardStruct(cell).type;  // dealt by the model with the move
    if (Card* card = Card::create(type, cell, getCardSize(), getCardScale())) {
        card->setPosition(getCardPosition(cell));
        addChild(card, cell + CARD_TAG_OFFSET, cell + CARD_TAG_OFFSET);
        card->showLabel();
    }
    showScore();
    showSkillProgress();
    showMoves();
    // The move's lock goes first: the next step may lock input again on its own.
    removeChildByTag(TAG_LOCK);
    data->setTutorialState(data->getTutorialState() + 1);
    showContents();
}

void Tutorial::finish() {
    DataManager* data = DataManager::getInstance();
    data->setGrid(5);
    data->clearBoard();
    // The first save of the player's life: killed before any later save, the game would teach them again.
    data->save();
    if (ScreenFlow::showPlay()) {
        // A 2048 x 2024 atlas held for nothing else: its packed frames go with this scene's sprites.
        SpriteFrameCache::getInstance().removeSpriteFramesFromFile(std::string(ATLAS) + ".plist");
    }
}
