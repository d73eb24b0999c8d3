// The turn on screen: the model plays it in one call, then a chain of keyed one-shot timers shows the rest
// (the cards behind the emptied cell slide up, the dealt card appears; save, judge the board), the idle
// hint, and the conversions of red cards used by skills and continues.

#include "Card.h"
#include "Game.h"
#include "GameEvents.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"

using namespace tk;

rules::TurnResult Game::playTurn(int from, int to) { return DataManager::getInstance()->playMove(from, to); }

void Game::showTurn(const rules::TurnResult& turn) {
    showSlides(std::make_shared<const rules::TurnResult>(turn), 0);
}

void Game::showSlides(std::shared_ptr<const rules::TurnResult> turn, std::size_t next) {
    if (next >= turn->slides.size()) {
        spawnGrid(turn->dealt.gridNo);
        return;
    }
    const rules::Slide slide = turn->slides[next];
    const std::string key =
        TimerKey::FILL_PREFIX + std::to_string(slide.from) + "_" + std::to_string(slide.to);
    scheduleOnce(
        [this, turn, next, slide](float) {
            slideCard(slide.from, slide.to);
            showSlides(turn, next + 1);
        },
        TURN_STEP, key);
}

void Game::slideCard(int from, int to) {
    auto* card = dynamic_cast<Card*>(getChildByTag(from + CARD_TAG_OFFSET));
    if (!card) return;
    card->runAction(
        Sequence::create(CallFunc::create([card] { card->setLocalZOrder(Z_MOVING_CARD); }),
                         MoveTo::create(TURN_STEP, getCardPosition(to)),
                         CallFunc::create([card, to] { card->setLocalZOrder(to + CARD_TAG_OFFSET); })));
    card->setTag(to + CARD_TAG_OFFSET);
    card->setLocalZOrder(to + CARD_TAG_OFFSET);
    card->setGridNo(to);
    card->showLabel();
}

void Game::spawnGrid(int cell) {
    scheduleOnce([this, cell](float) { dealSpawnedCard(cell); }, TURN_STEP, TimerKey::SPAWN_GRID);
}

void Game::dealSpawnedCard(int cell) {
    DataManager* data = DataManager::getInstance();
    const CardStruct record = data->getCardStruct(cell);  // dealt by the model with the move
    const float scale = getCardScale();
    if (Card* card = Card::create(record.type, cell, getCardSize(), scale)) {
        card->setPosition(getCardPosition(cell));
        card->setScale(0.1f);
        card->runAction(ScaleTo::create(TURN_STEP, scale));
        addChild(card, cell + CARD_TAG_OFFSET, cell + CARD_TAG_OFFSET);
        card->showLabel();
    }
    // The board is at rest: saved now, a crash or kill loses at most the turn in flight.
    data->save();
    checkMove();
    showScore();
    showSkillProgress();
    showMoves();
    showMissionProgress();
    if (data->isCurrentMissionComplete()) showMissionWindow();
    removeChildByTag(TAG_LOCK);
}

void Game::checkMove() {
    getEventDispatcher()->dispatchCustomEvent(GameEvent::CARD_UNBLINK);
    if (DataManager::getInstance()->getBlinkCardGrids().empty()) {
        showContinue();
        return;
    }
    closeContinueWindow();  // a skill used over it left a move
    scheduleWait([this](float) { showIdleHint(); }, IDLE_HINT_DELAY, TimerKey::CHECK_MOVE);
}

void Game::showIdleHint() {
    std::vector<int> movable = DataManager::getInstance()->getBlinkCardGrids();
    if (movable.empty()) {
        showContinue();
        return;
    }
    getEventDispatcher()->dispatchCustomEvent(GameEvent::CARD_BLINK, &movable);
}

void Game::showConverted(const std::vector<int>& cells, CardType type) {
    const float scale = getCardScale();
    for (int cell : cells) {
        removeChildByTag(cell + CARD_TAG_OFFSET);
        if (Card* card = Card::create(type, cell, getCardSize(), scale)) {
            card->setPosition(getCardPosition(cell));
            addChild(card, cell + CARD_TAG_OFFSET, cell + CARD_TAG_OFFSET);
        }
        playCardEffect("panel_effect_s", 9, 9.0f / 18.0f, getCardPosition(cell), scale);
    }
    // The model is converted as a whole, so one judgement sees what a judgement per card would; judged
    // once, a board still without moves opens one continue window, and a conversion that found no red
    // card still ends in a judgement.
    checkMove();
}
