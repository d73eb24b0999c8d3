// The board cursor's moves through the staggered grid, the keys that play its card as a drag would, its
// following of a press, and the cyan hexagon it draws.
#include "BoardCursor.h"

#include <cmath>

#include "Card.h"
#include "DataManager.h"
#include "Game.h"
#include "GameEvents.h"
#include "Modal.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/InputDevice.h"
#include "engine/events/KeyboardTouch.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FocusRing.h"

using namespace tk;

namespace {

constexpr Color4B kCursorColor{90, 230, 255, 255};
constexpr float kLineWidth = 7;

}  // namespace

bool BoardCursor::init() {
    if (!Node::init()) return false;
    setName("BoardCursor");
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode code, Event* event) {
        if (handleKey(code)) event->stopPropagation();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    pressListener_ =
        getEventDispatcher()->addCustomEventListener(GameEvent::TOUCH_BEGAN, [this](EventCustom* e) {
            if (e->getUserData()) followPress(*static_cast<const Vec2*>(e->getUserData()));
        });
    aimListener_ = getEventDispatcher()->addCustomEventListener(PAD_AIM_EVENT, [this](EventCustom* e) {
        if (e->getUserData()) handleKey(directionOfAim(*static_cast<const Vec2*>(e->getUserData())));
    });
    // The controller's D-pad and shoulders reach the board before the screen's focus ring, which is drawn
    // above the cards and would take them for itself.
    padKeys_ = EventListenerKeyboard::create();
    padKeys_->onKeyPressed = [this](KeyCode code, Event* event) {
        if (handlePadKey(code)) event->stopPropagation();
    };
    getEventDispatcher()->addEventListenerWithFixedPriority(padKeys_, -1);
    return true;
}

void BoardCursor::onExit() {
    for (EventListener* listener :
         {static_cast<EventListener*>(pressListener_), static_cast<EventListener*>(aimListener_),
          static_cast<EventListener*>(padKeys_)})
        if (listener) getEventDispatcher()->removeEventListener(listener);
    pressListener_ = aimListener_ = nullptr;
    padKeys_ = nullptr;
    Node::onExit();
}

Game* BoardCursor::game() const { return dynamic_cast<Game*>(getParent()); }

void BoardCursor::setCell(int cell) {
    const int n = DataManager::getInstance()->getGrid();
    if (cell >= 0 && cell < n * n) cell_ = cell;
}

// A window over the board takes the keys (its own focus ring), as it takes the touches.
bool BoardCursor::boardTakesKeys() const {
    const Game* scene = game();
    if (!scene) return false;
    for (const Node* child : scene->getChildren())
        if (dynamic_cast<const Modal*>(child)) return false;
    return true;
}

int BoardCursor::afterArrow(int cell, KeyCode code, int n) {
    const int row = cell / n, col = cell % n;
    switch (code) {
        case KeyCode::KEY_UP_ARROW:
            return row > 0 ? cell - n : cell;
        case KeyCode::KEY_DOWN_ARROW:
            return row < n - 1 ? cell + n : cell;
        case KeyCode::KEY_LEFT_ARROW:
            return col > 0 ? cell - 1 : cell;
        case KeyCode::KEY_RIGHT_ARROW:
            return col < n - 1 ? cell + 1 : cell;
        default:
            return cell;
    }
}

int BoardCursor::neighbour(int cell, KeyCode code, int n) {
    const int row = cell / n, col = cell % n;
    // Odd columns stand half a cell lower: their side neighbours are on the same row and the row below.
    const int sideUp = col % 2 == 1 ? row : row - 1;
    int toRow = row, toCol = col;
    switch (code) {
        case KeyCode::KEY_W:
            toRow = row - 1;
            break;
        case KeyCode::KEY_S:
            toRow = row + 1;
            break;
        case KeyCode::KEY_Q:
            toRow = sideUp, toCol = col - 1;
            break;
        case KeyCode::KEY_A:
            toRow = sideUp + 1, toCol = col - 1;
            break;
        case KeyCode::KEY_E:
            toRow = sideUp, toCol = col + 1;
            break;
        case KeyCode::KEY_D:
            toRow = sideUp + 1, toCol = col + 1;
            break;
        default:
            return -1;
    }
    if (toRow < 0 || toRow >= n || toCol < 0 || toCol >= n) return -1;
    return toRow * n + toCol;
}

KeyCode BoardCursor::directionOfAim(const Vec2& aim) {
    if (aim.x == 0 && aim.y == 0) return KeyCode::KEY_NONE;
    const float degrees = std::atan2(aim.y, aim.x) * 180.0f / float(M_PI);  // -180..180, 0 to the right
    if (degrees >= 60 && degrees < 120) return KeyCode::KEY_W;
    if (degrees >= 120) return KeyCode::KEY_Q;
    if (degrees >= 0 && degrees < 60) return KeyCode::KEY_E;
    if (degrees <= -60 && degrees > -120) return KeyCode::KEY_S;
    if (degrees <= -120) return KeyCode::KEY_A;
    return KeyCode::KEY_D;
}

