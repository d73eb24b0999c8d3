// The play scene's geometry and look: card scale and cell positions per board size, the card's children,
// picture and value rules, the read-outs, and the back key.
#include <cmath>
#include <functional>

#include "Header.h"
#include "Modal.h"
#include "PlayFixture.h"
#include "QuitWindow.h"
#include "TranslateManager.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "platform/HostMethodIds.h"
#include "support/TestHost.h"

namespace {

using BoardLayoutTest = PlayFixture;

TEST_F(BoardLayoutTest, CardScaleFollowsTheBoardSize) {
    struct Case {
        int n;
        // For n = 5 the width would allow (562 - 70) / 5 = 98.4 points, a scale of 0.703. The
        // height allows less: 5.5 cards of 173 and 4.5 gaps of 4 must fit into 651, which leaves
        // 651 - 18 = 633 for the cards and gives 0.665. The smaller value wins.
        float scale;
    };
    // As wide as the cell count allows ((562 - 14 n) / n points of 140) unless the staggered board would then
    // be taller than the 651 points between the rail and the unit pictures, as all three would be.
    for (const Case& c :
         {Case{5, 633.0f / (5.5f * 173)}, Case{3, 641.0f / (3.5f * 173)}, Case{4, 637.0f / (4.5f * 173)}}) {
        // The grid size is set before the board is filled and the scene started, so that both are
        // built for the new cell count.
        data->setGrid(c.n);
        setBoard({});
        start();
        EXPECT_FLOAT_EQ(game->getCardScale(), c.scale) << c.n;
    }
}

TEST_F(BoardLayoutTest, CellsOfTheFiveByFiveBoardStandInStaggeredColumns) {
    setBoard({});
    start();
    // The pop-in changes a card's scale and with it the bounding box, so measuring earlier would
    // give a smaller size.
    stepFor(0.2f);  // the cards have popped in
    struct Case {
        int cell;
        float x, y;
    };
    // Columns are 107.137 apart, a card width of 93.137 and a gap of 14; rows are 119.091 apart, a
    // height of 115.091 and a gap of 4. Odd columns hang half a row lower: 866.455 - 59.545 =
    // 806.909 for cell 1. The middle column stands at 384, half of the 768 points of width.
    const Case cases[] = {
        {0, 169.726f, 866.455f}, {1, 276.863f, 806.909f},  {2, 384, 866.455f},       {4, 598.274f, 866.455f},
        {12, 384, 628.273f},     {13, 491.137f, 568.727f}, {20, 169.726f, 390.091f}, {24, 598.274f, 390.091f},
    };
    for (const Case& c : cases) {
        const tk::Vec2 p = game->getCardPosition(c.cell);
        EXPECT_NEAR(p.x, c.x, 0.01f) << c.cell;
        EXPECT_NEAR(p.y, c.y, 0.01f) << c.cell;
        ASSERT_NE(cardAt(c.cell), nullptr);
        EXPECT_EQ(cardAt(c.cell)->getPosition(), p);
        // The expected size is 140 by 173 points times the scale of 0.6653, the value the scale
        // test finds for five cells.
        EXPECT_NEAR(cardAt(c.cell)->getBoundingBox().size.width, 93.137f, 0.01f);
        EXPECT_NEAR(cardAt(c.cell)->getBoundingBox().size.height, 115.091f, 0.01f);
    }
}

// The board stands inside its frame, clear of the unit pictures, on the 5 x 5 board and the tutorial's
// 3 x 3: no card reaches the pictures or leaves the band under the rail.
TEST_F(BoardLayoutTest, TheBoardStandsClearOfTheUnitPicturesAndInsideItsFrame) {
    for (int n : {5, 3}) {
        SCOPED_TRACE(n);
        data->setGrid(n);
        setBoard({});
        start();
        stepFor(0.2f);
        tk::Node* picture = game->getChildByTag(Game::TAG_UNIT_PICTURE);
        ASSERT_NE(picture, nullptr);
        // The upper edge is read from the first picture and then serves as the floor for the whole
        // board, wherever a card stands across the width.
        const float picturesTop = picture->getBoundingBox().getMaxY();
        for (int cell = 0; cell < n * n; ++cell) {
            ASSERT_NE(cardAt(cell), nullptr);
            const tk::Rect box = cardAt(cell)->getBoundingBox();
            EXPECT_GE(box.getMinY(), picturesTop + 6) << "cell " << cell;
            // The top row touches this line: on the 5 x 5 board 866.455 and half a card, 57.545,
            // make exactly 924. The 0.01 absorbs float rounding.
            EXPECT_LE(box.getMaxY(), 512 + 412 + 0.01f) << "cell " << cell;
            EXPECT_GE(box.getMinX(), 88.0f) << "cell " << cell;
            EXPECT_LE(box.getMaxX(), 768 - 88.0f) << "cell " << cell;
        }
    }
}

TEST_F(BoardLayoutTest, ACardShowsItsPartsPictureAndLevelColour) {
    // The numbers in the names run differently by type. Blue is the level less one, so 18 gives 17
    // and 1 gives 00, while red 30 gives 28 and yellow 7 gives 05.
    EXPECT_EQ(Card::pictureFrameName(CardType::Red, 30), "panel_enemy_28.png");
    EXPECT_EQ(Card::pictureFrameName(CardType::Yellow, 7), "panel_skill_05.png");
    EXPECT_EQ(Card::pictureFrameName(CardType::Blue, 18), "panel_weapon_17.png");
    EXPECT_EQ(Card::pictureFrameName(CardType::Blue, 1), "panel_weapon_00.png");
    // Level colours repeat after twenty levels, so 21 looks like 1.
    EXPECT_EQ(Card::levelColor(21), Card::levelColor(1));
    EXPECT_EQ(Card::levelColor(20), (tk::Color3B{186, 184, 233}));

    setBoard({{CardType::Blue, 3, 0}});
    start();
    Card* card = cardAt(0);
    ASSERT_NE(card, nullptr);
    for (int tag : {Card::TAG_HEXAGON, Card::TAG_SHADOW, Card::TAG_PICTURE, Card::TAG_SHADOW_TOP,
                    Card::TAG_VALUE_ICON, Card::TAG_VALUE})
        EXPECT_NE(card->getChildByTag(tag), nullptr) << tag;
    EXPECT_EQ(card->getChildByTag(Card::TAG_HEXAGON)->getColor(), (tk::Color3B{231, 96, 78}));
    auto* value = static_cast<tk::Label*>(card->getChildByTag(Card::TAG_VALUE));
    EXPECT_EQ(value->getString(), std::to_string(data->getAttack(3)));
    EXPECT_EQ(value->getColor(), Card::levelColor(3));
    // No frame has run since the start, so the card is still invisible although its parts already
    // exist.
    EXPECT_EQ(card->getOpacity(), 0);
}

TEST_F(BoardLayoutTest, BoostedValuesShowWhileTheSkillsLastAndCountDownOnLegalMovesOnly) {
    setBoard({{CardType::Blue, 3, 2},
              {CardType::Red, 3, 3},
              {CardType::Blue, 1, 20},
              {CardType::Blue, 1, 15},
              {CardType::Blue, 1, 24},
              {CardType::Blue, 1, 19}});
    // The two counters start at different values so that they run out on different moves: the
    // weakened red value after the first, the boosted blue one after the second.
    data->setSkill5Num(2);
    data->setSkill6Num(1);
    start();
    // Looks the card up on each call, so the label read is the one on the board at that moment.
    auto value = [this](int cell) {
        return static_cast<tk::Label*>(cardAt(cell)->getChildByTag(Card::TAG_VALUE));
    };
    // The division comes first and drops the remainder, so the order of the two operations
    // matters: 25 would become 2 × 13 = 26, not 32.
    EXPECT_EQ(value(2)->getString(), std::to_string(data->getAttack(3) / 10 * 13));
    EXPECT_FLOAT_EQ(value(2)->getScale(), 1.5f);
    EXPECT_EQ(value(3)->getString(), "90");  // 135 HP weakened

    // 20 onto 15 and later 24 onto 19 are legal moves in the outer columns. They leave the cards
    // in cells 2 and 3 where they are, so a changed value there comes from the counters alone.
    dragCell(20, 15);
    stepFor(0.5f);
    EXPECT_EQ(data->getSkill5Num(), 1);
    EXPECT_FLOAT_EQ(value(2)->getScale(), 1.5f) << "still boosted after the first move";
    // The second skill had one move left and is used up, so the red card is back from 90 to its
    // full 135 while the blue one keeps its boost.
    EXPECT_EQ(value(3)->getString(), "135");
    dragCell(24, 19);
    stepFor(0.2f);
    EXPECT_EQ(value(2)->getString(), std::to_string(data->getAttack(3)));
    EXPECT_FLOAT_EQ(value(2)->getScale(), 1.0f);
}

TEST_F(BoardLayoutTest, ReadOutsShowScoreMovesAndTheRankInTheHighScoreTitle) {
    setBoard({{CardType::Blue, 1, 5}, {CardType::Red, 1, 0}});
    // Set before the start, as the title is read without any move in between. 1234 is shortened to
    // 1.23K.
    data->setGameCenterRank(1234);
    start();
    // An open window or a locked board would swallow the drag below, and the read-outs would then
    // stay the same for the wrong reason.
    ASSERT_EQ(game->getChildByTag(Game::TAG_WINDOW), nullptr);
    ASSERT_FALSE(locked());
    // The lambda reaches the game through the fixture on each call, so it can be used again after
    // resetGame.
    auto text = [this](int tag) { return static_cast<tk::Label*>(game->getChildByTag(tag))->getString(); };
    EXPECT_EQ(text(Game::TAG_MOVES), "10");
    EXPECT_EQ(text(Game::TAG_SCORE), "0");
    EXPECT_EQ(text(Game::TAG_HIGH_SCORE_TITLE), "HIGH SCORE(#1.23K)");
    dragCell(5, 0);
    // Two looks enclose the moment of the refresh: after 0.3 s the count is still 10, after 0.4 s
    // in all it is 11. Changing the length of the move or of the slides shifts this window.
    stepFor(0.3f);
    EXPECT_EQ(text(Game::TAG_MOVES), "10") << "the read-outs refresh with the spawn";
    stepFor(0.1f);
    EXPECT_EQ(text(Game::TAG_MOVES), "11");
    EXPECT_NE(text(Game::TAG_SCORE), "0");

    resetGame();
    setBoard({});
    start();
    EXPECT_EQ(text(Game::TAG_HIGH_SCORE_TITLE), "HIGH SCORE") << "no rank";
}

TEST_F(BoardLayoutTest, AnEmptyUnitSlotShowsNoLevelAndNoSkillButton) {
    setBoard({});
    // The gauge is filled so that an empty slot shows no skill button because it is empty, and not
    // for lack of charge.
    data->addSkillGauge(500);
    start();
    for (int slot = 0; slot < DataManager::SLOT_COUNT; ++slot) {
        tk::Node* picture = game->getChildByTag(Game::TAG_UNIT_PICTURE + slot);
        ASSERT_NE(picture, nullptr) << slot;
        // A negative unit number marks an empty slot. A filled one must have exactly two children,
        // one of them the level, so a further child added to the picture breaks the count.
        const bool filled = data->getUnitSlot(slot) >= 0;
        EXPECT_EQ(picture->getChildByName("lv") != nullptr, filled) << slot;
        EXPECT_EQ(picture->getChildrenCount(), filled ? 2u : 0u) << slot;
    }
}

// Replaces the platform host with a recording one, so a request to finish the app is counted while
// the test goes on. The calls pile up for as long as the host lives, which is one test.
class BackKeyTest : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        host = makeTestHost();
        host->answer(tk::platform::host::kApplicationFinish);
    }
    void TearDown() override {
        // Released before the base class takes down the game, the reverse of the order in SetUp.
        host.reset();
        PlayFixture::TearDown();
    }
    size_t finishCalls() const { return host->callsOf("applicationFinish").size(); }
    // Null when no node has the tag and also when the node found there is of another type.
    QuitWindow* quitWindow() const { return dynamic_cast<QuitWindow*>(game->getChildByTag(QuitWindow::TAG)); }
    // Opens a plain window under the tag the game uses for its own, so the back key treats it as
    // the game's open window. It joins the scene before its content is created, and its pop-in has
    // just begun on return.
    Modal* openWindow() {
        auto* window = Modal::create();
        game->addChild(window, Game::TAG_WINDOW, Game::TAG_WINDOW);
        window->createWindow(tk::Size(400, 300), true);
        return window;
    }
    TestHost host;
};

