// Real turns on the play scene through injected touches and the stepped clock: moves and their effects,
// refusals, the slide-and-spawn timeline, the lock, the idle hint and the end of the game.
#include <filesystem>

#include "PlayFixture.h"

namespace {

// Plays whole turns: a test lays out a board by hand, starts the scene, drags from cell to cell
// and steps the clock, then compares the model in data with the Card nodes of game. The model
// holds a turn's result as soon as the drag is done, while the scene catches up in steps of 0.1 s
// behind the lock. setBoard has to come before start, because the scene shows the board it finds.
// Cells count five to a row, so cell 5 borders cell 0, and cells not given hold level-10 enemies.
constexpr CardStruct blue(int cell, int lv = 1) { return {CardType::Blue, lv, cell}; }
constexpr CardStruct yellow(int cell, int lv = 1) { return {CardType::Yellow, lv, cell}; }
constexpr CardStruct red(int cell, int lv = 1) { return {CardType::Red, lv, cell}; }

using TurnCycleTest = PlayFixture;

TEST_F(TurnCycleTest, ALegalMoveMergesDefeatsOrChargesWithItsSoundAndEndsAfterTheSpawn) {
    struct Case {
        const char* what;
        CardStruct target;
        // Level of the blue card left on cell 0: only the merge raises it, from 1 to 2.
        int levelAfter;
        const char* sound;
        bool scores, charges;
    };
    const Case cases[] = {
        {"two weapons merge", blue(0), 2, "se/panel_up.mp3", false, false},
        {"a weapon defeats an enemy", red(0), 1, "se/panel_dmg.mp3", true, false},
        {"a weapon charges a skill card", yellow(0), 1, "se/panel_skill.mp3", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGame();
        // played() searches the whole log, so a sound left from an earlier case would count for
        // this one.
        sounds.clear();
        setBoard({blue(5), c.target});
        start();
        dragCell(5, 0);

        // setBoard starts the count at 10, so one counted move gives 11.
        EXPECT_EQ(data->getMoveNum(), 11);
        EXPECT_TRUE(locked());
        const CardStruct merged = data->getCardStruct(0);
        EXPECT_EQ(merged.type, CardType::Blue);
        EXPECT_EQ(merged.lv, c.levelAfter);
        // The flags are compared for equality, so a case also fails on a score or charge it should
        // not bring.
        EXPECT_EQ(data->getScore() > 0, c.scores);
        EXPECT_EQ(data->getSkillGauge() > 0, c.charges);
        EXPECT_EQ(game->getChildByTag(Game::TAG_SKILL_STAR) != nullptr, c.charges);
        EXPECT_TRUE(played(c.sound));

        // Half a second outlasts the turn, whose three slides and spawn take 0.4 s.
        stepFor(0.5f);
        EXPECT_FALSE(locked());
        EXPECT_EQ(cardCount(), 25) << "the target is gone, the new card is in";
        ASSERT_NE(cardAt(0), nullptr);
        EXPECT_EQ(cardAt(0)->getGridNo(), 0);
        EXPECT_EQ(cardAt(0)->getPosition(), game->getCardPosition(0));
    }
}

TEST_F(TurnCycleTest, EveryTurnIsSavedOnceTheBoardIsAtRestButNotBeforeTheTutorialsEnd) {
    for (const bool tutorialOver : {true, false}) {
        SCOPED_TRACE(tutorialOver ? "after the tutorial" : "during the tutorial");
        DataManager::destroyInstance();
        // Each pass needs a store without the other's turn: the tutorial pass expects to find no
        // moves and no board.
        std::filesystem::remove(writablePath() + "data.sqlite");
        resetGame();
        if (!tutorialOver) data->setTutorialState(5);
        setBoard({blue(5), blue(0)});
        start();
        dragCell(5, 0);
        stepFor(0.5f);
        // Copied before the manager is destroyed, as data is not usable again until it is fetched
        // anew.
        const std::vector<CardStruct> board = data->getBoard();

        DataManager::destroyInstance();  // as a kill would, without any save of its own
        data = DataManager::getInstance();
        EXPECT_EQ(data->getMoveNum(), tutorialOver ? 11 : 0);
        ASSERT_EQ(data->getBoard().size(), tutorialOver ? 25u : 0u);
        // The tutorial pass skips the loop, since its reloaded board is empty and must not be
        // indexed.
        for (std::size_t i = 0; tutorialOver && i < board.size(); ++i) {
            EXPECT_EQ(data->getBoard()[i].gridNo, board[i].gridNo);
            EXPECT_EQ(data->getBoard()[i].lv, board[i].lv);
        }
    }
}

TEST_F(TurnCycleTest, ThreeCardsBehindTheEmptiedCellSlideOneByOneAndTheNewCardComesAfterThem) {
    setBoard({blue(5), blue(0)});
    start();
    // Kept from before the move to show that the same node slides from cell 15 to cell 10, rather
    // than a new one being made there.
    Card* fourthRow = cardAt(15);
    dragCell(5, 0);
    // The model has played the whole turn at once (slides and deal); the screen shows it step by step.
    EXPECT_EQ(data->getBoard().size(), 25u);
    // Cell 20 held a level-10 enemy, so level 1 can only be the newly dealt card.
    EXPECT_EQ(data->getCardStruct(20).lv, 1) << "dealt at the board's edge";

    step(0.1f);  // first fill: the card of cell 10 moves into cell 5
    ASSERT_NE(cardAt(5), nullptr);
    EXPECT_EQ(cardAt(5)->getGridNo(), 5);
    step(0.1f);
    EXPECT_EQ(cardAt(10), fourthRow);
    EXPECT_EQ(fourthRow->getGridNo(), 10);
    // At 0.3 s the last slide has emptied cell 20 on screen, though the model already has its new
    // card; the lock stays on until the spawn.
    step(0.1f);
    EXPECT_EQ(cardAt(20), nullptr);
    EXPECT_TRUE(locked());
    step(0.1f);  // 0.4 s: the spawn at the board's edge
    EXPECT_NE(cardAt(20), nullptr);
    EXPECT_EQ(data->getCardStruct(20).gridNo, 20);
    EXPECT_FALSE(locked());
    EXPECT_EQ(cardCount(), 25);
}

TEST_F(TurnCycleTest, AMoveFromTheEdgeSpawnsIntoTheDraggedCardsCellOneStepLater) {
    // Cell 20 lies in the last row, so no card slides in behind it and the spawn comes at 0.1 s
    // instead of 0.4 s. Cells 0 and 1 keep a legal merge on the board after the turn.
    setBoard({blue(20), blue(15), blue(0), blue(1)});
    start();
    dragCell(20, 15);
    EXPECT_EQ(cardAt(20), nullptr);
    EXPECT_TRUE(locked());
    step(0.1f);
    EXPECT_NE(cardAt(20), nullptr);
    EXPECT_FALSE(locked());
    EXPECT_EQ(data->getCardStruct(15).lv, 2);
}

TEST_F(TurnCycleTest, ARefusalBouncesWithoutCountingAndKeepsTheHintTimerRunning) {
    // Level 1 onto level 2 is refused, while the equal pair in cells 15 and 20 is there for the
    // hint to show.
    setBoard({blue(5), blue(0, 2), blue(20), blue(15)});
    start();
    stepFor(2.0f);
    dragCell(5, 0);
    EXPECT_EQ(data->getMoveNum(), 10);
    EXPECT_FALSE(locked());
    EXPECT_NE(cardAt(5)->getActionByTag(Card::ACTION_REFUSAL), nullptr);
    stepFor(0.3f);
    EXPECT_EQ(cardAt(5)->getPosition(), game->getCardPosition(5));
    EXPECT_EQ(cardAt(5)->getLocalZOrder(), 5 + Game::CARD_TAG_OFFSET);
    EXPECT_TRUE(played("se/panel_no.mp3"));
    EXPECT_EQ(data->getCardStruct(0).lv, 2);
    // 2.0 + 0.3 + 0.8 s passes the three-second mark; had the refusal restarted the timer, only
    // 1.1 s would have run and nothing would blink.
    stepFor(0.8f);  // 3.1 s since the board was judged
    EXPECT_TRUE(blinking(15));
    EXPECT_TRUE(blinking(20));
}

TEST_F(TurnCycleTest, OneTouchMakesAtMostOneMove) {
    setBoard({blue(5), blue(0), blue(1)});
    start();
    touchBegin(game->getCardPosition(5));
    touchMove(game->getCardPosition(0));   // the move
    touchMove(game->getCardPosition(1));   // a neighbour of cell 5 that would also merge
    touchMove(game->getCardPosition(10));  // and back over another card
    touchEnd(game->getCardPosition(10));
    EXPECT_EQ(data->getMoveNum(), 11);
    EXPECT_EQ(data->getCardStruct(1).lv, 1);
}

TEST_F(TurnCycleTest, TouchesDoNothingWhileTheLockIsOn) {
    // A move count of 0 makes this a fresh board, dealt card by card, where the default of 10
    // would show it at once.
    setBoard({blue(5), blue(0), blue(20), blue(15)}, 0);
    start();
    EXPECT_TRUE(locked()) << "a fresh board is dealt behind the lock";
    stepFor(0.5f, 0.05f);
    EXPECT_GE(cardCount(), 10);
    EXPECT_LT(cardCount(), 25);
    dragCell(5, 0);
    EXPECT_EQ(data->getMoveNum(), 0);
    stepFor(0.8f, 0.05f);
    EXPECT_EQ(cardCount(), 25);
    EXPECT_FALSE(locked());

    // The same drag did nothing during the deal, so it was the lock that held it back.
    dragCell(5, 0);
    EXPECT_EQ(data->getMoveNum(), 1);
    dragCell(20, 15);  // during the turn
    EXPECT_EQ(data->getMoveNum(), 1);
    EXPECT_EQ(data->getCardStruct(20).lv, 1);
}

TEST_F(TurnCycleTest, MovableCardsBlinkAfterThreeIdleSecondsUntilTheNextLegalMove) {
    setBoard({blue(5), blue(0), blue(20), blue(15)});
    start();
    stepFor(2.9f);
    EXPECT_FALSE(blinking(5));
    stepFor(0.2f);
    for (int cell : {0, 5, 15, 20}) EXPECT_TRUE(blinking(cell)) << cell;
    EXPECT_FALSE(blinking(10));
    tap(game->getCardPosition(5));
    EXPECT_TRUE(blinking(5)) << "a touch alone does not stop the hint";
    dragCell(20, 15);
    // The move was made with the other pair, yet the hint ends here too, and the card must not
    // keep a scale from the middle of a blink.
    EXPECT_FALSE(blinking(5));
    EXPECT_FLOAT_EQ(cardAt(5)->getScale(), game->getCardScale());
}

TEST_F(TurnCycleTest, ABoardWithoutMovesOpensTheContinueWindowAtOnce) {
    // With no cards given, all 25 cells hold level-10 enemies and there is no weapon to move.
    setBoard({});
    start();
    tk::Node* window = game->getChildByTag(Game::TAG_WINDOW);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), "continueWindow");
}

