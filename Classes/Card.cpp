// The card node: its look for its kind and level, the recognition of a drag onto a neighbour, the refusal
// bounce, the legal move (played by the model in one call, then shown), and the hint blinking.
#include "Card.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "AudioManager.h"
#include "Game.h"
#include "GameEvents.h"
#include "Lock.h"
#include "PadButtons.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/Label.h"

using namespace tk;

namespace {

constexpr std::array<Color3B, 20> LEVEL_COLORS{{
    {155, 157, 224}, {184, 205, 233}, {184, 226, 233}, {183, 236, 232}, {163, 231, 222},
    {187, 238, 208}, {177, 235, 172}, {201, 239, 179}, {217, 238, 172}, {232, 236, 168},
    {231, 231, 147}, {237, 220, 169}, {237, 203, 169}, {237, 191, 169}, {230, 157, 135},
    {237, 184, 195}, {237, 184, 232}, {230, 155, 224}, {217, 184, 233}, {186, 184, 233},
}};

Color3B hexagonTint(CardType type) {
    switch (type) {
        case CardType::Blue:
            return {231, 96, 78};
        case CardType::Yellow:
            return {77, 152, 154};
        case CardType::Red:
            return {255, 206, 98};
    }
    return Color3B::WHITE;
}

// The cells the tutorial lets the player drag from and onto at a tutorial state.
struct TutorialMove {
    int state;
    int from;
    int to;
};
// Each row is state, source cell, target cell: at state 5 only the card on cell 4 can be dragged,
// and only onto cell 1. A state without a row allows no drag at all.
constexpr std::array<TutorialMove, 8> TUTORIAL_MOVES{{
    {5, 4, 1},
    {7, 1, 0},
    {9, 2, 1},
    {10, 1, 0},
    {13, 0, 1},
    {15, 1, 2},
    {17, 5, 4},
    {18, 1, 4},
}};

const TutorialMove* tutorialMove() {
    const int state = DataManager::getInstance()->getTutorialState();
    for (const TutorialMove& step : TUTORIAL_MOVES)
        if (step.state == state) return &step;
    // Null makes both onTouchBegan and onTouchMove ignore the touch while the tutorial runs.
    return nullptr;
}

// Refused tutorial moves that still advance the tutorial (the step shows why the move is refused).
bool advancesTutorialWhenRefused(int state, int target) {
    // The targets repeat the target cells of the same states in TUTORIAL_MOVES, so a change to one
    // table must be carried into the other.
    return (state == 7 && target == 0) || (state == 9 && target == 1) || (state == 15 && target == 2);
}

struct MoveEffect {
    const char* sound;
    const char* prefix;
    int frames;
    float seconds;
};

}  // namespace

Card* Card::create(CardType type, int gridNo, const Size& size, float scale) {
    auto* card = new Card();
    return autoreleaseIfInitialised(card, card->initCard(type, gridNo, size, scale));
}

// The listeners capture this card, so they must not outlive it. onExit does not run for a card
// that never entered a scene, and removeTouchEvents empties its list, so calling it again does no
// harm.
Card::~Card() { removeTouchEvents(); }

