// The tutorial played from a first launch with injected taps and swipes on the stepped clock: every state
// in order up to the play screen, and the edge cases around it (swipes the script does not ask for, the
// refused swipes that still move it on, the spawned cards' kinds, double taps, the next launches).
#include <algorithm>

#include "AudioManager.h"
#include "Game.h"
#include "TranslateManager.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "tutorial/TutorialFixture.h"

namespace {

class TutorialTest : public TutorialFixture {
  protected:
    // The text key of each text state.
    const std::map<int, int> kTexts{{2, 0},  {4, 1},  {6, 2},  {8, 3},  {11, 4}, {12, 5},
                                    {14, 6}, {16, 7}, {19, 8}, {20, 9}, {22, 10}};

    bool played(const std::string& file) const {
        return std::any_of(sounds.begin(), sounds.end(), [&](const std::string& line) {
            return line.find("/" + file) != std::string::npos;
        });
    }
    std::vector<CardStruct> board() const {
        std::vector<CardStruct> cards;
        for (int n = 0; n < 9; ++n) cards.push_back(data()->getCardStruct(n));
        return cards;
    }
    static bool sameBoard(const std::vector<CardStruct>& a, const std::vector<CardStruct>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const CardStruct& x, const CardStruct& y) {
                              return x.type == y.type && x.lv == y.lv && x.gridNo == y.gridNo;
                          });
    }
    // What a gesture state shows: the finger and the spotlight (a clipping node with its hole cut out).
    void expectGestureHint() const {
        EXPECT_NE(child(Tutorial::TAG_FINGER), nullptr);
        auto* spotlight = dynamic_cast<tk::ClippingNode*>(child(Tutorial::TAG_SPOTLIGHT));
        ASSERT_NE(spotlight, nullptr);
        EXPECT_TRUE(spotlight->isInverted());
        EXPECT_NE(spotlight->getStencil(), nullptr);
        EXPECT_EQ(window(), nullptr);
    }
};

// In English and Japanese, with snapshots of the steps to look at.
class TutorialPlayTest : public TutorialTest, public ::testing::WithParamInterface<int> {
  protected:
    void snapshot(int shown) {
        const std::string locale = TranslateManager::getInstance()->getLocale();
        savePng("tutorial_" + locale + "_state_" + (shown < 10 ? "0" : "") + std::to_string(shown));
    }
};

