// The mission panel above the board and the mission window on a live play scene: the panel's read-out in
// each mission state, the sparkle, the window of a running and of an achieved mission, collecting rewards
// (once per mission, chained through missions already met) and the end of the sequence.
#include <vector>

#include "Header.h"
#include "Modal.h"
#include "TranslateManager.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressBar.h"
#include "engine/ui/Button.h"
#include "play/PlayFixture.h"

namespace {

// The arguments are cell then level, while CardStruct stores type, level, cell: blue(15, 1) gives
// {Blue, 1, 15}. Swapping them compiles but builds another board.
constexpr CardStruct blue(int cell, int lv) { return {CardType::Blue, lv, cell}; }
constexpr CardStruct red(int cell, int lv) { return {CardType::Red, lv, cell}; }

// Accepts null, because dynamic_cast of a null pointer yields null. A missing node therefore fails
// a text comparison with a readable "<no label>" instead of crashing.
std::string textOf(tk::Node* node) {
    auto* label = dynamic_cast<tk::Label*>(node);
    return label ? label->getString() : "<no label>";
}

// Whether any label under `root` shows `text`.
bool showsText(tk::Node* root, const std::string& text) {
    // The whole text must match, not a part of it, and the root itself counts. The search goes
    // down through all descendants; `root` must not be null.
    if (textOf(root) == text) return true;
    for (tk::Node* child : root->getChildren())
        if (showsText(child, text)) return true;
    return false;
}

// Two numbers drive these tests: progress counts the missions achieved and received the rewards
// collected. The mission shown is the one numbered by received. While progress is larger, its
// reward is waiting; when both are equal, that mission is still running.
class MissionWindowTest : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The tests compare labels with strings fetched through text(), so the translations have
        // to be loaded first.
        TranslateManager::getInstance()->load();
    }

    // The cards given, and a pair of weapons at the bottom of the first column so that the game goes on.
    Game* startWithMission(int progress, int received, int moves = 10, std::vector<CardStruct> cards = {}) {
        // Progress and received are set before start(), so the panel is built from them.
        data->setMissionProgress(progress);
        data->setMissionReceived(received);
        // Cells 15 and 20 are neighbours in one column, since cell numbers grow by 5 from row to
        // row. Two blue cards of the same level leave a move open, which keeps the continue window
        // away.
        cards.push_back(blue(15, 1));
        cards.push_back(blue(20, 1));
        setBoard(cards, moves);
        return start();
    }

    // The middle of the panel, used both to check the layout and as the point to tap.
    tk::Vec2 panelPoint() const { return {game->getCentre().x, game->getCentre().y + 440}; }

    // The windows at tag 373 that are not closing, bottom first.
    std::vector<Modal*> openWindows() const {
        std::vector<Modal*> windows;
        for (tk::Node* child : game->getChildren()) {
            auto* modal = dynamic_cast<Modal*>(child);
            // A closing window stays a child of the game until its animation ends, so the flag is
            // needed to leave it out. Tests that want the node itself gone ask for the tag
            // instead.
            if (modal && child->getTag() == Game::TAG_WINDOW && modal->getCloseOkFlg())
                windows.push_back(modal);
        }
        return windows;
    }
    // The last child in the list lies on top; null when no window is open.
    Modal* topWindow() const {
        const std::vector<Modal*> windows = openWindows();
        return windows.empty() ? nullptr : windows.back();
    }
    // Returns the first button among the direct children of the window's layer. The window must
    // not be null.
    tk::ui::Button* rewardButton(Modal* window) const {
        for (tk::Node* child : window->getChildLayer()->getChildren())
            if (auto* button = dynamic_cast<tk::ui::Button*>(child)) return button;
        return nullptr;
    }
    // Where the reward button of the top window is; far off screen when there is none.
    tk::Vec2 rewardPoint() const {
        Modal* window = topWindow();
        tk::ui::Button* button = window ? rewardButton(window) : nullptr;
        // The button's position is relative to the window's layer while a tap takes a point in the
        // world. The far-off point makes the tap hit nothing, so a missing button fails the test's
        // own expectation and does not crash it.
        return button ? window->getChildLayer()->convertToWorldSpace(button->getPosition())
                      : tk::Vec2(-1e4f, -1e4f);
    }
    // Looks the button up afresh on each call, so a repeated call acts on whichever window is on
    // top by then.
    void tapReward() { tap(rewardPoint()); }
    std::string text(const std::string& key) const { return TranslateManager::getInstance()->getString(key); }
};

