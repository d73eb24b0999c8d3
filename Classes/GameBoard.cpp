// The play scene's board and read-outs: card geometry, dealing and removing the board, score, moves,
// high score and rank, the unit pictures with their skill buttons, and the frame effects on the board.
#include <algorithm>
#include <cstdio>

#include "AudioManager.h"
#include "Card.h"
#include "Game.h"
#include "Lock.h"
#include "NativeCodeLauncher.h"
#include "TranslateManager.h"
#include "Unit.h"
#include "Utils.h"
#include "engine/Director.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Animation.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Menu.h"

using namespace tk;

namespace {

constexpr Color3B HIGH_SCORE_COLOR{50, 50, 50};
const char* const HIGH_SCORE_TITLE = "HIGH SCORE";

float visibleHeight() { return Director::getInstance()->getVisibleSize().height; }

}  // namespace

// The rank is requested first because its answer comes later: the call-back set in init() then
// runs showRank() again. The model must hold a board before deployBoard() reads it.
void Game::initBoard() {
    NativeCodeLauncher::receiveRank();
    DataManager::getInstance()->initBoard();
    deployBoard();
}

void Game::deployBoard() {
    // A game with no move made yet is dealt card by card; a board kept from an earlier session or
    // already in play is dealt without a delay between cards.
    dealBoard(DataManager::getInstance()->getMoveNum() == 0 ? DEAL_INTERVAL : 0.0f, nullptr);
}

// Works on a sorted copy of the model's board, which the actions below capture by value, so a
// change in the model during the deal does not alter which cards appear.
void Game::dealBoard(float interval, const std::function<void()>& dealt) {
    std::vector<CardStruct> board = DataManager::getInstance()->getBoard();
    std::sort(board.begin(), board.end(),
              [](const CardStruct& a, const CardStruct& b) { return a.gridNo < b.gridNo; });
    const float scale = getCardScale();
    dealtCount = 0;
    // With no cards there is nothing to wait for: the call-back runs at once and no lock is put
    // up.
    if (board.empty()) {
        if (dealt) dealt();
        return;
    }
    if (Lock* lock = Lock::create()) addChild(lock, TAG_LOCK, TAG_LOCK);
    // The same action is repeated for each card, so dealtCount, not the action, remembers which
    // card is next. The delay comes first: at 0.05 s, 16 cards take 0.8 s, the first one appearing
    // after 0.05 s.
    auto* dealOne = Sequence::create(DelayTime::create(interval),
                                     CallFunc::create([this, board, scale] { dealNextCard(board, scale); }));
    runAction(
        Sequence::create(Repeat::create(dealOne, unsigned(board.size())), CallFunc::create([this, dealt] {
                             // The lock goes before the call-back runs, so whatever the call-back
                             // starts finds the board already unlocked.
                             removeChildByTag(TAG_LOCK);
                             if (dealt) dealt();
                         })));
}

void Game::dealNextCard(const std::vector<CardStruct>& sortedBoard, float scale) {
    if (dealtCount >= int(sortedBoard.size())) return;
    const CardStruct& record = sortedBoard[size_t(dealtCount)];
    // Counted before the card is built, so a card that cannot be created is skipped and the next
    // call goes on with the following record.
    ++dealtCount;
    Card* card = Card::create(record.type, record.gridNo, getCardSize(), scale);
    if (!card) return;
    card->setScale(0.1f);
    // The card grows to the board's scale, not to 1, because getCardSize() is the unscaled size.
    card->runAction(ScaleTo::create(0.1f, scale));
    card->setPosition(getCardPosition(record.gridNo));
    // Cell 7 gets tag and z-order 12. removeBoard() finds the cards again by the same offset.
    addChild(card, record.gridNo + CARD_TAG_OFFSET, record.gridNo + CARD_TAG_OFFSET);
    card->showLabel();
}

void Game::removeBoard() {
    // The cells are counted from the model's current grid size, so the old board has to be removed
    // before a smaller size is set; cards beyond the new n * n would stay on the scene.
    const int n = DataManager::getInstance()->getGrid();
    for (int cell = 0; cell < n * n; ++cell) removeChildByTag(cell + CARD_TAG_OFFSET);
}

