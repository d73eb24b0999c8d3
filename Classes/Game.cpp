// The play scene's construction in its order, and its input: the board touch that the cards act on, the
// tap effect and the back key.
#include "Game.h"

#include "AudioManager.h"
#include "BoardCursor.h"
#include "GameEvents.h"
#include "GameServices.h"
#include "Header.h"
#include "Information.h"
#include "Modal.h"
#include "MusicFade.h"
#include "QuitWindow.h"
#include "engine/Director.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FocusRing.h"

using namespace tk;

namespace {
const char* const MAIN_MUSIC = "bgm/main.mp3";
}

Game* Game::scene() {
    auto* game = new Game();
    return autoreleaseIfInitialised(game, game->init());
}

bool Game::init() {
    if (!Scene::init()) return false;
    setName("GameScene");
    startMainMusic();
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    centre = Vec2(visible.width * 0.5f + origin.x, visible.height * 0.5f + origin.y);
    // A replay shows the board and its read-outs only: no touch, key, menu or other screen reaches it.
    const bool input = takesInput();
    if (input) {
        addTouchListener();
        addBackKeyListener();
    }
    initBoard();
    showScore();
    showMoves();
    if (Header* header = Header::create()) {
        header->show();
        if (input) header->showMenu(offersShop());
        addChild(header, TAG_HEADER, TAG_HEADER);
    }
    showSkillProgress();
    if (Information* ticker = Information::create()) addChild(ticker, TAG_TICKER, TAG_TICKER);
    if (Sprite* background = Sprite::create(BACKGROUND_PICTURE)) {
        background->setPosition(centre);
        addChild(background, TAG_BACKGROUND, TAG_BACKGROUND);
    }
    checkMove();
    if (!input) return true;
    showMissionProgress();
    showLumoPopupImageWindow();
    if (BoardCursor* cursor = BoardCursor::create()) addChild(cursor, TAG_BOARD_CURSOR, TAG_BOARD_CURSOR);
    FocusRing::attachTo(this);
    if (GameServices* services = GameServices::create()) {
        // The rank asked for when the board was dealt shows in the high-score title once it arrives.
        services->setRankChangeCallback([this] { showRank(); });
        addChild(services, TAG_SERVICES, TAG_SERVICES);
    }
    return true;
}

Header* Game::getHeader() const { return dynamic_cast<Header*>(getChildByTag(TAG_HEADER)); }

void Game::startMainMusic() {
    AudioManager* audio = AudioManager::getInstance();
    if (audio->getCurrentPlayFileName() == MAIN_MUSIC) return;
    runAction(Sequence::create(MusicFade::create(1.0f, 0.0f, false),
                               CallFunc::create([audio] { audio->playBGM(MAIN_MUSIC, true); }),
                               MusicFade::create(1.0f, 1.0f, false)));
}

void Game::addTouchListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (takesPressFirst()) return false;
        DataManager* data = DataManager::getInstance();
        data->setBeganGrid(-1);
        data->setMoveGrid(-1);
        data->setLockGrid(false);
        Vec2 location = touch->getLocation();
        getEventDispatcher()->dispatchCustomEvent(GameEvent::TOUCH_BEGAN, &location);
        if (showsTapEffect()) showTapEffect(location);
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        Vec2 location = touch->getLocation();
        getEventDispatcher()->dispatchCustomEvent(GameEvent::TOUCH_MOVE, &location);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Game::showTapEffect(const Vec2& location) {
    Sprite* tap = Sprite::createWithSpriteFrameName("main_ef_tap_0.png");
    if (!tap) return;
    tap->setPosition(location);
    tap->setScale(0.3f);
    addChild(tap, TAG_TAP_EFFECT, TAG_TAP_EFFECT);
    tap->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.3f, 1.0f), FadeOut::create(0.3f)),
                                    RemoveSelf::create()));
}

// The back key closes the topmost window of any kind (windows, share window, shop); on the bare board it
// asks before the game quits.
void Game::addBackKeyListener() {
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [this](KeyCode code, Event*) {
        if (code != KeyCode::KEY_BACK || !DataManager::getInstance()->getTutorialEndFlg()) return;
        const Modal::OpenWindows open = Modal::openOn(this);
        Modal* window = open.top;
        if (!open.any) {
            QuitWindow::ask(this);
            return;
        }
        // Closed by the back key, an end-of-game window would leave a board without moves and no way on.
        if (!window || isEndOfGameWindow(window)) return;
        // A window still popping in (its contents animate) stays as it is.
        if (window->isSettled()) window->close(true);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}
