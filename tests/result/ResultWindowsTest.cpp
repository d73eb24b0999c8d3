// The end of a game on the live play scene: the continue window's layouts and prices, paying with
// diamonds or a video, refusals, giving up, the result's rewards granted once across a restart of the
// app, the high-score stamp, review, restart and sharing the result.
#include <memory>

#include "Header.h"
#include "Modal.h"
#include "NativeCodeLauncher.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/support/FileUtils.h"
#include "engine/ui/Button.h"
#include "platform/HostMethodIds.h"
#include "platform/HostMethods.h"
#include "platform/RecordingHost.h"
#include "platform/UrlOpener.h"
#include "play/PlayFixture.h"
#include "tessark_config.h"

using namespace tk;
using tk::platform::HostMethods;
using tk::platform::RecordingHost;
namespace host = tk::platform::host;

namespace {

constexpr Color3B kTextColor = TranslateManager::kTextColor;

// Runs the play scene against a recorded host: the tests set what the host answers, tap real
// buttons, and then read the stored data, the open windows and the recorded calls.
class ResultWindowsTest : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // Handlers left from elsewhere go first, so that the recorder is the only one answering.
        HostMethods::instance().clear();
        recorder = std::make_unique<RecordingHost>(HostMethods::instance(), TESSARK_HOST_CLASS);
        // These calls need no particular answer; kIsReadyVideo is left out because startLostGame
        // gives it a value for each test.
        for (const auto& id : {host::kShowVideo, host::kShowAlertView, host::kShowProgress,
                               host::kDismissProgress, host::kOpenShareDialog, host::kSendScreen})
            recorder->answer(id);
    }

    void TearDown() override {
        // The recorder was built on the host methods and goes before they are cleared, in the
        // reverse order of SetUp.
        recorder.reset();
        HostMethods::instance().clear();
        PlayFixture::TearDown();
    }

    // A board of strong enemies only (no move left) after `continuesUsed` continues, with the game's
    // score; the scene opens with its end-of-game window popped in.
    void startLostGame(int continuesUsed, bool videoReady, int score = 0) {
        // Everything the window depends on, video, board, continues and score, is in place before
        // start, since the lost board is judged as the scene opens. With no cards named, the board
        // is 25 red enemies.
        recorder->answer(host::kIsReadyVideo, videoReady);
        setBoard({});
        data->setContinueNum(continuesUsed);
        data->addScore(score);
        start();
        stepFor(0.2f);
    }

    // Goes through the translations, so the expected captions follow the language loaded at the
    // moment.
    static std::string text(const std::string& key) {
        return TranslateManager::getInstance()->getString(key);
    }
    static std::string priceText(int price) {
        std::string caption = text("remove_red_diamond");
        Utils::strReplace(caption, "%s", std::to_string(price));
        return caption;
    }

    // The open (not closing) window of that name on the play scene.
    Modal* window(const std::string& name) const {
        // Children that are not windows fail the cast and are passed over. A window on its way out
        // can still be a child for a while, so the close flag is what separates it from an open
        // one.
        for (Node* child : game->getChildren()) {
            auto* modal = dynamic_cast<Modal*>(child);
            if (modal && modal->getName() == name && modal->getCloseOkFlg()) return modal;
        }
        return nullptr;
    }
    static float windowHeight(Modal* modal) {
        return modal->getChildLayer()->getChildByName("win")->getContentSize().height;
    }
    // Looks at the direct children of the window's layer only and keeps their order; a button
    // nested deeper would not be counted.
    static std::vector<ui::Button*> buttons(Modal* modal) {
        std::vector<ui::Button*> found;
        for (Node* child : modal->getChildLayer()->getChildren())
            if (auto* button = dynamic_cast<ui::Button*>(child)) found.push_back(button);
        return found;
    }
    // Searches depth first and returns the first label with exactly this text, or null. The root
    // itself is not compared.
    static Label* labelShowing(Node* root, const std::string& shown) {
        for (Node* child : root->getChildren()) {
            auto* label = dynamic_cast<Label*>(child);
            if (label && label->getString() == shown) return label;
            if (Label* inside = labelShowing(child, shown)) return inside;
        }
        return nullptr;
    }
    // Finds a button by the label inside it, so a test needs neither tags nor positions. Null when
    // no button shows the caption, which several tests use to prove that an offer is absent.
    ui::Button* buttonShowing(Modal* modal, const std::string& caption) const {
        for (ui::Button* button : buttons(modal))
            if (labelShowing(button, caption)) return button;
        return nullptr;
    }
    // The window must not be null. A missing caption fails the test but returns from this helper
    // only; the calling test goes on without the tap.
    void tapButton(Modal* modal, const std::string& caption) {
        ui::Button* button = buttonShowing(modal, caption);
        ASSERT_NE(button, nullptr) << caption;
        // Half the content size is the button's middle in its own coordinates; the tap needs it in
        // world coordinates.
        tap(button->convertToWorldSpace(
            Vec2(button->getContentSize().width, button->getContentSize().height) * 0.5f));
    }
    int countOf(CardType type) const {
        int count = 0;
        // The comparison counts as 1 or 0.
        for (const CardStruct& card : data->getBoard()) count += card.type == type;
        return count;
    }

    std::unique_ptr<RecordingHost> recorder;
};