TEST_F(MissionWindowTest, ThePanelReadsTheProgressOfTheMissionShown) {
    struct Case {
        const char* what;
        int progress, received, moves;
        const char* readOut;
        float percentage;
        bool caption;
    };
    // A running count fills the bar in proportion: 37 of 200 is 18.5 percent. An achieved mission
    // shows 100 and COMPLETE even when the count has gone beyond the goal, as with 250 moves of
    // 200.
    const Case cases[] = {
        {"a one-shot mission running (defeat 150 hp)", 0, 0, 10, "0/1", 0, true},
        {"a move-count mission running (200 moves)", 1, 1, 37, "37/200", 18.5f, true},
        {"a one-shot mission achieved, reward waiting", 1, 0, 10, "COMPLETE", 100, false},
        {"a move-count mission achieved, reward waiting", 2, 1, 250, "COMPLETE", 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own game, because the panel is built from the values present when the
        // game starts.
        resetGame();
        startWithMission(c.progress, c.received, c.moves);
        const tk::Vec2 panel = panelPoint();

        tk::Node* readOut = game->getChildByTag(Game::TAG_MISSION_TEXT);
        // Works on a missing node as well; the assertion after it stops the case before the
        // pointer is used directly.
        EXPECT_EQ(textOf(readOut), c.readOut);
        ASSERT_NE(readOut, nullptr);
        // Anchored at its right edge, the text keeps its end at panel.x + 80 and grows to the
        // left, so "200/200" ends where "0/1" does.
        EXPECT_EQ(readOut->getAnchorPoint(), tk::Vec2(1, 0.5f));
        EXPECT_EQ(readOut->getPosition(), tk::Vec2(panel.x + 80, panel.y));

        auto* bar = dynamic_cast<tk::ProgressBar*>(game->getChildByTag(Game::TAG_MISSION_BAR));
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getPercentage(), c.percentage);
        EXPECT_EQ(bar->getPosition(), tk::Vec2(panel.x + 13, panel.y));
        EXPECT_EQ(bar->getColor(), (tk::Color3B{105, 166, 165}));
        // The midpoint at 0 and a change rate of 1 across and 0 upwards let the bar grow from its
        // left edge in width only.
        EXPECT_EQ(bar->getMidpoint(), tk::Vec2(0, 0));
        EXPECT_EQ(bar->getBarChangeRate(), tk::Vec2(1, 0));

        EXPECT_NE(game->getChildByTag(Game::TAG_MISSION_PANEL), nullptr);
        EXPECT_NE(game->getChildByTag(Game::TAG_MISSION_ICON), nullptr);
        EXPECT_EQ(game->getChildByTag(Game::TAG_MISSION_CAPTION) != nullptr, c.caption);
    }
}

TEST_F(MissionWindowTest, ThePanelFollowsTheMovesOfTheRunningGame) {
    // Cells 5 and 0 hold a second matching pair; dragging one onto the other is a single move and
    // takes the count from 36 to 37.
    startWithMission(1, 1, 36, {blue(5, 1), blue(0, 1)});
    dragCell(5, 0);
    stepFor(0.5f);
    EXPECT_EQ(textOf(game->getChildByTag(Game::TAG_MISSION_TEXT)), "37/200");
    EXPECT_TRUE(openWindows().empty()) << "a running mission opens no window by itself";
    savePng("mission_panel_running");
}

TEST_F(MissionWindowTest, TheSparkleWandersWithinItsBoxForever) {
    startWithMission(0, 0);
    // Lower left corner of the box. It is 206 wide and 39 high, so it spans 103 to either side of
    // the centre and 420 to 459 above it.
    const tk::Vec2 corner(game->getCentre().x - 103, game->getCentre().y + 420);
    std::vector<tk::Vec2> seen;
    for (int frame = 0; frame < 60; ++frame) {  // six seconds, a dozen jumps
        // Looked up again in each frame, so the test does not depend on the same node living for
        // the whole time.
        tk::Node* sparkle = game->getChildByTag(Game::TAG_MISSION_SPARKLE);
        ASSERT_NE(sparkle, nullptr);
        const tk::Vec2 at = sparkle->getPosition();
        EXPECT_GE(at.x, corner.x);
        EXPECT_LE(at.x, corner.x + 206);
        EXPECT_GE(at.y, corner.y);
        EXPECT_LE(at.y, corner.y + 39);
        // The small tolerance allows for float rounding at the lower end of the scale.
        EXPECT_GE(sparkle->getScale(), 0.2f - 1e-4f);
        EXPECT_LT(sparkle->getLocalZOrder(), game->getChildByTag(Game::TAG_MISSION_TEXT)->getLocalZOrder())
            << "the digits stay readable under it";
        // A position is recorded only when it differs from the last one, so the length counts
        // stops, not frames. More than two entries means at least two jumps.
        if (seen.empty() || seen.back() != at) seen.push_back(at);
        step(0.1f);
    }
    EXPECT_GT(seen.size(), 2u) << "the sparkle jumps to new points";
}