TEST_F(BackKeyTest, FinishesTheAppOnlyAfterTheTutorialAndWithNoWindowOpen) {
    setBoard({{CardType::Blue, 1, 5}, {CardType::Blue, 1, 0}});
    // State 10 is still within the tutorial and 23 is past it. Changing it on the running scene is
    // enough, so the key handler must read the state at each press.
    data->setTutorialState(10);
    start();
    pressBack();
    EXPECT_EQ(finishCalls(), 0u) << "the tutorial ignores the back key";

    data->setTutorialState(23);
    pressBack();
    EXPECT_EQ(finishCalls(), 0u) << "the bare board asks first";
    ASSERT_NE(quitWindow(), nullptr);
    // Gives the question time to settle before Enter answers it.
    stepFor(0.3f);
    pressKey(tk::KeyCode::KEY_ENTER);
    EXPECT_EQ(finishCalls(), 1u);
}

TEST_F(BackKeyTest, ClosesASettledWindowButNotOneStillOpening) {
    setBoard({{CardType::Blue, 1, 5}, {CardType::Blue, 1, 0}});
    start();
    Modal* window = openWindow();
    // Pressed with no frame in between, so the pop-in cannot have ended. The flag is true as long
    // as the window has not begun to close; the press after 0.3 s turns it false.
    pressBack();
    EXPECT_TRUE(window->getCloseOkFlg()) << "the pop-in is still running";
    stepFor(0.3f);
    pressBack();
    EXPECT_FALSE(window->getCloseOkFlg());
    EXPECT_EQ(finishCalls(), 0u);
    // The window stays in the scene while its closing animation runs and is looked for again once
    // that has ended.
    stepFor(0.4f);
    EXPECT_EQ(game->getChildByTag(Game::TAG_WINDOW), nullptr);
}