TEST_F(ResultWindowsTest, ContinueWindowShowsTheLayoutAndPriceOfEachContinue) {
    struct Case {
        const char* what;
        int continuesUsed;
        bool videoReady;
        float height;
        size_t buttons;
        const char* count;
        int price;
    };
    // The price is 5 for each continue used plus 5, and the count is 3 less those used: after one
    // continue 10 and 2/3, after two 15 and 1/3. The video is offered only for the first continue,
    // so the last two cases have two buttons although a video is ready.
    const Case cases[] = {
        {"first game over, video ready", 0, true, 540, 3, "3/3", 5},
        {"first game over, no video", 0, false, 470, 2, "3/3", 5},
        {"after one continue, video ready", 1, true, 470, 2, "2/3", 10},
        {"after two continues", 2, true, 470, 2, "1/3", 15},
    };
    const Vec2 centre{384, 512};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left behind, its open window included.
        resetGame();
        startLostGame(c.continuesUsed, c.videoReady);
        Modal* continueWindow = window("continueWindow");
        ASSERT_NE(continueWindow, nullptr);
        EXPECT_EQ(window("resultWindow"), nullptr);
        EXPECT_EQ(windowHeight(continueWindow), c.height);
        EXPECT_EQ(buttons(continueWindow).size(), c.buttons);
        EXPECT_NE(labelShowing(continueWindow, c.count), nullptr);
        ui::Button* pay = buttonShowing(continueWindow, priceText(c.price));
        ASSERT_NE(pay, nullptr);
        // The window with two buttons sets them 35 lower. Paying then stands at 512 - 10 - 35 =
        // 467 instead of 502, and giving up at 512 - 102 - 35 = 375 instead of 512 - 194 = 318.
        const float o = c.buttons == 3 ? 0 : 35;
        EXPECT_EQ(pay->getPosition(), Vec2(centre.x, centre.y - 10 - o));
        ui::Button* giveUp = buttonShowing(continueWindow, text("give_up"));
        ASSERT_NE(giveUp, nullptr);
        EXPECT_EQ(giveUp->getPositionY(), centre.y - (c.buttons == 3 ? 194 : 102) - o);
        // The video button must be there exactly when there are three buttons.
        EXPECT_EQ(buttonShowing(continueWindow, text("remove_red_reward_video")) != nullptr, c.buttons == 3);
        EXPECT_TRUE(played("se/result.mp3"));
        if (c.continuesUsed == 0 && c.videoReady) savePng("continue_window_video");
    }
}