TEST_F(MissionWindowTest, TheWindowOfARunningMissionDescribesItAndPaysNothing) {
    startWithMission(1, 1, 37);
    const int diamonds = data->getDiamond();
    sounds.clear();
    tap(panelPoint());
    step(0.2f);
    Modal* window = topWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(played("se/click.mp3"));
    EXPECT_FALSE(played("se/mission_conp.mp3"));
    tk::Node* layer = window->getChildLayer();
    EXPECT_NE(layer->getChildByTag(Modal::CLOSE_BUTTON_TAG), nullptr);
    EXPECT_TRUE(showsText(layer, text("mission")));
    EXPECT_TRUE(showsText(layer, text("mission_description")));
    // The number in a text key is not the mission's number: mission 1 uses mission_5 and mission 0
    // uses mission_1. The key must contain "%s", because replace throws when find returns npos.
    std::string detail = text("mission_5");
    detail.replace(detail.find("%s"), 2, "200");
    EXPECT_TRUE(showsText(layer, detail));
    EXPECT_EQ(textOf(layer->getChildByTag(Game::TAG_MISSION_TEXT)), "37/200");
    EXPECT_NE(layer->getChildByTag(Game::TAG_MISSION_CAPTION), nullptr);
    EXPECT_TRUE(showsText(layer, "x 15"));
    ASSERT_NE(rewardButton(window), nullptr);
    EXPECT_FALSE(rewardButton(window)->isEnabled());
    savePng("mission_window_running");

    // The disabled button is tapped all the same, to show that neither the diamonds nor the
    // received count move.
    tapReward();
    EXPECT_EQ(data->getDiamond(), diamonds);
    EXPECT_EQ(data->getMissionReceived(), 1);

    tap({game->getCentre().x, 100});  // outside the window: it closes
    stepFor(0.4f);
    // The first check is satisfied as soon as the window starts closing; the second needs the node
    // to be gone.
    EXPECT_TRUE(openWindows().empty());
    EXPECT_EQ(game->getChildByTag(Game::TAG_WINDOW), nullptr);
}

TEST_F(MissionWindowTest, TheWindowOfAnAchievedMissionCanOnlyBeLeftByCollecting) {
    startWithMission(1, 0);
    ASSERT_NE(game->getHeader(), nullptr);
    const int diamonds = data->getDiamond();
    sounds.clear();
    // Opened by a direct call here, since no move was made that could have achieved the mission.
    game->showMissionWindow();
    step(0.2f);
    Modal* window = topWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(played("se/mission_conp.mp3"));
    EXPECT_NE(game->getChildByTag(Header::TAG_DIAMOND_BOX), nullptr) << "the diamond counter is shown";
    tk::Node* layer = window->getChildLayer();
    EXPECT_EQ(layer->getChildByTag(Modal::CLOSE_BUTTON_TAG), nullptr);
    EXPECT_TRUE(showsText(layer, text("mission_complete")));
    std::string detail = text("mission_1");
    detail.replace(detail.find("%s"), 2, "150");
    EXPECT_TRUE(showsText(layer, detail));
    EXPECT_TRUE(showsText(layer->getChildByTag(Game::TAG_MISSION_PANEL), "CLEAR"));
    EXPECT_EQ(textOf(layer->getChildByTag(Game::TAG_MISSION_TEXT)), "COMPLETE");
    EXPECT_EQ(layer->getChildByTag(Game::TAG_MISSION_CAPTION), nullptr);
    savePng("mission_window_complete");

    // The same point that closes the window of a running mission; here the very same window object
    // has to remain on top.
    tap({game->getCentre().x, 100});
    stepFor(0.4f);
    EXPECT_EQ(topWindow(), window) << "no tap-to-close without a close button";

    sounds.clear();
    // Taken before the first tap, because afterwards the window no longer counts as open and
    // rewardPoint() would give the off-screen point. The second tap thus lands on the closing
    // window and must not pay again: 15 diamonds, not 30.
    const tk::Vec2 reward = rewardPoint();
    tap(reward);
    tap(reward);  // a second tap on the closing window
    EXPECT_EQ(data->getDiamond(), diamonds + 15);
    EXPECT_EQ(data->getMissionReceived(), 1);
    EXPECT_TRUE(played("se/diamond.mp3"));
    EXPECT_FALSE(played("se/click.mp3")) << "the window closes silently";
    // Received has caught up with progress at 1, so the panel now shows mission 1 with the 10
    // moves the game started with. It changes at once, before the window has finished closing.
    EXPECT_EQ(textOf(game->getChildByTag(Game::TAG_MISSION_TEXT)), "10/200") << "the panel moved on";
    stepFor(0.4f);
    EXPECT_EQ(game->getChildByTag(Game::TAG_WINDOW), nullptr);
}