TEST_P(TutorialPlayTest, AFirstLaunchPlaysEveryStepFromTheGiftToAFreshFiveByFiveBoard) {
    useLanguage(GetParam());
    launch();
    ASSERT_NE(tutorial(), nullptr) << "a new player is taught first";
    EXPECT_EQ(AudioManager::getInstance()->getCurrentPlayFileName(), "bgm/op.mp3");
    // 0: the gift intro, its light turning 60 degrees a second.
    for (int tag : {Tutorial::TAG_INTRO_DIMMER, Tutorial::TAG_INTRO_LIGHT, Tutorial::TAG_GIFT_BOX,
                    Game::TAG_TUTORIAL_HINT})
        EXPECT_NE(child(tag), nullptr) << tag;
    const float turned = child(Tutorial::TAG_INTRO_LIGHT)->getRotation();
    stepFor(0.5f);
    EXPECT_NEAR(child(Tutorial::TAG_INTRO_LIGHT)->getRotation() - turned, 30, 0.5);
    EXPECT_NE(child(Tutorial::TAG_INTRO_LIGHT)->getColor(), tk::Color3B::WHITE) << "the light changes colour";
    snapshot(0);

    // 1: tapping anywhere opens the gift: the first unit's window.
    playStep();
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(child(Tutorial::TAG_GIFT_BOX), nullptr);
    EXPECT_TRUE(played("se/diamond.mp3") && played("se/gacha.mp3"));
    ASSERT_TRUE(waitForWindowButton());
    EXPECT_TRUE(windowShows("New Unit Get!!"));
    EXPECT_TRUE(windowShows(text("skill_0")));
    stepFor(0.5f);
    snapshot(1);

    // 2: the first text, then its OK deals the board one card per 0.2 s behind the lock.
    playStep();
    ASSERT_EQ(state(), 2);
    playStep();
    EXPECT_EQ(state(), 4) << "the deal's state passes at once";
    stepFor(0.3f);
    EXPECT_TRUE(locked());
    EXPECT_EQ(cardNodes().size(), 1u);
    EXPECT_NE(cardNode(0), nullptr) << "dealt in cell order";
    stepFor(1.6f);
    EXPECT_EQ(cardNodes().size(), 9u);
    const std::vector<CardStruct> dealt{
        {CardType::Red, 2, 0}, {CardType::Red, 1, 1},    {CardType::Blue, 1, 2},
        {CardType::Red, 1, 3}, {CardType::Blue, 1, 4},   {CardType::Yellow, 1, 5},
        {CardType::Red, 1, 6}, {CardType::Yellow, 1, 7}, {CardType::Red, 1, 8}};
    EXPECT_TRUE(sameBoard(board(), dealt));
    EXPECT_EQ(data()->getGrid(), 3);

    // 4 to 22: each step in turn.
    while (state() < 22) {
        const int now = state();
        SCOPED_TRACE("state " + std::to_string(now));
        if (kTexts.count(now)) {
            ASSERT_TRUE(waitForWindowButton(4));
            const std::string key = "tutorial_" + std::to_string(kTexts.at(now));
            EXPECT_TRUE(windowShows(text(key))) << key;
        }
        if (now == 20) snapshot(now);
        if (now == 20) {
            EXPECT_EQ(data()->getSkillGauge(), Game::SKILL_COST);
            EXPECT_NE(skillButton(), nullptr);
            EXPECT_NE(child(Game::TAG_TUTORIAL_HINT), nullptr) << "the tap bubble";
            EXPECT_NE(child(Tutorial::TAG_SPOTLIGHT), nullptr) << "on the unit";
        }
        const std::vector<CardStruct> before = board();
        const std::set<Card*> nodesBefore = cardNodes();
        const int movesBefore = data()->getMoveNum();
        if (kScriptedSwipes.count(now)) {
            for (int i = 0; i < 10 && (window() || !child(Tutorial::TAG_FINGER)); ++i) step(0.1f);
            expectGestureHint();
            if (now == 5 || now == 9 || now == 17) {
                stepFor(0.5f);  // the finger halfway along its swipe
                snapshot(now);
            }
            EXPECT_EQ(child(Tutorial::TAG_SWIPE_BANNER) != nullptr, now == 5)
                << "the banner of the first swipe";
        }
        playStep();
        ASSERT_GT(state(), now) << "the step moved the script on";
        EXPECT_EQ(state(), now + 1);
        if (now == 7 || now == 15) {
            EXPECT_TRUE(sameBoard(board(), before)) << "the rules refuse the swipe";
            EXPECT_EQ(data()->getMoveNum(), movesBefore);
            EXPECT_TRUE(played("se/panel_no.mp3"));
        } else if (kScriptedSwipes.count(now)) {
            EXPECT_EQ(data()->getMoveNum(), movesBefore + 1);
            std::vector<Card*> spawned;
            for (Card* card : cardNodes())
                if (!nodesBefore.count(card)) spawned.push_back(card);
            ASSERT_EQ(spawned.size(), 1u);
            EXPECT_EQ(spawned[0]->getCardType(), now == 9 ? CardType::Blue : CardType::Yellow);
            EXPECT_EQ(data()->getCardStruct(spawned[0]->getGridNo()).lv, 1);
        }
        if (now == 21) {
            EXPECT_EQ(child(Game::TAG_TUTORIAL_HINT), nullptr) << "the tap on the unit took the bubble";
            EXPECT_EQ(data()->getSkillGauge(), 0) << "the skill was used";
        }
        if (kTexts.count(state()) || state() == 8 || state() == 16) {
            EXPECT_EQ(child(Tutorial::TAG_FINGER), nullptr) << "a text step takes the hints away";
        }
    }

    // 22: the last text; its OK ends the tutorial on a fresh 5 x 5 game.
    ASSERT_TRUE(waitForWindowButton());
    EXPECT_TRUE(windowShows(text("tutorial_10")));
    snapshot(22);
    EXPECT_EQ(child(Tutorial::TAG_SPOTLIGHT), nullptr);
    auto& frames = tk::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.isSpriteFramesWithFileLoaded("images/tutorial.plist"));
    playStep();
    step(0);
    step(0);
    EXPECT_EQ(state(), Tutorial::END_STATE);
    EXPECT_TRUE(data()->getTutorialEndFlg());
    ASSERT_NE(dynamic_cast<Game*>(runningScene()), nullptr);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("images/tutorial.plist"))
        << "the lesson's atlas is let go with its scene";
    stepFor(2.0f);
    EXPECT_EQ(data()->getGrid(), 5);
    EXPECT_EQ(cardNodes().size(), 25u);
    EXPECT_EQ(data()->getMoveNum(), 0) << "a new game";

    // The next launch goes straight to the play screen.
    DataManager::destroyInstance();
    launch();
    EXPECT_NE(dynamic_cast<Game*>(runningScene()), nullptr);
    EXPECT_EQ(tutorial(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EnglishAndJapanese, TutorialPlayTest, ::testing::Values(0, 9));

TEST_F(TutorialTest, InTheFirstSwipeStepOnlyTheWeaponOntoTheEnemyPlays) {
    playUntil(5);
    const std::vector<CardStruct> dealt = board();
    for (Swipe other : {Swipe{2, 1}, Swipe{4, 3}, Swipe{4, 7}}) {
        SCOPED_TRACE(std::to_string(other.from) + " onto " + std::to_string(other.to));
        swipe(other.from, other.to);
        EXPECT_EQ(state(), 5);
        EXPECT_TRUE(sameBoard(board(), dealt));
        EXPECT_EQ(data()->getMoveNum(), 0);
    }
    swipe(4, 1);
    EXPECT_EQ(state(), 6);
    EXPECT_EQ(data()->getMoveNum(), 1);
}

TEST_F(TutorialTest, TheRefusedSwipeOfTheSeventhStepStillMovesOnToTheThirdText) {
    playUntil(7);
    const std::vector<CardStruct> before = board();
    swipe(1, 0);
    EXPECT_EQ(state(), 8);
    EXPECT_TRUE(sameBoard(board(), before));
    EXPECT_EQ(cardNode(1)->getPosition(), cell(1)) << "the weapon bounced back";
    ASSERT_TRUE(waitForWindowButton());
    EXPECT_TRUE(windowShows(text("tutorial_3")));
}

TEST_F(TutorialTest, ADoubleTapOnNextOrOkMovesTheScriptOnOnce) {
    launch();
    playStep();  // the gift
    for (int expected : {2, 12}) {
        if (expected == 12) {
            while (state() < 11) playStep();
        }
        SCOPED_TRACE("from state " + std::to_string(expected - 1));
        ASSERT_TRUE(waitForWindowButton());
        const tk::Vec2 button = centreOf(windowButton());
        tap(button);
        step(0.05f);
        tap(button);
        stepFor(1.0f);
        EXPECT_EQ(state(), expected);
        int windows = 0;
        for (tk::Node* node : runningScene()->getChildren()) windows += node->getTag() == Game::TAG_WINDOW;
        EXPECT_EQ(windows, 1) << "one window for the next step";
    }
}

TEST_F(TutorialTest, EnterOpensTheGiftBoxAsATapDoes) {
    launch();
    ASSERT_NE(tutorial(), nullptr);
    ASSERT_EQ(state(), 0);
    pressKey(tk::KeyCode::KEY_ENTER);
    EXPECT_EQ(state(), 1);
}

TEST_F(TutorialTest, AStoreWrittenDuringTheTutorialStartsAtTheGiftAgain) {
    playUntil(15);
    data()->save();                  // what leaving the app does; nothing is written before the end
    DataManager::destroyInstance();  // the game is killed
    launch();
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(state(), 0);
    EXPECT_NE(child(Tutorial::TAG_GIFT_BOX), nullptr);
    EXPECT_EQ(cardNodes().size(), 0u);
}

}  // namespace