// No two buttons of the continue (No Moves Left) and result windows touch, and all stand inside the window
// and clear of its texts, with and without the video offer and the review; in English and Japanese.
TEST_F(ResultWindowsTest, TheEndOfGameButtonsStandApartInsideTheirWindows) {
    // Three used continues lead straight to the result. Two earlier games make this one the third,
    // from which the review is offered.
    const struct {
        const char* what;
        int continuesUsed, gamesBefore;
        bool videoReady;
        const char* name;
    } cases[] = {{"continue with video", 0, 0, true, "continueWindow"},
                 {"continue without video", 1, 0, true, "continueWindow"},
                 {"result with review", 3, 2, false, "resultWindow"},
                 {"result without review", 3, 0, false, "resultWindow"}};
    for (const auto& [type, locale] : {std::pair{0, "en"}, std::pair{9, "ja"}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.what);
            resetGame();
            // Language, texts and the pictures of that language are all changed before the scene
            // starts, because the windows take them when they are built.
            data->setLanguageType(type);
            TranslateManager::getInstance()->load();
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(std::string("images/image_") + locale +
                                                                    ".plist");
            data->setPlayNum(c.gamesBefore);
            data->addScore(1234);
            startLostGame(c.continuesUsed, c.videoReady, 1234);
            stepFor(0.5f);
            Modal* open = window(c.name);
            ASSERT_NE(open, nullptr);
            Node* frame = open->getChildLayer()->getChildByName("win");
            // Frame, buttons and labels are children of the same layer, so their bounding boxes
            // share one coordinate system and can be compared directly.
            const Rect inside = frame->getBoundingBox();
            const std::vector<ui::Button*> all = buttons(open);
            // With fewer than two buttons the comparison of pairs below would pass without
            // checking anything.
            ASSERT_GE(all.size(), 2u);
            for (size_t i = 0; i < all.size(); ++i) {
                const Rect box = all[i]->getBoundingBox();
                EXPECT_GE(box.getMinY(), inside.getMinY() + 20) << i;
                EXPECT_LE(box.getMaxY(), inside.getMaxY() - 20) << i;
                for (size_t j = i + 1; j < all.size(); ++j) {
                    const Rect other = all[j]->getBoundingBox();
                    // The vertical space between the two, whichever is higher; negative when they
                    // overlap in height. For boxes from 100 to 160 and 170 to 230 it is the larger
                    // of 10 and -130, so 10. Buttons side by side would fail, as only the height
                    // counts.
                    const float gap =
                        std::max(other.getMinY() - box.getMaxY(), box.getMinY() - other.getMaxY());
                    EXPECT_GE(gap, 4.0f) << "buttons " << i << " and " << j;
                }
                for (Node* child : open->getChildLayer()->getChildren()) {
                    auto* label = dynamic_cast<Label*>(child);
                    // Hidden and empty labels cover nothing the player can see.
                    if (label && label->isVisible() && !label->getString().empty()) {
                        EXPECT_FALSE(label->getBoundingBox().intersectsRect(box)) << label->getString();
                    }
                }
            }
            // The name tells the pictures apart, for example resultWindow_review_en.
            savePng(std::string(c.name) + "_" + (c.gamesBefore ? "review_" : "") +
                    (c.videoReady && c.continuesUsed == 0 ? "video_" : "") + locale);
        }
    }
}

// The continue window's icon buttons (diamonds, video) keep their captions clear of the icon and inside the
// button, in English and in Japanese, whose captions are long enough to reach the icon when centred.
TEST_F(ResultWindowsTest, TheContinueButtonsCaptionsStandClearOfTheirIcons) {
    for (const auto& [type, locale] : {std::pair{0, "en"}, std::pair{9, "ja"}}) {
        SCOPED_TRACE(locale);
        resetGame();
        data->setLanguageType(type);
        TranslateManager::getInstance()->load();
        startLostGame(0, true);
        Modal* open = window("continueWindow");
        ASSERT_NE(open, nullptr);
        int checked = 0;
        for (ui::Button* button : buttons(open)) {
            Label* caption = nullptr;
            Sprite* icon = nullptr;
            for (Node* child : button->getChildren()) {
                // The button's own backgrounds are sprites too, so the normal and pressed ones are
                // excluded; what remains is the icon.
                if (auto* label = dynamic_cast<Label*>(child))
                    caption = label;
                else if (auto* sprite = dynamic_cast<Sprite*>(child); sprite &&
                                                                      sprite != button->getRendererNormal() &&
                                                                      sprite != button->getRendererClicked())
                    icon = sprite;
            }
            // A button without an icon, such as the one for giving up, has nothing to keep clear
            // of.
            if (!caption || !icon) continue;
            ++checked;
            // Caption and icon are both children of the button, so the boxes are in its
            // coordinates, where its right edge is its content width.
            const Rect text = caption->getBoundingBox();
            EXPECT_GE(text.getMinX(), icon->getBoundingBox().getMaxX()) << caption->getString();
            EXPECT_LE(text.getMaxX(), button->getContentSize().width) << caption->getString();
        }
        // Guards the loop above: if no icon were recognised, it would pass without comparing
        // anything.
        EXPECT_EQ(checked, 2) << "the diamonds and the video buttons";
        savePng(std::string("continue_window_icons_") + locale);
    }
}