TEST_F(MissionWindowTest, TheBackKeyClosesTheWindowOfAnAchievedMissionAndTheDiamondCounterSlidesAway) {
    startWithMission(1, 0);
    game->showMissionWindow();
    stepFor(0.3f);
    ASSERT_NE(game->getChildByTag(Header::TAG_DIAMOND_BOX), nullptr);
    // The back key works even though the window has no close button and ignores taps outside it.
    pressBack();
    // A full second covers both the closing of the window and the counter sliding out after it.
    stepFor(1.0f);
    EXPECT_EQ(game->getChildByTag(Game::TAG_WINDOW), nullptr);
    EXPECT_EQ(game->getChildByTag(Header::TAG_DIAMOND_BOX), nullptr);
    EXPECT_EQ(data->getMissionReceived(), 0) << "left uncollected: the reward waits";
    savePng("mission_window_closed_by_back_key");
}

// The mission window over the continue window, collected (true) or left with the back key (false).
class MissionOverContinueTest : public MissionWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MissionOverContinueTest, AMoveThatMeetsAMissionAndLeavesNoMoveKeepsBothWindowsUsable) {
    // Finds the weakest weapon that defeats the level 4 enemy in one blow. Reading the game's own
    // tables keeps the test valid when the values are rebalanced, as long as some level is strong
    // enough to end the loop.
    int weaponLv = 1;
    while (data->getAttack(weaponLv) < data->getHp(4)) ++weaponLv;
    // Uses setBoard directly, because startWithMission would add its blue pair and so leave a move
    // open.
    setBoard(
        {blue(5, weaponLv), red(0, 4)});  // defeating the 180 hp enemy meets mission 0, then nothing moves
    start();
    dragCell(5, 0);
    stepFor(0.6f);
    ASSERT_EQ(openWindows().size(), 2u);
    // The front entry is the bottom window, so the mission window lies over the continue window
    // and takes the first input.
    EXPECT_EQ(openWindows().front()->getName(), "continueWindow");
    savePng("mission_window_over_continue_window");

    if (GetParam()) {
        tapReward();
        EXPECT_EQ(data->getDiamond(), 15);
    } else {
        // Gives exactly the price of continuing, so the button below can be used without the
        // mission's reward. Paying leaves 0 here and 15 - 5 = 10 in the collected case.
        data->setDiamond(5);
        pressBack();  // leaves the reward for later and the continue window open
    }
    stepFor(0.6f);
    // Only the mission window may go; the one beneath it must still be open and answer to a tap.
    ASSERT_EQ(openWindows().size(), 1u);
    Modal* continueWindow = openWindows().front();
    EXPECT_EQ(continueWindow->getName(), "continueWindow");
    EXPECT_NE(game->getChildByTag(Header::TAG_DIAMOND_BOX), nullptr)
        << "the continue window keeps the counter";
    tk::ui::Button* pay = rewardButton(continueWindow);  // its first button: continue for 5 diamonds
    ASSERT_NE(pay, nullptr);
    tap(continueWindow->getChildLayer()->convertToWorldSpace(pay->getPosition()));
    EXPECT_EQ(data->getContinueNum(), 1);
    EXPECT_EQ(data->getDiamond(), GetParam() ? 10 : 0);
}
INSTANTIATE_TEST_SUITE_P(CollectedOrLeft, MissionOverContinueTest, ::testing::Bool());

