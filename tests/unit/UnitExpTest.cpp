// The experience reward on the live unit screen: when the offer button shows, the window's amount, the
// reward of half the high score through the host's rewarded video with its ticker notice, and the refusals.
#include "Information.h"
#include "NativeCodeLauncher.h"
#include "Utils.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "unit/UnitFixture.h"

using namespace tk;

namespace {

class UnitExpTest : public UnitFixture {
  protected:
    // A player whose best game scored `highScore`, with `games` finished since the last reward.
    void setUp(int highScore, int games, bool videoReady) {
        data->addScore(highScore);
        data->clearBoard();
        data->setMoviePlayNum(games);
        setVideoReady(videoReady);
    }
    ui::Button* offerButton() const {
        return dynamic_cast<ui::Button*>(unit->getChildByTag(Unit::TAG_EXP_MOVIE_BUTTON));
    }
    Modal* openOffer() {
        tapCentre(offerButton());
        stepFor(0.2f);
        return window(Unit::EXP_WINDOW);
    }
    std::string amountShown(Modal* modal) const {
        auto* amount = dynamic_cast<Label*>(modal->getChildLayer()->getChildByName("amount"));
        return amount ? amount->getString() : "(none)";
    }
    size_t videoRequests() const { return host->callsOf("showVideo").size(); }
    const std::vector<InfoEntry>& notices() const {
        return dynamic_cast<Information*>(unit->getChildByTag(Unit::TAG_TICKER))->getEntries();
    }
};

TEST_F(UnitExpTest, TheOfferNeedsTwoFinishedGamesAndAReadyVideo) {
    struct Case {
        int games;
        bool videoReady;
        bool offered;
    };
    for (const Case& c :
         {Case{1, true, false}, Case{2, true, true}, Case{5, true, true}, Case{2, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.games << " games, video " << c.videoReady);
        resetGame();
        setUp(10, c.games, c.videoReady);
        start();
        ASSERT_EQ(offerButton() != nullptr, c.offered);
        if (!c.offered) continue;
        EXPECT_EQ(offerButton()->getLocalZOrder(), Unit::TAG_EXP_MOVIE_BUTTON);
        EXPECT_EQ(offerButton()->getAnchorPoint(), Vec2(0, 0.5f));
        EXPECT_EQ(offerButton()->getPosition(), Vec2(0, unit->getCentre().y + 410));
    }
}

TEST_F(UnitExpTest, HighScore7OffersAndPays3ThroughTheVideoWithATickerNotice) {
    setUp(7, 2, true);
    data->setExp(100);
    start();
    Modal* offer = openOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(played("se/click.mp3"));
    EXPECT_NE(labelShowing(offer, "Exp Chance!!"), nullptr);
    EXPECT_EQ(amountShown(offer), "+3");
    step(0);
    savePng("unit_exp_window_en");

    tapCentre(windowButton(offer, "receive"));
    EXPECT_EQ(videoRequests(), 1u);
    EXPECT_EQ(window(Unit::EXP_WINDOW), nullptr) << "closed at once";
    EXPECT_EQ(data->getExp(), 100) << "nothing before the video is watched";

    NativeCodeLauncher::didCompleteShowVideo();
    EXPECT_EQ(data->getExp(), 103);
    EXPECT_EQ(data->getMoviePlayNum(), 0);
    EXPECT_EQ(offerButton(), nullptr) << "the counter is 0: no offer";
    std::string message = text("get_exp");
    Utils::strReplace(message, "%s", "3");
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].kind, Information::KIND_EXP);
    EXPECT_EQ(notices()[0].message, message);
    stepFor(1.9f);
    EXPECT_EQ(notices().size(), 1u);
    stepFor(0.2f);
    EXPECT_TRUE(notices().empty());
}

TEST_F(UnitExpTest, HighScore0PaysNothingButStillResetsTheCounter) {
    setUp(0, 3, true);
    data->setExp(40);
    start();
    Modal* offer = openOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(amountShown(offer), "+0");
    tapCentre(windowButton(offer, "receive"));
    NativeCodeLauncher::didCompleteShowVideo();
    EXPECT_EQ(data->getExp(), 40);
    EXPECT_EQ(data->getMoviePlayNum(), 0);
}

TEST_F(UnitExpTest, WithoutAReadyVideoTheReceiveButtonAlertsAndTheWindowStays) {
    setUp(50, 2, true);
    start();
    Modal* offer = openOffer();
    ASSERT_NE(offer, nullptr);
    setVideoReady(false);
    tapCentre(windowButton(offer, "receive"));
    const auto alerts = host->callsOf("showAlertView");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(videoRequests(), 0u);
    EXPECT_EQ(window(Unit::EXP_WINDOW), offer);
    EXPECT_EQ(data->getMoviePlayNum(), 2);

    // A video that never reports completion pays nothing and keeps the offer.
    setVideoReady(true);
    tapCentre(windowButton(offer, "receive"));
    stepFor(1.0f);
    EXPECT_EQ(data->getMoviePlayNum(), 2);
    EXPECT_NE(offerButton(), nullptr);
}

}  // namespace

namespace {

// A skipped video leaves its continuation with the host: it holds no screen, so the unit screen goes when
// the player leaves it; a video earned later still pays the reward into the store.
TEST_F(UnitExpTest, ASkippedVideoDoesNotKeepTheScreenAlive) {
    setUp(10, 2, true);
    data->setExp(100);
    start();
    Modal* offer = openOffer();
    ASSERT_NE(offer, nullptr);
    tapCentre(windowButton(offer, "receive"));
    ASSERT_EQ(videoRequests(), 1u);
    const RefPtr<Unit> held(unit);
    runScene(Scene::create());
    stepFor(0.2f);
    EXPECT_EQ(held->getReferenceCount(), 1u) << "only the test holds the left screen";
    NativeCodeLauncher::didCompleteShowVideo();
    EXPECT_EQ(data->getExp(), 105);
    EXPECT_EQ(data->getMoviePlayNum(), 0);
}

}  // namespace