TEST_F(ResultWindowsTest, TheFourthGameOverGoesStraightToTheResult) {
    // A video is ready, yet with all three continues used it must not bring the continue window
    // back.
    startLostGame(3, true);
    EXPECT_EQ(window("continueWindow"), nullptr);
    Modal* result = window("resultWindow");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(windowHeight(result), 580);
    EXPECT_TRUE(played("se/result2.mp3"));
}

TEST_F(ResultWindowsTest, ASecondJudgementOfTheSameLostBoardOpensNoSecondWindow) {
    // Counts open windows of any name, so a second one of either kind is noticed.
    const auto openWindows = [this] {
        int count = 0;
        for (Node* child : game->getChildren()) {
            auto* modal = dynamic_cast<Modal*>(child);
            count += modal && modal->getCloseOkFlg();
        }
        return count;
    };
    for (int continuesUsed : {0, 3}) {
        SCOPED_TRACE(continuesUsed);
        resetGame();
        startLostGame(continuesUsed, true);
        ASSERT_EQ(openWindows(), 1);
        // Judges the unchanged board once more while its window is already open.
        game->checkMove();
        stepFor(0.2f);
        EXPECT_EQ(openWindows(), 1);
    }
}

// Covers both windows, since each is the only way on from a board without moves.
TEST_F(ResultWindowsTest, TheBackKeyLeavesTheEndOfGameWindowsOpen) {
    for (auto [continuesUsed, name] : {std::pair{0, "continueWindow"}, std::pair{3, "resultWindow"}}) {
        SCOPED_TRACE(name);
        resetGame();
        startLostGame(continuesUsed, true);
        stepFor(1.0f);  // settled
        pressBack();
        stepFor(0.5f);
        EXPECT_NE(window(name), nullptr) << "closed, it would leave a board without moves and no way on";
    }
}

TEST_F(ResultWindowsTest, PayingDiamondsTurnsSixEnemiesAndCountsTheContinue) {
    // 12 diamonds less the price of 10 for the second continue leave 2. Of the 25 enemies 6 turn
    // yellow and 19 stay red.
    data->setDiamond(12);
    startLostGame(1, false);
    tapButton(window("continueWindow"), priceText(10));
    EXPECT_EQ(data->getDiamond(), 2);
    EXPECT_EQ(data->getContinueNum(), 2);
    EXPECT_EQ(countOf(CardType::Yellow), 6);
    EXPECT_EQ(countOf(CardType::Red), 19);
    EXPECT_TRUE(played("se/diamond.mp3"));
    stepFor(0.4f);
    EXPECT_EQ(window("continueWindow"), nullptr) << "closed; the new skill cards can merge";
}

TEST_F(ResultWindowsTest, TooFewDiamondsFlashesThePriceAndChangesNothing) {
    // One diamond short of the first price of 5.
    data->setDiamond(4);
    startLostGame(0, true);
    Modal* continueWindow = window("continueWindow");
    Label* price = labelShowing(continueWindow, priceText(5));
    ASSERT_NE(price, nullptr);
    const auto boardBefore = data->getBoard();
    tapButton(continueWindow, priceText(5));
    // A frame of no length: it lets the flash begin without moving it on, so the label is read at
    // its full red.
    step(0);
    EXPECT_EQ(price->getColor(), Color3B(255, 0, 0));
    EXPECT_TRUE(played("se/error.mp3"));
    EXPECT_FALSE(played("se/diamond.mp3"));
    stepFor(0.5f);
    // The flash must leave no trace: the colour and the scale are back where they were.
    EXPECT_EQ(price->getColor(), kTextColor);
    EXPECT_EQ(price->getScaleY(), 1.0f);
    EXPECT_EQ(data->getDiamond(), 4);
    EXPECT_EQ(data->getContinueNum(), 0);
    EXPECT_EQ(data->getBoard().size(), boardBefore.size());
    EXPECT_EQ(countOf(CardType::Red), 25);
    // The very same window, not one closed and opened again.
    EXPECT_EQ(window("continueWindow"), continueWindow);
}