namespace {

// The band the board stands in: from the top rail under the read-outs (centre-relative, as the background's
// frame is) down to the unit pictures (which stand at a fixed height), with a gap above them.
constexpr float kBoardTopAboveCentre = 412;
// Measured from the bottom of the screen, unlike the top of the band, which is added to centre.y.
constexpr float kBoardBottom = 273;  // the unit pictures reach 265
constexpr float kCardWidth = 140, kCardHeight = 173, kColumnGap = 14, kRowGap = 4;

// The board's height for cards `h` tall: n rows, the odd columns half a card (and half a gap) lower.
float boardHeight(int n, float h) {
    // A single column has no lowered neighbour, so it needs no extra height.
    const float stagger = n > 1 ? 0.5f * h + 0.5f * kRowGap : 0;
    return float(n) * h + float(n - 1) * kRowGap + stagger;
}

}  // namespace

// As wide as the cell count allows, and no taller than the band between the rail and the unit pictures.
float Game::getCardScale() const {
    // At least 1, since the grid size is a divisor below.
    const int n = std::max(DataManager::getInstance()->getGrid(), 1);
    // The division is done in whole numbers, so the card width is cut to a full unit: for n = 4,
    // 506 / 4 gives 126, and 126 / 140 is a scale of 0.9.
    const float byWidth = float((562 - 14 * n) / n) / kCardWidth;
    const float band = centre.y + kBoardTopAboveCentre - kBoardBottom;
    // The height grows with the cards' height; the gaps between them stay.
    const float gaps = boardHeight(n, 0);
    // Only the cards scale, so the gaps are taken off both the band and the full-size board. For n
    // = 4 and centre.y = 568 the band is 707 and the gaps are 14: 693 / 778.5 is about 0.89, and
    // the height decides over the width's 0.9.
    const float byHeight = (band - gaps) / (boardHeight(n, kCardHeight) - gaps);
    return std::min(byWidth, byHeight);
}

// Columns side by side around the centre; the staggered board centred in its band.
Vec2 Game::getCardPosition(int cell) const {
    const int n = std::max(DataManager::getInstance()->getGrid(), 1);
    const float scale = getCardScale();
    const float w = kCardWidth * scale, h = kCardHeight * scale;
    // Cells run row by row from the top left: with n = 4, cell 6 is column 2 of row 1.
    const int half = n / 2, col = cell % n, row = cell / n;
    float x0 = centre.x - kColumnGap * float(half) - float(half) * w;
    // With an odd count the middle column stands on the centre. With an even count the centre
    // falls into a gap, so everything moves half a step right: for n = 4 the first column is 1.5
    // steps left of the centre.
    if (n % 2 == 0) x0 += 0.5f * w + 0.5f * kColumnGap;
    const float middle = 0.5f * (centre.y + kBoardTopAboveCentre + kBoardBottom);
    // The centre of the top row in the even columns. boardHeight() includes the stagger, so these
    // columns touch the top of the centred board and the odd ones its bottom.
    const float y0 = middle + 0.5f * boardHeight(n, h) - 0.5f * h;
    const float x = x0 + float(col) * (w + kColumnGap);
    float y = y0 - float(row) * (h + kRowGap);
    // Must equal the stagger in boardHeight(), or the board would no longer be centred in its
    // band.
    if (col % 2 == 1) y -= 0.5f * h + 0.5f * kRowGap;
    return {x, y};
}

// The callers use the result to tell a first call, which builds the label, from a later one, which
// only changes its text.
bool Game::updateReadout(int tag, const std::string& text) {
    auto* label = dynamic_cast<Label*>(getChildByTag(tag));
    if (label) label->setString(text);
    return label != nullptr;
}

void Game::addReadout(Label* label, const Vec2& anchor, const Vec2& position, int tag) {
    if (!label) return;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    addChild(label, tag, tag);
}