TEST_F(TurnCycleTest, AResumedBoardIsShownAtOnceAndAFreshOneCardByCard) {
    setBoard({blue(5)}, 3);
    start();
    EXPECT_EQ(cardCount(), 25);
    EXPECT_FALSE(locked());

    resetGame();
    setBoard({blue(5)}, 0);
    start();
    EXPECT_LE(cardCount(), 1);
    // Cards come in about every 0.05 s: 20 of them after 1.0 s, and all 25 by 1.3 s.
    stepFor(1.0f, 0.05f);
    EXPECT_EQ(cardCount(), 20);
    stepFor(0.3f, 0.05f);
    EXPECT_EQ(cardCount(), 25);
    EXPECT_FALSE(locked());
}

TEST_F(TurnCycleTest, ConversionsReplaceRedCardsAndJudgeTheBoard) {
    setBoard({blue(5), blue(0)});
    start();
    game->showConverted(data->changeRedToYellow(std::vector<int>{10, 11, 5}), CardType::Yellow);
    EXPECT_EQ(data->getCardStruct(10).type, CardType::Yellow);
    ASSERT_NE(cardAt(10), nullptr);
    EXPECT_EQ(cardAt(10)->getCardType(), CardType::Yellow);
    EXPECT_EQ(cardAt(5)->getCardType(), CardType::Blue) << "only red cards convert";
    EXPECT_NE(game->getChildByTag(Game::TAG_BOARD_EFFECT), nullptr);
    // Still 25, so the converted cards took the place of the old nodes instead of lying on top of
    // them.
    EXPECT_EQ(cardCount(), 25);
}

TEST_F(TurnCycleTest, AConversionThatFindsNoRedCardStillJudgesTheBoard) {
    setBoard({blue(5), blue(0)});
    start();
    ASSERT_EQ(game->getChildByTag(Game::TAG_WINDOW), nullptr);
    // The model is changed behind the scene's back, so the window expected below can only come
    // from showConverted judging the board.
    data->clearBoard();
    for (int cell = 0; cell < 25; ++cell) data->addCardStruct(cell, CardType::Yellow, 6);  // nothing moves
    game->showConverted(data->changeRedToYellow(3), CardType::Yellow);
    EXPECT_NE(game->getChildByTag(Game::TAG_WINDOW), nullptr);
}

}  // namespace