TEST_F(ResultWindowsTest, AWatchedVideoTurnsFiveEnemiesOnceAndTheNextOfferCostsTen) {
    startLostGame(0, true);
    tapButton(window("continueWindow"), text("remove_red_reward_video"));
    EXPECT_EQ(recorder->callsOf("showVideo").size(), 1u);
    EXPECT_EQ(data->getContinueNum(), 0) << "nothing until the host reports the video watched";
    NativeCodeLauncher::didCompleteShowVideo();
    // The host reports the same video a second time. It must change nothing: the continues stay at
    // 1 and the yellow cards at 5, not 10.
    NativeCodeLauncher::didCompleteShowVideo();
    EXPECT_EQ(data->getContinueNum(), 1);
    EXPECT_EQ(countOf(CardType::Yellow), 5);
    stepFor(0.4f);
    EXPECT_EQ(window("continueWindow"), nullptr);

    // The same board without a move again: one continue used, so no video and the price is 10.
    setBoard({});
    // The video still counts as ready here, so its missing button comes from the continue already
    // used.
    game->checkMove();
    stepFor(0.2f);
    Modal* next = window("continueWindow");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(windowHeight(next), 470);
    EXPECT_EQ(buttons(next).size(), 2u);
    EXPECT_NE(labelShowing(next, "2/3"), nullptr);
    EXPECT_NE(buttonShowing(next, priceText(10)), nullptr);
}

TEST_F(ResultWindowsTest, AVideoThatIsNoLongerReadyAsksToWaitAndKeepsTheWindow) {
    startLostGame(0, true);
    // Ready when the window opened but gone at the tap, so the button has to ask the host again
    // instead of relying on the earlier answer.
    recorder->answer(host::kIsReadyVideo, false);
    tapButton(window("continueWindow"), text("remove_red_reward_video"));
    const auto alerts = recorder->callsOf("showAlertView");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(std::get<std::string>(alerts[0].args.at(0)), text("movie_wait"));
    EXPECT_TRUE(recorder->callsOf("showVideo").empty());
    EXPECT_NE(window("continueWindow"), nullptr);
    EXPECT_EQ(data->getContinueNum(), 0);
}

TEST_F(ResultWindowsTest, GivingUpOpensTheResultAndGrantsTheScoreOnce) {
    // Starting from 100 shows that the score is added and does not replace the experience: 100 +
    // 1234 = 1334.
    data->setExp(100);
    startLostGame(0, false, 1234);
    tapButton(window("continueWindow"), text("give_up"));
    stepFor(0.4f);
    EXPECT_EQ(window("continueWindow"), nullptr);
    ASSERT_NE(window("resultWindow"), nullptr);
    // The result shows the score with its thousands separated.
    EXPECT_NE(labelShowing(window("resultWindow"), "1,234"), nullptr);
    EXPECT_EQ(data->getExp(), 1334);
    EXPECT_EQ(data->getPlayNum(), 1);
    EXPECT_EQ(data->getMoviePlayNum(), 1);
    EXPECT_EQ(data->getContinueNum(), 0) << "giving up uses no continue";
    savePng("result_window");

    game->showResult();  // shown a second time in the same game
    EXPECT_EQ(data->getExp(), 1334);
    EXPECT_EQ(data->getPlayNum(), 1);
}

TEST_F(ResultWindowsTest, TheResultShownAgainAfterARestartOfTheAppGrantsNothing) {
    startLostGame(3, false, 500);  // no continue left: the result at once
    ASSERT_NE(window("resultWindow"), nullptr);
    EXPECT_EQ(data->getExp(), 500);
    EXPECT_EQ(data->getPlayNum(), 1);

    // The app closes and opens again: the state comes back from the save store alone.
    runScene(tk::Scene::create());
    DataManager::destroyInstance();
    // The fixture's pointer still refers to the destroyed instance and must be renewed before its
    // next use.
    data = DataManager::getInstance();
    // Read before the scene starts, so these values can only have come from the store.
    EXPECT_TRUE(data->isDisplayedResult());
    EXPECT_EQ(data->getExp(), 500);
    EXPECT_EQ(data->getContinueNum(), 3);
    start();
    stepFor(0.2f);
    ASSERT_NE(window("resultWindow"), nullptr) << "the finished board ends in the result again";
    EXPECT_EQ(data->getExp(), 500);
    EXPECT_EQ(data->getPlayNum(), 1);
    EXPECT_EQ(data->getMoviePlayNum(), 1);
}