namespace {

// The texts of the tutorial in every language, each window opened on its own: the text stays inside its
// window, above the OK button and left of the step picture; the unit's skill stays above the next button;
// the swipe hint fits its banner's plate.
TEST_F(TutorialTest, EveryTextFitsItsWindowInEveryLanguage) {
    for (int language : {0, 9, 8, 1}) {
        useLanguage(language);
        SCOPED_TRACE(TranslateManager::getInstance()->getLocale());
        std::map<int, int> windows = kTexts;
        windows[1] = -1;  // the gift's window, with the unit's skill
        for (const auto& [textState, key] : windows) {
            SCOPED_TRACE("state " + std::to_string(textState));
            data()->setTutorialState(textState);
            runScene(Tutorial::scene());
            ASSERT_TRUE(waitForWindowButton());
            const std::string wanted = key < 0 ? text("skill_0") : text("tutorial_" + std::to_string(key));
            tk::Label* label = nullptr;
            for (tk::Node* node : window()->getChildLayer()->getChildren())
                if (auto* candidate = dynamic_cast<tk::Label*>(node);
                    candidate && candidate->getString() == wanted)
                    label = candidate;
            ASSERT_NE(label, nullptr);
            const tk::Rect box = label->getBoundingBox();
            const tk::Rect button = windowButton()->getBoundingBox();
            const tk::Vec2 c = tutorial()->getCentre();
            const float windowTop = key < 0 ? c.y + 250 : c.y + 10,
                        windowBottom = key < 0 ? c.y - 250 : c.y - 290;
            EXPECT_GE(box.getMinX(), c.x - 384);
            EXPECT_LE(box.getMaxX(), key < 0 ? c.x + 384 : c.x + 60) << "clear of the step picture's frame";
            EXPECT_LE(box.getMaxY(), windowTop - 26) << "clear of the rail along the window's top";
            EXPECT_GT(box.getMinY(), button.getMaxY()) << "above the button";
            EXPECT_GT(button.getMinY(), windowBottom);
        }
        data()->setTutorialState(5);
        runScene(Tutorial::scene());
        tk::Node* banner = child(Tutorial::TAG_SWIPE_BANNER);
        ASSERT_NE(banner, nullptr);
        ASSERT_EQ(banner->getChildrenCount(), 1u);
        EXPECT_LE(banner->getChildren().front()->getContentSize().width, 584) << "inside the plate";
    }
}

}  // namespace