void Game::showScore() {
    const std::string text = Utils::formatNumber(DataManager::getInstance()->getScore());
    // The title's text does not change, so it is built only together with the number.
    if (!updateReadout(TAG_SCORE, text)) {
        TranslateManager* texts = TranslateManager::getInstance();
        const float top = visibleHeight();
        addReadout(texts->getLabel(text, 34), {0, 1}, {centre.x - 200, top}, TAG_SCORE);
        addReadout(texts->getTLabel("score", 18), {0, 1}, {centre.x - 280, top - 8}, TAG_SCORE_TITLE);
    }
    // The high score comes first because showRank() writes into the title label that
    // showHighScore() creates.
    if (DataManager::getInstance()->getTutorialEndFlg()) {
        showHighScore();
        showRank();
    }
}

void Game::showMoves() {
    const std::string text = std::to_string(DataManager::getInstance()->getMoveNum());
    if (updateReadout(TAG_MOVES, text)) return;
    TranslateManager* texts = TranslateManager::getInstance();
    const float top = visibleHeight();
    addReadout(texts->getLabel(text, 34), {0, 1}, {centre.x + 35, top}, TAG_MOVES);
    addReadout(texts->getTLabel("moves", 18), {0.5f, 1}, {centre.x - 10, top - 8}, TAG_MOVES_TITLE);
}

void Game::showHighScore() {
    const std::string text = Utils::formatNumber(DataManager::getInstance()->getHighScore());
    if (updateReadout(TAG_HIGH_SCORE, text)) return;
    if (Sprite* plate = Sprite::createWithSpriteFrameName("main_high_score_bg.png")) {
        plate->setPosition(centre.x - 207, centre.y + 445);  // where the background leaves room for it
        // The plate shares the title's z-order and is therefore added before it; its own tag keeps
        // it apart from the title when looked up.
        addChild(plate, TAG_HIGH_SCORE_TITLE, TAG_HIGH_SCORE_PLATE);
    }
    TranslateManager* texts = TranslateManager::getInstance();
    const float top = visibleHeight();
    addReadout(texts->getLabel(text, 18, HIGH_SCORE_COLOR), {0, 1}, {centre.x - 250, top - 67},
               TAG_HIGH_SCORE);
    addReadout(texts->getLabel(HIGH_SCORE_TITLE, 12, HIGH_SCORE_COLOR), {0, 1}, {centre.x - 250, top - 55},
               TAG_HIGH_SCORE_TITLE);
}

void Game::showRank() {
    if (!DataManager::getInstance()->getTutorialEndFlg()) return;
    const float top = visibleHeight();
    // Once the icon stands, later calls only renew the title.
    if (!getChildByTag(TAG_RANK_ICON)) {
        if (Sprite* icon = Sprite::createWithSpriteFrameName("header_icon_ranking.png")) {
            icon->setPosition(centre.x - 268, top - 70);
            addChild(icon, TAG_RANK_ICON, TAG_RANK_ICON);
        }
        // Fully transparent sprites that give the button its 100 x 30 area; each button state gets
        // a sprite of its own.
        auto blank = [] {
            Sprite* sprite = Sprite::create();
            sprite->setTextureRect(Rect(0, 0, 100, 30));
            sprite->setOpacity(0);
            return sprite;
        };
        auto* button = MenuItemSprite::create(blank(), blank(), [](Ref*) {
            AudioManager::getInstance()->playSE("se/click.mp3");
            // The score is posted before the leaderboard is opened.
            NativeCodeLauncher::postHighScore(DataManager::getInstance()->getLeaderboardHighScore());
            NativeCodeLauncher::openRanking();
        });
        button->setPosition(centre.x - 228, top - 70);
        addChild(Menu::create(button), TAG_RANK_BUTTON, TAG_RANK_BUTTON);
    }
    // Built from the plain title each time, so repeated calls do not pile up ranks. A rank of 0 or
    // below leaves the title without a number.
    std::string title = HIGH_SCORE_TITLE;
    const int rank = DataManager::getInstance()->getGameCenterRank();
    if (rank > 0) title += "(#" + Utils::formatNumberK(cpp_int(rank)) + ")";
    updateReadout(TAG_HIGH_SCORE_TITLE, title);
}