TEST_F(BackKeyTest, ClosesTheShareWindowLikeAnyWindowAndThenQuitsFromTheBareBoard) {
    setBoard({{CardType::Blue, 1, 5}, {CardType::Blue, 1, 0}});
    start();
    auto* header = dynamic_cast<Header*>(game->getChildByTag(Game::TAG_HEADER));
    ASSERT_NE(header, nullptr);
    // Opened directly with a picture from the fixtures, so no screenshot has to be taken first.
    header->screenShotShareWindow(fixturePath("images/white.png"));
    tk::Node* share = game->getChildByTag(Game::TAG_SHARE_WINDOW);
    ASSERT_NE(share, nullptr);
    stepFor(0.3f);
    pressBack();
    EXPECT_EQ(finishCalls(), 0u);
    // The window is already on its way out but still there, so this press must not fall through to
    // the board and quit.
    pressBack();  // while it closes
    EXPECT_EQ(finishCalls(), 0u);
    stepFor(0.4f);
    EXPECT_EQ(game->getChildByTag(Game::TAG_SHARE_WINDOW), nullptr);
    pressBack();
    EXPECT_NE(quitWindow(), nullptr) << "from the bare board the back key asks";
    EXPECT_EQ(finishCalls(), 0u);
}

// On the bare board the back key asks before the game quits: Enter (Quit has the focus) or the Quit button
// quits, Escape again, the Stay button, the close button or a tap outside stays.
TEST_F(BackKeyTest, OnTheBareBoardTheBackKeyAsksAndEnterQuitsWhileEscapeStays) {
    setBoard({{CardType::Blue, 1, 5}, {CardType::Blue, 1, 0}});
    enum Answer { Enter, Escape, StayButton, QuitButton, CloseButton, TapOutside };
    const struct {
        Answer answer;
        bool quits;
    } cases[] = {{Enter, true},      {Escape, false},      {StayButton, false},
                 {QuitButton, true}, {CloseButton, false}, {TapOutside, false}};
    for (const std::string locale : {"en", "ja"}) {
        // Language, texts and picture frames are switched before start() builds the scene, so that
        // the window comes up in the right language.
        data->setLanguageType(locale == "en" ? 0 : 9);
        TranslateManager::getInstance()->load();
        tk::SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/image_" + locale + ".plist");
        for (const auto& c : cases) {
            SCOPED_TRACE(locale + " answer " + std::to_string(int(c.answer)));
            // The count is never reset between the answers, so each case compares with its own
            // starting value. After Enter has quit once, Escape starts from 1 and must add 0.
            const size_t before = finishCalls();
            start();
            pressBack();
            QuitWindow* window = quitWindow();
            ASSERT_NE(window, nullptr);
            // The window has to settle first, because a request to close is ignored while it is
            // still popping in.
            stepFor(0.5f);
            if (c.answer == Enter) savePng("quit_question_" + locale);
            // Finds a button by the caption the player reads, in the current language, and returns
            // the label's parent as the thing to tap. The search goes depth first and gives null
            // when no label carries that text.
            auto buttonCaptioned = [&](const std::string& key) -> tk::Node* {
                // A lambda cannot refer to itself by name, so the recursion runs through a
                // std::function captured by reference. It is used while that variable is still
                // alive.
                std::function<tk::Node*(tk::Node*)> find = [&](tk::Node* node) -> tk::Node* {
                    if (auto* label = dynamic_cast<tk::Label*>(node);
                        label && label->getString() == TranslateManager::getInstance()->getString(key))
                        return node->getParent();
                    for (tk::Node* child : node->getChildren())
                        if (tk::Node* found = find(child)) return found;
                    return nullptr;
                };
                return find(window);
            };
            auto tapNode = [&](tk::Node* node) {
                // A failed ASSERT leaves this lambda but not the test, which then goes on to the
                // checks after the switch.
                ASSERT_NE(node, nullptr);
                const tk::Size size = node->getContentSize();
                // The middle is computed in the node's own coordinates and then converted, so the
                // tap hits wherever the window places or scales the button.
                tap(node->convertToWorldSpace(tk::Vec2(size.width * 0.5f, size.height * 0.5f)));
            };
            switch (c.answer) {
                case Enter:
                    pressKey(tk::KeyCode::KEY_ENTER);
                    break;
                case Escape:
                    pressBack();
                    break;
                case StayButton:
                    tapNode(buttonCaptioned("quit_stay"));
                    break;
                case QuitButton:
                    tapNode(buttonCaptioned("quit"));
                    break;
                case CloseButton:
                    // The tap goes to the first child of the tagged node. at(0) throws if there is
                    // none, where an index operator would read past the end.
                    tapNode(
                        window->getChildLayer()->getChildByTag(Modal::CLOSE_BUTTON_TAG)->getChildren().at(0));
                    break;
                case TapOutside:
                    tap({384, 100});
                    break;
            }
            // Time for the window to close, since it is gone from the scene only after its
            // animation.
            stepFor(0.5f);
            EXPECT_EQ(finishCalls() - before, c.quits ? 1u : 0u);
            // The window is checked for the answers that stay; after quitting, the count alone
            // matters.
            if (!c.quits) {
                EXPECT_EQ(quitWindow(), nullptr) << "the question has gone and the game goes on";
            }
        }
    }
}

}  // namespace
