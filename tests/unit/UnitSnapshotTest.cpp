// Pictures of the unit screen to look at (TESSARK_TEST_OUTPUT): a fresh roster in English, Japanese and
// Korean, a full roster at mixed levels, and two ticker notices; and what the screen changed surviving a
// quit and a new start.
#include "AppDelegate.h"
#include "GameEvents.h"
#include "Information.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "unit/UnitFixture.h"

using namespace tk;

namespace {

// Sets up typical states of the unit screen, saves pictures of them for a person to look at, and
// checks a few key nodes so that an empty or wrong screen does not pass unnoticed. The last test
// instead carries level-ups, a draw and a chosen member through a quit and a restart, comparing
// the reloaded data and the rebuilt screen.
class UnitSnapshotTest : public UnitFixture {};

TEST_F(UnitSnapshotTest, FreshRosterInThreeLanguages) {
    struct Language {
        int type;
        const char* locale;
    };
    // Pairs the stored language number with the locale name used for the atlases and the picture
    // files.
    for (const Language& language : {Language{0, "en"}, Language{9, "ja"}, Language{8, "ko"}}) {
        SCOPED_TRACE(language.locale);
        resetGame();
        data->setLanguageType(language.type);
        TranslateManager::getInstance()->load();
        // The frames of the previous language go first, so none of them can stay in use in the
        // next picture.
        SpriteFrameCache::getInstance().removeSpriteFrames();
        loadAtlases(language.locale);
        start();
        stepFor(1.0f);
        EXPECT_NE(labelShowing(unit, text("setting0")), nullptr);
        EXPECT_FALSE(savePng(std::string("unit_fresh_") + language.locale).empty());
    }
    // The translations are shared, so English is put back for whatever runs next.
    data->setLanguageType(0);
    TranslateManager::getInstance()->load();
}

TEST_F(UnitSnapshotTest, EveryUnitOwnedAtMixedLevelsWithTheThreeLooksOfAdvancedUnits) {
    // One level per unit index, chosen around the steps at 50 and 100: 49 is just below the first,
    // 50 just on it.
    const int levels[] = {100, 100, 100, 49, 50, 12, 1};
    for (int index = 0; index < DataManager::UNIT_COUNT; ++index) data->setUnitLv(index, levels[index]);
    // Must follow the levels, because the cycle starts from look 2, which level 100 gives.
    data->changeUnitImageType(1);  // 2 -> 0
    data->changeUnitImageType(1);  // 0 -> 1
    data->changeUnitImageType(2);  // 2 -> 0
    data->addUnit(4);
    data->addUnit(1);
    data->setExp(123456);
    data->setDiamond(340);
    setVideoReady(true);
    data->setMoviePlayNum(2);
    start();
    stepFor(1.0f);
    for (int index : {0, 1, 2})
        EXPECT_TRUE(shows(column("chara", index), "main_chara_" + std::to_string(index) + "_" +
                                                      std::to_string(data->getUnitImageType(index)) +
                                                      ".png"));
    EXPECT_EQ(data->getUnitImageType(0), 2);
    EXPECT_EQ(data->getUnitImageType(1), 1);
    EXPECT_EQ(data->getUnitImageType(2), 0);
    savePng("unit_full_left_en");
    unit->getRoster()->jumpToRight();
    // Updates the screen after the jump, so that the picture shows the right end.
    step(0);
    savePng("unit_full_right_en");
}

TEST_F(UnitSnapshotTest, TwoTickerNoticesStackAboveTheSkillMembers) {
    start();
    // Passed to the events by address, so both entries have to outlive the dispatch calls.
    InfoEntry diamonds{Information::KIND_DIAMOND, "You received 10 diamonds!", 2.0f};
    InfoEntry exp{Information::KIND_EXP, "You received 300 Exp!", 2.0f};
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchCustomEvent(GameEvent::ADD_INFO, &diamonds);
    dispatcher->dispatchCustomEvent(GameEvent::ADD_INFO, &exp);
    // Well inside the 2 s given to each notice, so both are still present when counted.
    step(0.1f);
    auto* ticker = dynamic_cast<Information*>(unit->getChildByTag(Unit::TAG_TICKER));
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->getChildrenCount(), 2u);
    savePng("unit_ticker_en");
}

TEST_F(UnitSnapshotTest, LevelUpsMembersAndDrawsSurviveQuittingAndStartingAgain) {
    // Pays for exactly two level-ups, 1 to 2 and 2 to 3, so the experience must end at 0.
    data->setExp(data->getLvUpCost(1) + data->getLvUpCost(2));
    data->setDiamond(100);
    start();
    unit->gachaResult();  // a draw as the payment would make it, in a window of its own
    ASSERT_NE(window(Unit::GACHA_WINDOW), nullptr);
    window(Unit::GACHA_WINDOW)->close(true);
    stepFor(0.5f);
    // Starts at 1 because unit 0 is owned from the start; after a single draw only one other unit
    // has a level.
    int drawn = -1;
    for (int index = 1; index < DataManager::UNIT_COUNT; ++index)
        if (data->getUnitLv(index) > 0) drawn = index;
    ASSERT_GT(drawn, 0);
    tapInRoster(levelUpButton(0));
    tapInRoster(levelUpButton(0));
    tapInRoster(column("select", drawn));
    ASSERT_EQ(data->getUnitLv(0), 3);

    AppDelegate().applicationDidEnterBackground();  // what closing the window runs
    Director::getInstance()->startAnimation();
    // The fixture's pointer must be replaced, or the checks below would read the data from before
    // the restart.
    data = restartGame();
    EXPECT_EQ(data->getUnitLv(0), 3);
    EXPECT_EQ(data->getExp(), 0);
    EXPECT_EQ(data->getUnitLv(drawn), 1);
    EXPECT_EQ(data->getUnitSlot(1), drawn);
    // Builds a second screen from the reloaded data, showing that the slot picture is restored as
    // well as the number.
    start();
    EXPECT_TRUE(shows(slot(1), "main_chara_" + std::to_string(drawn) + "_0.png"));
}

}  // namespace