void Game::showChara() {
    // Until the tutorial has ended only the first slot is shown.
    const int slots = DataManager::getInstance()->getTutorialEndFlg() ? DataManager::SLOT_COUNT : 1;
    for (int slot = 0; slot < slots; ++slot) showUnitPicture(slot);
}

// Rebuilds the picture from the model on each call, so its level, image and skill button change
// only when this runs again.
void Game::showUnitPicture(int slot) {
    removeChildByTag(TAG_UNIT_PICTURE + slot);
    DataManager* data = DataManager::getInstance();
    const int unit = data->getUnitSlot(slot);
    char frame[40] = "customize_chara_no.png";
    // A negative unit is an empty slot: it keeps the placeholder frame and gets neither level nor
    // button. The buffer has room for two ten-digit numbers.
    if (unit >= 0)
        std::snprintf(frame, sizeof frame, "main_chara_%d_%d.png", unit, data->getUnitImageType(unit));
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);
    if (!picture) return;
    picture->setPosition(centre.x - 200 + 200.0f * float(slot), 165);
    // The z-order may be raised over a window, while the tag stays fixed so the next call can find
    // and remove the picture.
    addChild(picture, unitPictureZ(slot), TAG_UNIT_PICTURE + slot);
    if (unit < 0) return;
    Label* level = Unit::createLevelLabel(data->getUnitLv(unit));
    level->setPosition(41, 36);
    level->setName("lv");
    picture->addChild(level);
    if (data->getSkillGauge() >= SKILL_COST) addSkillButton(picture, slot);
}

void Game::addSkillButton(Node* picture, int slot) {
    Sprite* normal = Sprite::createWithSpriteFrameName("main_chara_skill.png");
    Sprite* pressed = Sprite::createWithSpriteFrameName("main_chara_skill.png");
    if (!normal || !pressed) return;
    // The button hangs on the picture that its call-back captures, so removing the picture takes
    // the button along.
    auto* button = MenuItemSprite::create(normal, pressed, [this, picture, slot](Ref*) {
        // Checked at the press, because a window may have opened since the button was built.
        if (!skillWindowMayOpen()) return;
        AudioManager::getInstance()->playSE("se/skill_unit.mp3");
        // Two quick pulses that end at scale 1; the skill window opens at once, without waiting
        // for them.
        picture->runAction(Sequence::create(ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.0f),
                                            ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.0f)));
        showSkillWindow(slot);
        if (!DataManager::getInstance()->getTutorialEndFlg()) removeChildByTag(TAG_TUTORIAL_HINT);
    });
    button->setAnchorPoint(Vec2(0.5f, 0));
    button->setPosition(picture->getContentSize().width * 0.5f, 0);
    picture->addChild(Menu::create(button));
}

void Game::playCardEffect(const std::string& prefix, int frames, float seconds, const Vec2& position,
                          float scale) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    std::vector<SpriteFrame*> sequence;
    for (int i = 0; i < frames; ++i) {
        // Fits a prefix of up to 40 characters with a two-digit frame number; a longer name would
        // be cut off and not match its frame.
        char name[48];
        std::snprintf(name, sizeof name, "%s_%02d.png", prefix.c_str(), i);
        sequence.push_back(cache.getSpriteFrameByName(name));
    }
    // Without frames, or when the first is missing, nothing is played. The empty test has to come
    // before front().
    Sprite* effect =
        sequence.empty() || !sequence.front() ? nullptr : Sprite::createWithSpriteFrame(sequence[0]);
    if (!effect) return;
    effect->setPosition(position);
    effect->setScale(scale);
    addChild(effect, TAG_BOARD_EFFECT, TAG_BOARD_EFFECT);
    // The time is spread evenly: 10 frames over 0.5 s show for 0.05 s each.
    Animation* animation = Animation::createWithSpriteFrames(sequence, seconds / float(frames));
    // Each effect removes itself rather than being removed by tag, so several can run at once
    // under the same tag.
    effect->runAction(
        Sequence::create(Animate::create(animation), DelayTime::create(0.01f), RemoveSelf::create()));
}