TEST_F(ResultWindowsTest, AGivenUpGameOpensItsResultAgainOnTheNextStartAndOffersNoContinue) {
    // Enough for any continue, so a missing offer is not a matter of price. No continue was used
    // either, which leaves the result already shown as the reason.
    data->setDiamond(50);
    startLostGame(0, false, 500);
    tapButton(window("continueWindow"), text("give_up"));
    stepFor(0.4f);
    ASSERT_NE(window("resultWindow"), nullptr);
    EXPECT_EQ(data->getExp(), 500);

    // The same order as in the restart above: leave the scene, destroy the data, then fetch the
    // new instance.
    runScene(tk::Scene::create());  // quit and start again
    DataManager::destroyInstance();
    data = DataManager::getInstance();
    start();
    stepFor(0.2f);
    EXPECT_EQ(window("continueWindow"), nullptr) << "a game whose result was shown is over";
    ASSERT_NE(window("resultWindow"), nullptr);
    EXPECT_EQ(data->getExp(), 500);
    EXPECT_EQ(data->getPlayNum(), 1);
    EXPECT_EQ(data->getDiamond(), 50);
}

TEST_F(ResultWindowsTest, ANewHighScoreIsStampedWithSparklesThatGoAway) {
    startLostGame(3, false, 9000);
    ASSERT_TRUE(data->isHighScore());
    Modal* result = window("resultWindow");
    ASSERT_NE(result, nullptr);
    // The tag is shared with another layer, so the cast decides whether the node found is the
    // sparkles.
    auto* sparkles = dynamic_cast<ParticleSystem*>(game->getChildByTag(403));
    ASSERT_NE(sparkles, nullptr);
    EXPECT_TRUE(sparkles->isAutoRemoveOnFinish());
    stepFor(0.6f);
    EXPECT_TRUE(played("se/highscore.mp3"));
    Node* stamp = nullptr;
    // The stamp is recognised by its final rotation of 720 degrees, two full turns. Finding it
    // therefore also shows that its turning has ended.
    for (Node* child : result->getChildLayer()->getChildren())
        if (child->getRotation() == 720) stamp = child;
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->getScale(), 1.0f);
    savePng("result_window_high_score");
    stepFor(3.0f);
    // The game-services layer keeps the tag it shares with the sparkles.
    EXPECT_EQ(dynamic_cast<ParticleSystem*>(game->getChildByTag(403)), nullptr);
}

