// Skills on the play scene: the gauge bar, the skill window and cut-in driven by injected touches, every
// unit's skill on a prepared board, and the guards that keep a skill from being applied or charged twice.
#include <algorithm>
#include <map>

#include "Header.h"
#include "Lock.h"
#include "Modal.h"
#include "TranslateManager.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressBar.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/Button.h"
#include "play/PlayFixture.h"

namespace {

constexpr int kStrongEnemyLv = 10;
// The arguments run cell first, while the struct holds the level before the cell. Leaving the
// level out gives 10, above the strongest level of 9 that the conversion cases set.
constexpr CardStruct red(int cell, int lv = kStrongEnemyLv) { return {CardType::Red, lv, cell}; }

class SkillTest : public PlayFixture {
  protected:
    // Yellow level-1 cards everywhere (so moves are left) but for the red cards given.
    void setBoardWithReds(const std::vector<CardStruct>& reds) {
        std::vector<CardStruct> cards;
        for (int cell = 0; cell < 25; ++cell) cards.push_back({CardType::Yellow, 1, cell});
        // Each red replaces the yellow card at its own index, so the board keeps 25 cards and the
        // last of two reds on one cell wins. Cells must lie in 0 to 24, as the index is not
        // checked.
        for (const CardStruct& card : reds) cards[size_t(card.gridNo)] = card;
        setBoard(cards);
    }
    void setGauge(int points) {
        // The gauge is changed by adding and subtracting, so the present points are taken off
        // first. Without this a second call in one test would add to what was left.
        data->subSkillGauge(data->getSkillGauge());
        data->addSkillGauge(points);
    }
    // Cells come out in ascending order, so the lists they are compared with must be written
    // ascending too.
    std::vector<int> redCells() const {
        std::vector<int> cells;
        for (int cell = 0; cell < 25; ++cell)
            if (data->getCardStruct(cell).type == CardType::Red) cells.push_back(cell);
        return cells;
    }
    std::string gaugeText() const {
        auto* label = dynamic_cast<tk::Label*>(game->getChildByTag(Game::TAG_GAUGE_TEXT));
        return label ? label->getString() : "";
    }
    float gaugeFill() const {
        auto* fill = dynamic_cast<tk::ProgressBar*>(game->getChildByTag(Game::TAG_GAUGE_FILL));
        // A missing bar reads -1, which no expected fill equals, so it cannot pass for an empty
        // gauge of 0.
        return fill ? fill->getPercentage() : -1;
    }
    // The skill button over the unit picture of a slot, or null when the picture offers none.
    tk::MenuItem* skillButton(int slot) const {
        tk::Node* picture = game->getChildByTag(Game::TAG_UNIT_PICTURE + slot);
        if (!picture) return nullptr;
        // A menu without items is skipped, so null covers both a picture with no menu and one
        // whose menu is empty. Tests use that null to tell that no skill is on offer.
        for (tk::Node* child : picture->getChildren())
            if (dynamic_cast<tk::Menu*>(child) && !child->getChildren().empty())
                return dynamic_cast<tk::MenuItem*>(child->getChildren().front());
        return nullptr;
    }
    static tk::Vec2 centreOf(const tk::Node* node) {
        const tk::Size& size = node->getContentSize();
        // The middle is taken in the node's own space and then converted, so the tap lands right
        // however the node is nested or placed in its parents.
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    tk::ui::Button* useButton() const {
        auto* window = dynamic_cast<Modal*>(game->getChildByTag(Game::TAG_WINDOW));
        if (!window) return nullptr;
        for (tk::Node* child : window->getChildLayer()->getChildren())
            if (auto* button = dynamic_cast<tk::ui::Button*>(child)) return button;
        return nullptr;
    }
    bool windowOpen() const { return game->getChildByTag(Game::TAG_WINDOW) != nullptr; }
    int cutInPictures() const {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise, so this counts the pictures still
        // attached to the game.
        for (tk::Node* child : game->getChildren()) count += child->getTag() == Game::TAG_SKILL_CUT_IN;
        return count;
    }
};

// Follows one skill from tap to cleanup on a single running clock. The steps after the use button
// add up to 0.5, 1.4, 1.7 and 2.0 seconds, and each group of checks belongs to its moment, so
// changing one step shifts those after it.
TEST_F(SkillTest, AGaugeOf399PaysForOneSkillThroughWindowAndCutInThenTheButtonsGo) {
    setBoardWithReds({red(12)});
    setGauge(399);
    start();
    EXPECT_EQ(gaugeText(), "SP 399");
    // 399 points are a tenth of that in whole percents: 39, not 39.9.
    EXPECT_FLOAT_EQ(gaugeFill(), 39);
    tk::MenuItem* button = skillButton(0);
    ASSERT_NE(button, nullptr);

    tap(centreOf(button));
    ASSERT_TRUE(windowOpen());
    // An open skill window lifts the unit's picture to its raised order. The same picture is
    // checked again after the cut-in, when it must be back at its resting order, which equals its
    // tag.
    EXPECT_EQ(game->getChildByTag(Game::TAG_UNIT_PICTURE)->getLocalZOrder(), Game::Z_UNIT_PICTURE_RAISED);
    stepFor(0.5f);  // the window has popped in
    ASSERT_NE(useButton(), nullptr);
    tap(centreOf(useButton()));
    EXPECT_TRUE(locked());
    EXPECT_EQ(cutInPictures(), 2);
    EXPECT_TRUE(played("se/unit_cutin.mp3"));

    stepFor(0.5f);
    savePng("skill_cut_in");
    EXPECT_TRUE(played("voice/0.mp3"));
    // The same drag is made again at the end of the test, where it does count as a move. That
    // shows the lock refuses it here, not the two cards.
    dragCell(0, 1);
    EXPECT_EQ(data->getMoveNum(), 10) << "no card moves during the cut-in";
    // The gauge is charged only when the skill takes effect, so the button is still there to tap
    // during the cut-in. The tap must not open a second window.
    tap(centreOf(skillButton(0)));
    EXPECT_FALSE(windowOpen()) << "no window opens during the cut-in";

    stepFor(0.9f);  // 1.4 s after the button: the skill has not taken effect yet
    EXPECT_EQ(data->getCardStruct(12).type, CardType::Red);
    EXPECT_EQ(data->getSkillGauge(), 399);
    // This brings the clock to 1.7 seconds, so the effect has to fall between 1.4 and 1.7. The
    // card, the gauge, the text and the lock are all expected to have changed by then.
    stepFor(0.3f);
    EXPECT_EQ(data->getCardStruct(12).type, CardType::Yellow);
    EXPECT_EQ(data->getSkillGauge(), 199);
    EXPECT_EQ(gaugeText(), "SP 199");
    EXPECT_FLOAT_EQ(gaugeFill(), 19);
    // 399 less the price of 200 leaves 199, one point short of another skill, so the picture
    // offers no button.
    EXPECT_EQ(skillButton(0), nullptr);
    EXPECT_FALSE(locked());
    EXPECT_NE(game->getChildByTag(Game::TAG_SKILL_STAR), nullptr);
    EXPECT_TRUE(played("se/skill_go.mp3"));
    EXPECT_EQ(game->getChildByTag(Game::TAG_UNIT_PICTURE)->getLocalZOrder(), Game::TAG_UNIT_PICTURE);
    EXPECT_EQ(data->getUseSkillNum(), 1);
    EXPECT_EQ(data->getTotalUseSkillNum(), 1);
    stepFor(0.3f);
    EXPECT_EQ(cutInPictures(), 0);
    EXPECT_EQ(game->getChildByTag(Game::TAG_SKILL_STAR), nullptr) << "the star has faded out";

    dragCell(0, 1);
    EXPECT_EQ(data->getMoveNum(), 11) << "the board takes touches again";
}

TEST_F(SkillTest, TheGaugeReadsItsPointsAndFillsATenthOfThemInWholePercents) {
    // The points are divided by ten and the rest dropped: 9 gives 0, 199 gives 19 and 1000 gives
    // 100.
    const std::map<int, float> fills = {{0, 0}, {9, 0}, {199, 19}, {290, 29}, {999, 99}, {1000, 100}};
    setBoardWithReds({});
    start();
    for (const auto& [points, fill] : fills) {
        setGauge(points);
        // Changing the gauge through the data does not go through the game here, so the bar is
        // told to refresh before it is read.
        game->showSkillProgress();
        EXPECT_EQ(gaugeText(), "SP " + std::to_string(points));
        EXPECT_FLOAT_EQ(gaugeFill(), fill) << points;
        // Checked in both directions: the button has to appear once the points reach the price and
        // to be gone below it, as the 199 and 290 entries show.
        EXPECT_EQ(skillButton(0) != nullptr, points >= Game::SKILL_COST) << points;
    }
    for (int tag : {Game::TAG_GAUGE_FRAME, Game::TAG_GAUGE_ICON, Game::TAG_GAUGE_OVERLAY}) {
        int count = 0;
        for (tk::Node* child : game->getChildren()) count += child->getTag() == tag;
        EXPECT_EQ(count, 1) << "refreshing does not build the bar again: tag " << tag;
    }
}

TEST_F(SkillTest, EachConvertingSkillTurnsTheRightRedCards) {
    struct Case {
        const char* what;
        int unit;
        std::vector<CardStruct> reds;
        std::vector<int> redAfter;
        CardType into;
    };
    // Cells number the 5 by 5 board row by row, so the left column is 0, 5, 10, 15, 20 and the
    // right one 4, 9, 14, 19, 24. For unit 3, reds on 0, 4, 9 and 24 make one against three: the
    // right column turns and 0 stays. For unit 0, the three reds of level 9 go and those of levels
    // 2 and 4 stay.
    const Case cases[] = {
        {"0: a single enemy", 0, {red(7)}, {}, CardType::Yellow},
        {"0: no enemy at all", 0, {}, {}, CardType::Yellow},
        {"0: the strongest first, three at most",
         0,
         {red(1, 2), red(3, 9), red(7, 9), red(20, 9), red(24, 4)},
         {1, 24},
         CardType::Yellow},
        {"1: three into weapons", 1, {red(1), red(2), red(3), red(4)}, {4}, CardType::Blue},
        {"2: the middle row", 2, {red(3), red(10), red(12), red(14), red(15)}, {3, 15}, CardType::Yellow},
        {"3: a tie goes to the left column", 3, {red(0), red(5), red(4), red(9)}, {4, 9}, CardType::Yellow},
        {"3: the right column with more", 3, {red(0), red(4), red(9), red(24)}, {0}, CardType::Yellow},
        {"4: a tie goes to the top row", 4, {red(1), red(21)}, {21}, CardType::Yellow},
        {"4: the bottom row with more", 4, {red(1), red(20), red(22)}, {1}, CardType::Yellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh game, as the cards, the gauge and the strongest level would
        // otherwise carry over from the one before.
        resetGame();
        setBoardWithReds(c.reds);
        data->setCurrentMaxRedLv(9);  // the game's strongest enemy so far
        setGauge(200);
        start();
        // Calling the skill directly skips the window and the cut-in, so its result is checked at
        // once without stepping time.
        game->execSkill(c.unit);

        EXPECT_EQ(redCells(), c.redAfter);
        EXPECT_EQ(data->getSkillGauge(), 0) << "the skill costs 200 even when it finds nothing";
        for (const CardStruct& before : c.reds) {
            const int cell = before.gridNo;
            // Reds that were meant to stay are covered by the list above. The others must have
            // become level 1 cards of the new type, both in the data and in the card shown on that
            // cell.
            if (std::count(c.redAfter.begin(), c.redAfter.end(), cell)) continue;
            EXPECT_EQ(data->getCardStruct(cell).type, c.into) << cell;
            EXPECT_EQ(data->getCardStruct(cell).lv, 1) << cell;
            ASSERT_NE(cardAt(cell), nullptr);
            EXPECT_EQ(cardAt(cell)->getCardType(), c.into) << cell;
        }
    }
}

// The first two heroes' texts, shown in the skill window, promise what the skills do: the first takes the
// enemies of the highest level met this game first, then any, in the board's own order (not from the top
// left): neither promises a place.
TEST_F(SkillTest, TheFirstHeroesTextsPromiseWhatTheirSkillsDo) {
    setBoardWithReds({red(0, 5), red(4, 6), red(12, 5), red(20, 5)});
    // No red on the board has level 7, so the skill has to fall back on the others. Only the
    // number left is checked, because which three it takes follows the board's order.
    data->setCurrentMaxRedLv(7);  // met earlier, gone since
    setGauge(200);
    start();
    game->execSkill(0);
    EXPECT_EQ(redCells().size(), 1u) << "three of the four changed";
    const struct {
        int type;
        const char* locale;
        std::vector<std::string> placeWords;
    } languages[] = {
        {0, "en", {"top left", "left"}}, {9, "ja", {"左上"}}, {8, "ko", {"왼쪽 위"}}, {1, "zh-tw", {"左上"}}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.locale);
        data->setLanguageType(language.type);
        // The texts are loaded again after the language is set, so that the lookups below read the
        // new language.
        TranslateManager::getInstance()->load();
        for (const char* key : {"skill_0", "skill_1"}) {
            const std::string text = TranslateManager::getInstance()->getString(key);
            for (const std::string& word : language.placeWords)
                EXPECT_EQ(text.find(word), std::string::npos) << key << ": " << text;
        }
        const std::string first = TranslateManager::getInstance()->getString("skill_0");
        // One phrase for each of the four languages; finding one of them in the text is enough.
        const std::vector<std::string> levelWords = {"highest level", "最高レベル", "최고 레벨", "最高等級"};
        EXPECT_TRUE(std::any_of(levelWords.begin(), levelWords.end(), [&](const std::string& word) {
            return first.find(word) != std::string::npos;
        })) << first;
    }
}

TEST_F(SkillTest, BoostAndDealingSkillsSetTheirCounters) {
    struct Case {
        int unit;
        int skill5, skill6, skill8;
    };
    // Each unit raises its own counter and must leave the other two at 0: units 5 and 6 give 3,
    // unit 8 gives 5. The red card stays where it was, but the price is still paid.
    for (const Case& c : {Case{5, 3, 0, 0}, Case{6, 0, 3, 0}, Case{8, 0, 0, 5}}) {
        SCOPED_TRACE(c.unit);
        resetGame();
        setBoardWithReds({red(3)});
        setGauge(200);
        start();
        game->execSkill(c.unit);
        EXPECT_EQ(data->getSkill5Num(), c.skill5);
        EXPECT_EQ(data->getSkill6Num(), c.skill6);
        EXPECT_EQ(data->getSkill8Num(), c.skill8);
        EXPECT_EQ(redCells(), std::vector<int>{3});
        EXPECT_EQ(data->getSkillGauge(), 0);
    }
}

TEST_F(SkillTest, TheShuffleKeepsEveryCardAndShowsEachWhereTheModelPutsIt) {
    // Three different levels make the reds recognisable after the shuffle. Their new cells are
    // unknown, so the levels are sorted before comparing: a lost, doubled or altered card would
    // break the 3, 4, 5.
    setBoardWithReds({red(0, 3), red(1, 4), red(2, 5)});
    setGauge(200);
    start();
    game->execSkill(7);
    stepFor(2.0f, 0.05f);  // a redeal would come card by card
    EXPECT_EQ(redCells().size(), 3u);
    EXPECT_EQ(cardCount(), 25);
    std::vector<int> redLevels;
    for (int cell : redCells()) {
        redLevels.push_back(data->getCardStruct(cell).lv);
        ASSERT_NE(cardAt(cell), nullptr);
        EXPECT_EQ(cardAt(cell)->getCardType(), CardType::Red);
        // Each red's picture must rest exactly on its cell, so this check has to come after the
        // two seconds of stepping, not right after the skill.
        EXPECT_EQ(cardAt(cell)->getPosition(), game->getCardPosition(cell));
    }
    std::sort(redLevels.begin(), redLevels.end());
    EXPECT_EQ(redLevels, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(data->getSkillGauge(), 0);
}

TEST_F(SkillTest, WithoutTheGaugeOrWithoutASkillNothingIsAppliedOrChargedAndInputComesBack) {
    struct Case {
        const char* what;
        int gauge, unit;
    };
    // One condition fails at a time: 199 is a single point short for a unit that has a skill, and
    // 400 would pay for two if unit 9 had one.
    for (const Case& c : {Case{"a gauge below the price", 199, 0}, Case{"a unit with no skill", 400, 9}}) {
        SCOPED_TRACE(c.what);
        resetGame();
        setBoardWithReds({red(12)});
        setGauge(c.gauge);
        start();
        // The lock is put up by hand, since calling the skill directly skips the use button that
        // sets it. A refused skill must still take it down, or the board would stay deaf to
        // touches.
        game->addChild(Lock::create(), Game::TAG_LOCK, Game::TAG_LOCK);
        game->execSkill(c.unit);
        EXPECT_EQ(redCells(), std::vector<int>{12});
        EXPECT_EQ(data->getSkillGauge(), c.gauge);
        EXPECT_EQ(data->getUseSkillNum(), 0);
        EXPECT_FALSE(locked());
    }
}

TEST_F(SkillTest, AMissionToUseASkillAdvancesAndOpensItsWindow) {
    setBoardWithReds({red(12)});
    data->setMissionProgress(7);  // "use a skill once"
    // Progress and received are set to the same mission, and the assertion below makes sure that 7
    // is still one that counts skills before the rest relies on it.
    data->setMissionReceived(7);
    ASSERT_EQ(data->getCurrentMission().kind, MissionKind::SkillsUsed);
    setGauge(200);
    start();
    game->execSkill(2);
    EXPECT_EQ(data->getMissionProgress(), 8);
    EXPECT_TRUE(data->isCurrentMissionComplete());
    EXPECT_TRUE(windowOpen());
}

TEST_F(SkillTest, DuringTheTutorialASkillAdvancesItsScriptByOneStep) {
    setBoardWithReds({red(12)});
    // The script must move from 15 to 16 and no further, while the skill itself works as usual and
    // turns the only red card.
    data->setTutorialState(15);
    setGauge(200);
    start();
    game->execSkill(0);
    EXPECT_EQ(data->getTutorialState(), 16);
    EXPECT_EQ(redCells(), std::vector<int>{});
}

TEST_F(SkillTest, TheSkillWindowOpensOnlyOverAnEmptyScreenAndClosesWithItsPicture) {
    setBoardWithReds({red(12)});
    setGauge(200);
    start();
    game->showSkillWindow(0);
    tk::Node* first = game->getChildByTag(Game::TAG_WINDOW);
    ASSERT_NE(first, nullptr);
    // A second request while the window stands must be ignored, which leaves one window and not
    // two stacked ones.
    game->showSkillWindow(0);
    int windows = 0;
    for (tk::Node* child : game->getChildren()) windows += child->getTag() == Game::TAG_WINDOW;
    EXPECT_EQ(windows, 1);

    stepFor(0.5f);
    pressBack();
    stepFor(0.5f);
    EXPECT_FALSE(windowOpen());
    // Closing by the back key must also lower the picture that opening had raised.
    EXPECT_EQ(game->getChildByTag(Game::TAG_UNIT_PICTURE)->getLocalZOrder(), Game::TAG_UNIT_PICTURE);
    EXPECT_EQ(data->getSkillGauge(), 200) << "closing the window uses nothing";
}

// Every skill text stands between the window's top rail and the use button, apart from both.
TEST_F(SkillTest, EverySkillTextClearsTheUseButtonInEveryLanguage) {
    setBoardWithReds({red(12)});
    setGauge(200);
    start();
    for (int language : {0, 9, 8, 1}) {  // English, Japanese, Korean, traditional Chinese
        data->setLanguageType(language);
        TranslateManager::getInstance()->load();
        for (int unit = 0; unit < DataManager::UNIT_COUNT; ++unit) {
            SCOPED_TRACE(std::to_string(language) + " unit " + std::to_string(unit));
            // The window shows the unit in slot 0, so the slot is emptied and filled again for
            // each unit.
            data->removeUnit(0);
            data->addUnit(unit);
            game->showSkillWindow(0);
            auto* window = dynamic_cast<Modal*>(game->getChildByTag(Game::TAG_WINDOW));
            ASSERT_NE(window, nullptr);
            tk::Label* description = nullptr;
            // The description is told apart from the other labels by its fixed wrapping width,
            // which is above 0. Should several labels have one, the last is taken.
            for (tk::Node* child : window->getChildLayer()->getChildren())
                if (auto* label = dynamic_cast<tk::Label*>(child); label && label->getDimensions().width > 0)
                    description = label;
            ASSERT_NE(description, nullptr);
            // Heights grow upwards, so the text's lowest edge must lie more than 6 points above
            // the button's top edge.
            EXPECT_GT(description->getBoundingBox().getMinY(), useButton()->getBoundingBox().getMaxY() + 6);
            // Nor touches the rail along the window's top edge (its frame strip, 10 points inside).
            tk::Node* frame = window->getChildLayer()->getChildByName("win");
            ASSERT_NE(frame, nullptr);
            const float railBottom = frame->getBoundingBox().getMaxY() - 20;
            EXPECT_LT(description->getBoundingBox().getMaxY(), railBottom - 6);
            if (unit == 0) {
                stepFor(0.3f);
                savePng("skill_window_unit0_language" + std::to_string(language));
            }
            // The window is taken off at once instead of being closed over time. Left standing, it
            // would block the next unit's window, since only one opens at a time.
            window->removeFromParent();
        }
    }
}

// "No Moves Left" with a skill at hand: the unit pictures stand over the continue window with their skill
// buttons, the skill window opens over it, and a skill that leaves a move closes it with no continue used.
class SkillOverContinueTest : public SkillTest {
  protected:
    void startWithoutMoves(int gauge, int unit) {
        setBoard({});  // strong enemies only
        setGauge(gauge);
        // The unit is exchanged before the game starts, so the pictures are built with the one
        // under test in slot 0.
        data->removeUnit(0);
        data->addUnit(unit);
        start();
        stepFor(0.3f);
    }
    std::vector<Modal*> openWindows() const {
        std::vector<Modal*> windows;
        for (tk::Node* child : game->getChildren())
            if (auto* modal = dynamic_cast<Modal*>(child); modal && modal->getCloseOkFlg())
                windows.push_back(modal);
        return windows;
    }
    // Taps the skill button of slot 0, then the use button of the skill window over the continue window.
    void castFromContinueWindow() {
        // A failed assertion leaves only this helper, so the calling test goes on to its own
        // checks and may report follow-on failures.
        ASSERT_NE(skillButton(0), nullptr);
        tap(centreOf(skillButton(0)));
        ASSERT_EQ(openWindows().size(), 2u) << "the skill window opens over the continue window";
        stepFor(0.4f);
        savePng("skill_window_over_continue_window");
        tk::ui::Button* use = nullptr;
        for (tk::Node* child : openWindows().back()->getChildLayer()->getChildren())
            if (auto* button = dynamic_cast<tk::ui::Button*>(child)) use = button;
        ASSERT_NE(use, nullptr);
        tap(centreOf(use));
        // Two seconds outlast the cut-in, whose effect comes between 1.4 and 1.7 seconds after the
        // use button.
        stepFor(2.0f);
    }
};

TEST_F(SkillOverContinueTest, TheContinueWindowOffersTheSkillAndASkillThatLeavesAMoveClosesIt) {
    startWithoutMoves(262, 0);  // unit 0 turns three enemies into skill cards that can merge
    ASSERT_EQ(openWindows().size(), 1u);
    EXPECT_EQ(openWindows().front()->getName(), "continueWindow");
    EXPECT_GT(game->getChildByTag(Game::TAG_UNIT_PICTURE)->getLocalZOrder(), Game::TAG_WINDOW)
        << "the unit and its skill button stand over the window";
    savePng("continue_window_offering_a_skill");
    // Kept so that the end of the test can show the window went away through the skill, with
    // neither a continue counted nor a diamond spent.
    const int diamonds = data->getDiamond();
    castFromContinueWindow();
    EXPECT_EQ(data->getSkillGauge(), 62);
    // A board with a move left has cards to blink as a hint, so a list that is not empty stands
    // for a playable board.
    EXPECT_FALSE(data->getBlinkCardGrids().empty());
    EXPECT_TRUE(openWindows().empty()) << "the skill left a move: the continue window is gone";
    EXPECT_EQ(data->getContinueNum(), 0);
    EXPECT_EQ(data->getDiamond(), diamonds);
    EXPECT_EQ(game->getChildByTag(Game::TAG_UNIT_PICTURE)->getLocalZOrder(), Game::TAG_UNIT_PICTURE);
    // The diamond counter is given another 0.6 seconds to go, as it is checked later than the
    // window.
    stepFor(0.6f);
    EXPECT_EQ(game->getChildByTag(Header::TAG_DIAMOND_BOX), nullptr) << "the counter left with the window";
}

TEST_F(SkillOverContinueTest, ASkillThatLeavesNoMoveKeepsTheContinueWindow) {
    // This skill only sets a counter and changes no card, so the board is as stuck afterwards as
    // before, though the price has been paid.
    startWithoutMoves(262, 5);  // the attack boost: no weapon on the board, still no move
    castFromContinueWindow();
    EXPECT_EQ(data->getSkillGauge(), 62);
    ASSERT_EQ(openWindows().size(), 1u);
    EXPECT_EQ(openWindows().front()->getName(), "continueWindow");
    EXPECT_EQ(skillButton(0), nullptr) << "the gauge no longer pays for a skill";
    // With 62 points there is no skill left to offer, so the picture drops from above the window
    // to its resting order.
    EXPECT_EQ(game->getChildByTag(Game::TAG_UNIT_PICTURE)->getLocalZOrder(), Game::TAG_UNIT_PICTURE);
}

TEST_F(SkillOverContinueTest, WithoutEnoughGaugeTheWindowCoversTheUnits) {
    // One point below the price of 200. The same unit with 262 points stands above the window, so
    // the gauge alone decides whether the pictures are lifted.
    startWithoutMoves(199, 0);
    EXPECT_EQ(game->getChildByTag(Game::TAG_UNIT_PICTURE)->getLocalZOrder(), Game::TAG_UNIT_PICTURE);
}

}  // namespace