TEST_F(MissionWindowTest, AMoveThatMeetsTwoMissionsOpensTwoWindowsInARowWorthThirtyDiamonds) {
    int weaponLv = 1;
    while (data->getAttack(weaponLv) < data->getHp(4)) ++weaponLv;
    // Starting from 249, this one move reaches 250, beyond the 200 that mission 1 asks for, and
    // the same blow meets mission 0.
    startWithMission(0, 0, 249, {blue(5, weaponLv), red(0, 4)});  // a 180 hp enemy; 250 moves with this one
    const int diamonds = data->getDiamond();
    dragCell(5, 0);
    EXPECT_TRUE(openWindows().empty()) << "the window waits for the end of the turn";
    stepFor(0.5f);
    // The board accepts input again, so the window has come after the turn and not during it.
    EXPECT_FALSE(locked());
    ASSERT_EQ(openWindows().size(), 1u) << "defeating 150 hp opens the window by itself";
    EXPECT_EQ(textOf(game->getChildByTag(Game::TAG_MISSION_TEXT)), "COMPLETE");

    step(0.2f);
    tapReward();  // 15 for mission 0; mission 1 (200 moves) is met already
    EXPECT_EQ(data->getDiamond(), diamonds + 15);
    EXPECT_EQ(data->getMissionProgress(), 2);
    // The first window is closing and no longer counted, so the one found here is the second,
    // opened by the same tap.
    ASSERT_EQ(openWindows().size(), 1u);
    std::string detail = text("mission_5");
    detail.replace(detail.find("%s"), 2, "200");
    EXPECT_TRUE(showsText(topWindow()->getChildLayer(), detail));

    // Gives the second window time to appear before its button is tapped.
    step(0.2f);
    tapReward();  // 15 for mission 1; mission 2 (attack 250) is not met
    EXPECT_EQ(data->getDiamond(), diamonds + 30);
    EXPECT_EQ(data->getMissionReceived(), 2);
    // Progress stays at 2 while received catches up with it, which ends the chain: mission 2 is
    // now the running one and reads 0/1.
    EXPECT_EQ(data->getMissionProgress(), 2);
    stepFor(0.4f);
    EXPECT_EQ(game->getChildByTag(Game::TAG_WINDOW), nullptr);
    EXPECT_EQ(textOf(game->getChildByTag(Game::TAG_MISSION_TEXT)), "0/1");
}

TEST_F(MissionWindowTest, ASkillOpensTheWindowOnlyWhenItMeetsASkillCountMission) {
    struct Case {
        const char* what;
        int progress;
        bool opens;
    };
    // Progress and received are equal in both cases, so the mission is running when the skill is
    // used. Only mission 7 counts skills: its progress goes from 7 to 8, while mission 1 stays at
    // 1.
    const Case cases[] = {
        {"mission 7: use 1 skill", 7, true},
        {"mission 1: make 200 moves", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGame();
        startWithMission(c.progress, c.progress);
        // Fills the gauge by exactly the cost of one skill.
        data->addSkillGauge(Game::SKILL_COST);
        sounds.clear();
        // The results are checked without a step in between, so the mission must be judged within
        // the call itself.
        game->execSkill(5);
        EXPECT_EQ(data->getMissionProgress(), c.progress + (c.opens ? 1 : 0));
        EXPECT_EQ(openWindows().size(), c.opens ? 1u : 0u);
        EXPECT_EQ(played("se/mission_conp.mp3"), c.opens);
        // Compares two truth values, so the panel must read COMPLETE in the first case and must
        // not in the second.
        EXPECT_EQ(textOf(game->getChildByTag(Game::TAG_MISSION_TEXT)) == "COMPLETE", c.opens);
    }
}

TEST_F(MissionWindowTest, AfterTheLastMissionThereIsNoPanelAndNoWindow) {
    // With both counts at MISSION_COUNT, the next mission would lie one past the last, as they are
    // numbered from 0.
    startWithMission(DataManager::MISSION_COUNT, DataManager::MISSION_COUNT);
    // Relies on the mission tags being consecutive, with the panel first and the sparkle last.
    for (int tag = Game::TAG_MISSION_PANEL; tag <= Game::TAG_MISSION_SPARKLE; ++tag)
        EXPECT_EQ(game->getChildByTag(tag), nullptr) << tag;
    // Both ways of opening the window are tried: the tap where the panel would be, and the direct
    // call.
    tap(panelPoint());
    game->showMissionWindow();
    step(0.2f);
    EXPECT_EQ(game->getChildByTag(Game::TAG_WINDOW), nullptr);
}

}  // namespace