bool BoardCursor::handlePadKey(KeyCode code) {
    Game* scene = game();
    const Node* overlays = Director::getInstance()->getOverlayNode();
    const bool hostOverlay = overlays && !overlays->getChildren().empty();
    if (!scene || !isRunning() || hostOverlay || !boardTakesKeys()) return false;
    auto* ring = dynamic_cast<FocusRing*>(scene->getChildByName("FocusRing"));
    if (code == KeyCode::KEY_PAGE_UP || code == KeyCode::KEY_PAGE_DOWN) {
        if (ring && ring->isActive()) ring->moveFocus(code == KeyCode::KEY_PAGE_DOWN ? 1 : -1);
        return ring != nullptr;
    }
    static const std::pair<KeyCode, KeyCode> arrows[] = {{KeyCode::KEY_PAD_UP, KeyCode::KEY_UP_ARROW},
                                                         {KeyCode::KEY_PAD_DOWN, KeyCode::KEY_DOWN_ARROW},
                                                         {KeyCode::KEY_PAD_LEFT, KeyCode::KEY_LEFT_ARROW},
                                                         {KeyCode::KEY_PAD_RIGHT, KeyCode::KEY_RIGHT_ARROW}};
    for (const auto& [pad, arrow] : arrows) {
        if (code != pad) continue;
        // Back on the board, A no longer taps the button the shoulders had reached.
        if (ring) ring->clearFocus();
        return handleKey(arrow);
    }
    return false;
}

bool BoardCursor::handleKey(KeyCode code) {
    Game* scene = game();
    const bool arrow = code == KeyCode::KEY_UP_ARROW || code == KeyCode::KEY_DOWN_ARROW ||
                       code == KeyCode::KEY_LEFT_ARROW || code == KeyCode::KEY_RIGHT_ARROW;
    const bool direction = code == KeyCode::KEY_W || code == KeyCode::KEY_S || code == KeyCode::KEY_Q ||
                           code == KeyCode::KEY_A || code == KeyCode::KEY_E || code == KeyCode::KEY_D;
    if (!scene || !boardTakesKeys() || (!arrow && !direction)) return false;
    shown_ = true;
    const int n = DataManager::getInstance()->getGrid();
    if (arrow) {
        cell_ = afterArrow(cell_, code, n);
        return true;
    }
    const int target = neighbour(cell_, code, n);
    if (target < 0) return true;
    // A card still bouncing back from a refused key stands on its cell again: the key's drag starts at the
    // cell and would miss a card half a cell away.
    if (auto* card = dynamic_cast<Card*>(scene->getChildByTag(cell_ + Game::CARD_TAG_OFFSET)))
        card->settleOnCell();
    dragWithKeyboard(scene->getCardPosition(cell_), scene->getCardPosition(target));
    return true;
}

void BoardCursor::followPress(const Vec2& location) {
    Game* scene = game();
    if (!scene) return;
    const int n = DataManager::getInstance()->getGrid();
    for (int cell = 0; cell < n * n; ++cell) {
        auto* card = dynamic_cast<Card*>(scene->getChildByTag(cell + Game::CARD_TAG_OFFSET));
        if (card && card->getBoundingBox().containsPoint(location)) {
            cell_ = cell;
            shown_ = true;
            return;
        }
    }
}

void BoardCursor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Game* scene = game();
    if (!shown_ || !scene || !boardTakesKeys()) return;
    // A pointy-topped hexagon around the card's face, which stands a little below the card's centre.
    const float scale = scene->getCardScale();
    const Vec2 centre = scene->getCardPosition(cell_) - Vec2(0, 0.06f * Game::getCardSize().height * scale);
    const float halfWidth = 0.5f * Game::getCardSize().width * scale + 4;
    const float halfHeight = 0.44f * Game::getCardSize().height * scale + 4;
    const float shoulder = halfHeight * 0.5f;
    const Vec2 corners[6] = {
        {centre.x, centre.y + halfHeight},           {centre.x + halfWidth, centre.y + shoulder},
        {centre.x + halfWidth, centre.y - shoulder}, {centre.x, centre.y - halfHeight},
        {centre.x - halfWidth, centre.y - shoulder}, {centre.x - halfWidth, centre.y + shoulder}};
    // Open at the top, where the card's value plate stands across the face: the value stays readable.
    for (int i = 1; i < 5; ++i)
        renderer.drawLine(corners[i], corners[i + 1], nodeToWorld, kCursorColor, kLineWidth);
}