namespace {

// The tutorial, which shows no high score, shows no empty high-score plate either (its place is as dark as
// the sky beside it, under the gift's dimmer and while the board is dealt); the play screen after it has the
// plate under its high score. Frames of the first screen and the board in English and Japanese.
TEST_F(TutorialTest, NoEmptyHighScorePlateStandsOnTheTutorialsScreen) {
    const tk::Vec2 plate{384 - 207, 512 + 445}, beside{384 - 207 - 120, 512 + 445};
    auto brightness = [](tk::Color4B c) { return int(c.r) + int(c.g) + int(c.b); };
    auto plateStandsOut = [&] { return brightness(pixelAt(plate)) - brightness(pixelAt(beside)) > 150; };
    for (const auto& [type, locale] : {std::pair{0, "en"}, std::pair{9, "ja"}}) {
        SCOPED_TRACE(locale);
        DataManager::destroyInstance();
        useLanguage(type);
        launch();
        ASSERT_NE(tutorial(), nullptr);
        stepFor(0.5f);
        EXPECT_FALSE(plateStandsOut()) << "no plate on the first screen";
        savePng(std::string("tutorial_first_screen_") + locale);
        for (int guard = 0; guard < 20 && state() < 4; ++guard) playStep();
        ASSERT_EQ(state(), 4);  // the board being dealt, before the swipe banner takes the top
        stepFor(0.5f);
        EXPECT_FALSE(plateStandsOut()) << "no plate on the board";
        savePng(std::string("tutorial_board_") + locale);
    }
    for (int guard = 0; guard < 60 && tutorial(); ++guard) playStep();
    stepFor(1.0f);
    ASSERT_EQ(tutorial(), nullptr);
    EXPECT_TRUE(plateStandsOut()) << "the play screen's high score stands on its plate";
}

}  // namespace