TEST_F(ResultWindowsTest, TheReviewIsOfferedFromTheThirdFinishedGameUntilTapped) {
    std::vector<std::vector<std::string>> launched;
    // Records the command instead of starting a program, and reports success to the caller. It
    // holds a reference to the local list, so it must be replaced before this test returns.
    auto previous = tk::platform::setProgramLauncher([&launched](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    struct Case {
        const char* what;
        int gamesBefore, reviewFlg;
        bool offered;
    };
    // The game lost here counts as well: two games before make it the third. A review already
    // tapped outweighs the number of games.
    const Case cases[] = {
        {"first game", 0, 0, false},
        {"second game", 1, 0, false},
        {"third game", 2, 0, true},
        {"after the review was tapped", 5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGame();
        data->setPlayNum(c.gamesBefore);
        data->setReviewFlg(c.reviewFlg);
        startLostGame(3, false);
        EXPECT_EQ(buttonShowing(window("resultWindow"), text("review_txt")) != nullptr, c.offered);
    }
    // Tapped once: the flag is stored, the store page opens, and the next result offers no review.
    resetGame();
    data->setPlayNum(2);
    data->setReviewFlg(0);
    startLostGame(3, false);
    tapButton(window("resultWindow"), text("review_txt"));
    // Put back before the ASSERT below, which can leave the test early and would otherwise leave a
    // launcher writing to a list that no longer exists.
    tk::platform::setProgramLauncher(previous);
    EXPECT_EQ(data->getReviewFlg(), 1);
    ASSERT_EQ(launched.size(), 1u);
    // The store page is the last argument of the command and must contain the app's id.
    EXPECT_NE(launched[0].back().find(TESSARK_APP_STORE_ID), std::string::npos);
    // Removed by hand, so that the window looked up next is the new one and not this.
    window("resultWindow")->removeFromParent();
    game->showResult();
    EXPECT_EQ(buttonShowing(window("resultWindow"), text("review_txt")), nullptr);
}

TEST_F(ResultWindowsTest, RestartDealsAFreshBoardAndTheNextResultGrantsAgain) {
    startLostGame(3, false, 300);
    // Restart clears the three things tied to the finished game, its continues, its shown result
    // and its score, but not the experience.
    tapButton(window("resultWindow"), text("restart"));
    EXPECT_EQ(data->getContinueNum(), 0);
    EXPECT_FALSE(data->isDisplayedResult());
    EXPECT_EQ(data->getScore(), 0);
    // 25 cards at 0.05 s are dealt in 1.25 s, so 2 s leave time to spare.
    stepFor(2.0f);  // 25 cards, one every 0.05 s
    EXPECT_EQ(window("resultWindow"), nullptr);
    EXPECT_EQ(cardCount(), 25);
    EXPECT_FALSE(locked());
    EXPECT_EQ(data->getExp(), 300);

    data->addScore(200);
    // Restart cleared the mark of the shown result, so this one grants again: 300 + 200 = 500, and
    // a second game is counted.
    game->showResult();
    EXPECT_EQ(data->getExp(), 500);
    EXPECT_EQ(data->getPlayNum(), 2);
}

TEST_F(ResultWindowsTest, RestartDuringTheExperienceCountLeavesNoCounterOverTheNewBoard) {
    startLostGame(3, false, 5000);
    Node* header = game->getChildByTag(Game::TAG_HEADER);
    // The box exists only while the count runs. If it were gone already, the checks after the
    // restart would prove nothing.
    ASSERT_NE(header->getChildByTag(Header::TAG_EXP_BOX), nullptr) << "the experience is still counting";
    tapButton(window("resultWindow"), text("restart"));
    stepFor(0.1f, 1.0f / 30);
    EXPECT_EQ(header->getChildByTag(Header::TAG_EXP_BOX), nullptr);
    // Looked at again later, in case something still pending from the old count brings the box
    // back.
    stepFor(2.0f, 1.0f / 30);
    EXPECT_EQ(header->getChildByTag(Header::TAG_EXP_BOX), nullptr);
    // The full score is there although the count was cut short, so the grant does not wait for the
    // animation.
    EXPECT_EQ(data->getExp(), 5000);
    savePng("restart_during_experience_count");
}

TEST_F(ResultWindowsTest, AFreshBoardAfterRestartHintsItsMovesAfterThreeIdleSeconds) {
    startLostGame(3, false, 300);
    tapButton(window("resultWindow"), text("restart"));
    // Time runs from the tap on restart, dealing included: no hint at 2.9 s, and with the next 0.2
    // s the hint is on at 3.1 s.
    stepFor(2.9f);
    const std::vector<int> movable = data->getBlinkCardGrids();
    // An empty list would make front() invalid and let the loop at the end pass without a single
    // card.
    ASSERT_FALSE(movable.empty());
    EXPECT_FALSE(blinking(movable.front()));
    stepFor(0.2f);
    // Every movable card must blink, not just the first.
    for (int cell : movable) EXPECT_TRUE(blinking(cell)) << cell;
}

TEST_F(ResultWindowsTest, SharingPutsThePictureAndTheHighScoreIntoTheShareDialog) {
    startLostGame(3, false, 4321);
    tapButton(window("resultWindow"), text("share_score"));
    EXPECT_EQ(recorder->callsOf("showProgress").size(), 1u);
    // The window is hidden for the capture only; it must be visible again once the picture is
    // taken.
    EXPECT_FALSE(game->getChildByTag(Game::TAG_WINDOW)->isVisible()) << "left out of the picture";
    step(0.1f);  // the capture is served with the next frame
    step(0.1f);
    EXPECT_TRUE(window("resultWindow")->isVisible());
    EXPECT_EQ(recorder->callsOf("sendScreen").size(), 1u);
    const auto shares = recorder->callsOf("openShareDialog");
    ASSERT_EQ(shares.size(), 1u);
    std::string expected = text("share_text1");
    // The text carries its own mark for the score, which is filled in with the thousands
    // separated.
    Utils::strReplace(expected, "%s2", "4,321");
    EXPECT_EQ(std::get<std::string>(shares[0].args.at(0)), expected);
    const std::string picture = std::get<std::string>(shares[0].args.at(1));
    EXPECT_NE(picture.find("screenshot.png"), std::string::npos);
    // The path handed to the dialog must lead to a picture that has really been written by then.
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(picture));
}

}  // namespace