bool Card::initCard(CardType type, int cell, const Size& size, float scale) {
    if (!Sprite::init()) return false;
    // Gives the card its size first: addPart and showLabel place the children by the content size,
    // and containsTouch tests the box that follows from it.
    setTextureRect(Rect(0, 0, size.width, size.height));
    const Color3B tint = hexagonTint(type);
    addPart("hexagon.png", TAG_HEXAGON, &tint);
    // addPart stands a part on the bottom edge; the hexagon is re-anchored to sit in the middle
    // instead.
    if (Node* hexagon = getChildByTag(TAG_HEXAGON)) {
        hexagon->setAnchorPoint(Vec2(0.5f, 0.5f));
        hexagon->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
    setScale(scale);
    // The resting scale, kept apart from the current one, which changes while the card blinks or
    // merges; onUnBlink and move return to it.
    baseScale = scale;
    setGridNo(cell);
    setOpacity(0);  // the rectangle stays invisible; the children draw
    cardType = type;
    // Type and level have to be set before showLabel below, which picks the value, colour and
    // picture from them.
    level = DataManager::getInstance()->getCardStruct(cell).lv;
    addTouchEvents();
    showLabel();
    addPart("panel_shadow.png", TAG_SHADOW, nullptr);
    const Color3B shadowTint{26, 26, 26};
    addPart("panel_shadow_1.png", TAG_SHADOW_TOP, &shadowTint);
    // Drawn from one image of its parts while it pulses or is dragged.
    setComposed(true);
    return true;
}

// Adds an atlas frame standing on the card's bottom edge; a missing frame leaves the part out.
void Card::addPart(const std::string& frame, int tag, const Color3B* tint) {
    Sprite* part = Sprite::createWithSpriteFrameName(frame);
    if (!part) return;
    part->setAnchorPoint(Vec2(0.5f, 0));
    part->setPosition(getContentSize().width * 0.5f, 0);
    if (tint) part->setColor(*tint);
    // The tag is also the z-order, so parts stack by tag whatever order they are added in; the
    // picture, for instance, is first added inside showLabel.
    addChild(part, tag, tag);
}

Color3B Card::levelColor(int lv) {
    // Levels start at 1 and the colours repeat after 20: level 1 gives index 0, level 20 gives 19,
    // level 21 gives 0 again. The max keeps a level of 0 or less from producing a negative index.
    const int index = ((std::max(lv, 1) - 1) % int(LEVEL_COLORS.size()));
    return LEVEL_COLORS[size_t(index)];
}

std::string Card::pictureFrameName(CardType type, int lv) {
    const char* family = "panel_weapon";
    int cap = 17;
    if (type == CardType::Yellow) {
        family = "panel_skill";
        cap = 5;
    } else if (type == CardType::Red) {
        family = "panel_enemy";
        cap = 28;
    }
    char name[40];
    // The frame number is the level less one, held at the family's last picture: weapon level 1
    // gives panel_weapon_00.png, and level 18 and every higher one give panel_weapon_17.png.
    // Skills stop at 05 and enemies at 28.
    std::snprintf(name, sizeof name, "%s_%02d.png", family, std::clamp(lv - 1, 0, cap));
    return name;
}

void Card::showCharactor() {
    const std::string frame = pictureFrameName(cardType, level);
    if (auto* picture = static_cast<Sprite*>(getChildByTag(TAG_PICTURE))) {
        picture->setSpriteFrame(frame);
        return;
    }
    addPart(frame, TAG_PICTURE, nullptr);
}

// Brings number, colour and picture in line with the card's type and level and the boosts in
// force. It can be called repeatedly: the label and picture are created once and then updated.
void Card::showLabel() {
    DataManager* data = DataManager::getInstance();
    const int lv = std::max(level, 1);
    // Only a weapon's attack is asked for: asking records it as the highest attack.
    int value = cardType == CardType::Red      ? data->getHp(lv)
                : cardType == CardType::Yellow ? data->getSp(lv)
                                               : data->getAttack(lv);

    auto* label = static_cast<Label*>(getChildByTag(TAG_VALUE));
    if (label) {
        // An earlier call may have left the label at 1.5 for a boost that has since run out.
        label->setScale(1.0f);
    } else {
        label = Label::createWithBMFont(VALUE_FONT, "");
        label->setAnchorPoint(Vec2(1, 1));
        label->setPosition(getContentSize().width * 0.5f + 45, getContentSize().height * 0.5f + 85);
        label->setAdditionalKerning(-6);
        addChild(label, TAG_VALUE, TAG_VALUE);
        static const char* const ICONS[] = {"panel_weapon_atk.png", "panel_skill_sp.png",
                                            "panel_enemy_hp.png"};
        // The icon is looked up by the numeric value of the type, so the order of ICONS must
        // follow the values of CardType.
        const int kind = static_cast<int>(cardType);
        if (kind >= 0 && kind <= 2) addPart(ICONS[kind], TAG_VALUE_ICON, nullptr);
    }
    label->setColor(levelColor(lv));
    // Skill 5 changes only weapon cards and skill 6 only enemy cards; either replaces the plain
    // value chosen above and enlarges the number. Skill cards keep their plain value.
    if (data->getSkill5Num() > 0 && cardType == CardType::Blue) {
        value = rules::boostedAttack(data->getAttack(lv));
        label->setScale(1.5f);
    }
    if (data->getSkill6Num() > 0 && cardType == CardType::Red) {
        value = rules::weakenedHp(data->getHp(lv));
        label->setScale(1.5f);
    }
    label->setString(std::to_string(value));
    showCharactor();
}

// Each card listens for itself and decides whether an event concerns it. The listeners are kept in
// a list so that removeTouchEvents can unregister them. The touch events must carry a Vec2 as
// their user data, and CARD_BLINK a vector of cells.
void Card::addTouchEvents() {
    EventDispatcher* dispatcher = getEventDispatcher();
    auto location = [](EventCustom* event) { return *static_cast<const Vec2*>(event->getUserData()); };
    listeners.push_back(dispatcher->addCustomEventListener(
        GameEvent::TOUCH_BEGAN, [this, location](EventCustom* event) { onTouchBegan(location(event)); }));
    listeners.push_back(dispatcher->addCustomEventListener(
        GameEvent::TOUCH_MOVE, [this, location](EventCustom* event) { onTouchMove(location(event)); }));
    listeners.push_back(dispatcher->addCustomEventListener(GameEvent::CARD_BLINK, [this](EventCustom* event) {
        if (event->getUserData()) onBlink(*static_cast<const std::vector<int>*>(event->getUserData()));
    }));
    listeners.push_back(
        dispatcher->addCustomEventListener(GameEvent::CARD_UNBLINK, [this](EventCustom*) { onUnBlink(); }));
    listeners.push_back(
        dispatcher->addCustomEventListener(GameEvent::SHOW_LABEL, [this](EventCustom*) { showLabel(); }));
}

void Card::removeTouchEvents() {
    if (EventDispatcher* dispatcher = getEventDispatcher())
        for (EventListenerCustom* listener : listeners) dispatcher->removeEventListener(listener);
    listeners.clear();
}

void Card::onExit() {
    removeTouchEvents();
    Sprite::onExit();
}

Game* Card::game() const { return dynamic_cast<Game*>(getParent()); }

// Cards are found by tag, not by position, so a card in mid-flight is still found under its cell,
// and move must keep the tags in step with the model.
Card* Card::cardAt(int cell) const {
    Node* parent = getParent();
    return parent ? dynamic_cast<Card*>(parent->getChildByTag(cell + Game::CARD_TAG_OFFSET)) : nullptr;
}

bool Card::containsTouch(const Vec2& worldPoint) const {
    Node* parent = getParent();
    if (!parent) return false;
    // The bounding box is in the parent's coordinates, so the point is converted into that space
    // first.
    return getBoundingBox().containsPoint(parent->convertToNodeSpace(worldPoint));
}

void Card::onTouchBegan(const Vec2& location) {
    // An enemy card cannot start a drag, but it can still be the target of one.
    if (!containsTouch(location) || cardType == CardType::Red) return;
    DataManager* data = DataManager::getInstance();
    if (!data->getTutorialEndFlg()) {
        const TutorialMove* step = tutorialMove();
        if (!step || step->from != gridNo) return;
    }
    // A drag is shared between two cards through the model: the pressed card records its cell
    // here, and the card the finger then reaches reads it in onTouchMove.
    data->setBeganGrid(gridNo);
}

// Runs on the card under the moving finger, which is the target; the source is known only by its
// cell number. Both move and doNotMove are therefore called on the target and take the source
// cell.
void Card::onTouchMove(const Vec2& location) {
    DataManager* data = DataManager::getInstance();
    const int began = data->getBeganGrid();
    // A began cell of -1 means no drag is under way. The move-grid test stops a finger resting on
    // the same target from repeating an attempt that was just made.
    if (!containsTouch(location) || data->getLockGrid() || began == -1 || began == gridNo ||
        data->getMoveGrid() == gridNo || data->inValidGrid(began, gridNo))
        return;
    const bool tutorial = !data->getTutorialEndFlg();
    if (tutorial) {
        const TutorialMove* step = tutorialMove();
        if (!step || step->to != gridNo) return;
    }
    // Taken before the outcome is known, so while it is held any other card the finger slides
    // across returns at the lock test above.
    data->setLockGrid(true);
    data->setMoveGrid(gridNo);
    if (data->isMovingGrid(began, gridNo)) {
        move(began);
        return;
    }
    if (tutorial && advancesTutorialWhenRefused(data->getTutorialState(), gridNo)) {
        // For example, at state 9 the refused drag from cell 2 onto cell 1 moves on to state 10,
        // whose allowed drag is from cell 1 onto cell 0.
        data->setTutorialState(data->getTutorialState() + 1);
        if (Game* scene = game()) scene->showContents();
    }
    doNotMove(began);
}

// A target may still be sliding in or bouncing back: its place is its cell, not where it stands now.
void Card::settleOnCell() {
    // Does nothing unless a refusal bounce is running. Stopping the bounce also skips its closing
    // callback, so the z-order is restored here by hand.
    if (!getActionByTag(ACTION_REFUSAL)) return;
    stopActionByTag(ACTION_REFUSAL);
    if (Game* scene = game()) setPosition(scene->getCardPosition(gridNo));
    setLocalZOrder(gridNo + Game::CARD_TAG_OFFSET);
}

void Card::doNotMove(int sourceGrid) {
    settleOnCell();
    Card* source = cardAt(sourceGrid);
    Game* scene = game();
    if (!source || !scene) return;
    // A bounce still running from an earlier refusal would pull the card to other positions at the
    // same time as the new one.
    source->stopActionByTag(ACTION_REFUSAL);
    // The source is raised above the other cards, goes to this cell in 0.1 s and back in 0.1 s.
    // The refusal sound, the normal z-order and a fresh label come only once it is home.
    auto* bounce =
        Sequence::create(CallFunc::create([source] { source->setLocalZOrder(Game::Z_MOVING_CARD); }),
                         MoveTo::create(0.1f, scene->getCardPosition(gridNo)),
                         MoveTo::create(0.1f, scene->getCardPosition(sourceGrid)), CallFunc::create([source] {
                             AudioManager::getInstance()->playSE("se/panel_no.mp3");
                             source->setLocalZOrder(source->getGridNo() + Game::CARD_TAG_OFFSET);
                             source->showLabel();
                         }));
    bounce->setTag(ACTION_REFUSAL);
    bounce->setKeepsItsTime(true);  // seen at every animation speed
    source->runAction(bounce);
}

// The model plays the whole turn first and the animation then shows its result, so the board's
// state never waits for an action to finish.
void Card::move(int sourceGrid) {
    Game* scene = game();
    Card* source = cardAt(sourceGrid);
    if (!scene || !source) return;
    DataManager* data = DataManager::getInstance();
    EventDispatcher* dispatcher = getEventDispatcher();
    // Read before playTurn, which may use up the last boosted turn; afterwards the counts could be
    // zero and the enlarged labels would not be refreshed.
    const bool boosted = data->getSkill5Num() > 0 || data->getSkill6Num() > 0;
    const rules::TurnResult turn = scene->playTurn(sourceGrid, gridNo);
    // Nothing on screen has been touched yet, so a turn the model turns down leaves both cards as
    // they were.
    if (!turn.played) return;

    // A blinking card runs an endless scale action, which would fight the scaling of the merge
    // below.
    dispatcher->dispatchCustomEvent(GameEvent::CARD_UNBLINK);
    scene->unschedule(TimerKey::CHECK_MOVE);
    if (Lock* lock = Lock::create()) scene->addChild(lock, Game::TAG_LOCK, Game::TAG_LOCK);

    settleOnCell();
    // Copied, like targetScale, so that the source's actions do not need this card, which is about
    // to be removed.
    const int targetZ = gridNo + Game::CARD_TAG_OFFSET;
    setLocalZOrder(Game::Z_MERGE_TARGET);
    const float targetScale = baseScale;
    source->stopActionByTag(ACTION_REFUSAL);
    // The flight takes 0.2 s, during which the source shrinks to half its size and grows back:
    // with a base scale of 0.8 it goes to 0.4 and returns to 0.8.
    source->runAction(Sequence::create(
        CallFunc::create([source] { source->setLocalZOrder(Game::Z_MOVING_CARD); }),
        Spawn::create(
            MoveTo::create(0.2f, scene->getCardPosition(gridNo)),
            Sequence::create(ScaleTo::create(0.1f, targetScale * 0.5f), ScaleTo::create(0.1f, targetScale))),
        CallFunc::create([source, targetZ] {
            source->setLocalZOrder(targetZ);
            source->showLabel();
        })));
    // The boosts counted down with the move: every card shows its plain value again when one ran out.
    if (boosted) dispatcher->dispatchCustomEvent(GameEvent::SHOW_LABEL);

    // The target is on its way out: it hands its cell to the source and no longer answers touches, so
    // a touch in the 0.11 s before it is gone cannot start a move on a card that is leaving.
    removeTouchEvents();
    // The source must copy the tag before this card gives it up. From then on cardAt finds the
    // source on this cell, and no longer on the one it left.
    source->setTag(getTag());
    setTag(INVALID_TAG);
    source->setGridNo(gridNo);
    source->level = turn.merged.lv;
    source->showLabel();

    scene->showTurn(turn);
    // Uses the two cards as recorded in the turn, since the source's own level already holds the
    // merged one.
    playMoveEffect(turn.source, turn.target);
    // The steps add up to 0.21 s, just longer than the source's 0.2 s flight, so this card goes
    // away only after the source has arrived.
    runAction(Sequence::create(DelayTime::create(0.1f), ScaleTo::create(0.1f, 0.1f), DelayTime::create(0.01f),
                               RemoveSelf::create()));
}

void Card::playMoveEffect(const CardStruct& source, const CardStruct& target) {
    // The preset values serve the remaining case, an enemy target. Otherwise the target's type
    // decides first, and the source's type matters only when the target is a skill card.
    MoveEffect effect{"se/panel_dmg.mp3", "panel_effect_a", 8, 0.2f};
    if (target.type == CardType::Blue) {
        effect = {"se/panel_up.mp3", "panel_effect_u", 10, 0.5f};
        PadButtons::rumbleForMerge();
    } else if (target.type == CardType::Yellow && source.type == CardType::Yellow) {
        // Two skill cards at level 4 still play the ordinary sound; from a target level of 5 the
        // special one is used.
        effect = {target.lv > 4 ? "se/panel_skill_max.mp3" : "se/panel_up.mp3", "panel_effect_u", 10, 0.5f};
        PadButtons::rumbleForMerge();
    } else if (target.type == CardType::Yellow) {
        effect = {"se/panel_skill.mp3", "panel_effect_s", 9, 0.5f};
    }
    AudioManager::getInstance()->playSE(effect.sound);
    Game* scene = game();
    if (!scene) return;
    if (target.type == CardType::Yellow && source.type == CardType::Blue) scene->showBlinkSkillStar();
    scene->playCardEffect(effect.prefix, effect.frames, effect.seconds, scene->getCardPosition(gridNo),
                          baseScale);
}

void Card::onBlink(const std::vector<int>& cells) {
    if (std::find(cells.begin(), cells.end(), gridNo) == cells.end()) return;
    // A second CARD_BLINK restarts the pulse instead of adding another on top of it.
    stopActionByTag(ACTION_BLINK);
    const float scale = baseScale;
    auto snapBack = [this, scale] { setScale(scale); };
    // One round lasts 1.4 s: a pause of 1 s, then two swellings to 105 percent of 0.2 s each, both
    // ending in a jump back to the resting scale.
    auto* blink = RepeatForever::create(Sequence::create(
        DelayTime::create(1.0f), ScaleTo::create(0.2f, scale * 1.05f), CallFunc::create(snapBack),
        ScaleTo::create(0.2f, scale * 1.05f), CallFunc::create(snapBack)));
    blink->setTag(ACTION_BLINK);
    runAction(blink);
}

void Card::onUnBlink() {
    stopActionByTag(ACTION_BLINK);
    // The action may have been stopped halfway through a swelling, so the resting scale is put
    // back explicitly.
    setScale(baseScale);
}
