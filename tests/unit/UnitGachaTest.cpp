// The gacha on the live unit screen: the offer window, paying exactly the price, refusing 99 diamonds,
// drawing every missing unit with the complete state in the last result, a seeded draw, and the back key.
#include <set>

#include "Game.h"
#include "Header.h"
#include "engine/Director.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Menu.h"
#include "engine/support/Random.h"
#include "support/VirtualPad.h"
#include "unit/UnitFixture.h"

using namespace tk;

namespace {

// Draws units from the gacha on a live unit screen by pressing its real buttons, then compares the
// stored data, the nodes on screen and the recorded sounds. A test sets the diamonds, calls
// start(), opens the offer and presses the button that yes() finds. One window carries the offer,
// the result and the complete state in turn, so the helpers search its child layer afresh on each
// call and the tests keep a single Modal pointer.
class UnitGachaTest : public UnitFixture {
  protected:
    // Opens the offer window with the wiggling box button.
    Modal* openOffer() {
        // The box has no tag to look up, so it is recognised by its place: the first child of a
        // Menu at local z-order 0. A second menu at that order would be tapped as well.
        for (Node* child : unit->getChildren()) {
            auto* menu = dynamic_cast<Menu*>(child);
            if (menu && menu->getLocalZOrder() == 0) tapCentre(menu->getChildren()[0]);
        }
        // Gives the window 0.2 s before the lookup. The result may still be null, so callers
        // assert on it before using it.
        stepFor(0.2f);
        return window(Unit::GACHA_WINDOW);
    }
    // The yes button, or null when the window shows the complete state.
    ui::Button* yes(Modal* modal) const { return windowButton(modal, "yes"); }
    // Found by its text, the price of 100. A test can keep the pointer and follow the label's
    // colour through a refusal.
    Label* price(Modal* modal) const { return labelShowing(modal->getChildLayer(), "100"); }
    bool complete(Modal* modal) const {
        // Only direct children of the child layer are examined; a picture nested deeper would not
        // count.
        for (Node* child : modal->getChildLayer()->getChildren())
            if (shows(child, "gacha_complete.png")) return true;
        return false;
    }
    // The unit shown by the result, -1 when none.
    int shownUnit(Modal* modal) const {
        // Compares each child with every unit's picture and returns the first match: a child
        // showing gacha_chara_3.png gives 3.
        for (Node* child : modal->getChildLayer()->getChildren())
            for (int index = 0; index < DataManager::UNIT_COUNT; ++index)
                if (shows(child, "gacha_chara_" + std::to_string(index) + ".png")) return index;
        return -1;
    }
    // The diamond box hangs directly on the unit screen, not under the header node. "(none)" keeps
    // a missing label apart from a real "0".
    std::string headerDiamonds() const {
        Node* box = unit->getChildByTag(Header::TAG_DIAMOND_BOX);
        auto* text = box ? dynamic_cast<Label*>(box->getChildByTag(Header::TAG_DIAMOND_LABEL)) : nullptr;
        return text ? text->getString() : "(none)";
    }
};

TEST_F(UnitGachaTest, ExactlyThePriceDrawsOnceShowsTheNewUnitAndLeavesNothing) {
    // Exactly one draw's price, so the first Yes leaves 0 and the second must be refused.
    data->setDiamond(100);
    start();
    Modal* offer = openOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getLocalZOrder(), Unit::TAG_WINDOW) << "below the header";
    EXPECT_NE(labelShowing(offer, "Premium Gift"), nullptr);
    EXPECT_NE(labelShowing(offer, text("gacha_description")), nullptr);
    ASSERT_NE(yes(offer), nullptr);
    EXPECT_NE(windowButton(offer, "no"), nullptr);
    EXPECT_FALSE(complete(offer));

    tapCentre(yes(offer));
    EXPECT_EQ(data->getDiamond(), 0);
    // A fresh player already owns unit 0, so one draw makes two.
    EXPECT_EQ(data->getUnitNum(), 2);
    EXPECT_EQ(headerDiamonds(), "0");
    EXPECT_TRUE(played("se/diamond.mp3"));
    EXPECT_TRUE(played("se/gacha.mp3"));
    EXPECT_EQ(window(Unit::GACHA_WINDOW), offer) << "the result reuses the offer window";
    EXPECT_NE(labelShowing(offer, "New Unit Get!!"), nullptr);
    EXPECT_EQ(labelShowing(offer, "Premium Gift"), nullptr);
    const int drawn = shownUnit(offer);
    // Unit 0 is owned from the start, so a draw must show 1 or higher; this also rejects the -1 of
    // a missing picture. It is an assert because the number is used as an index below.
    ASSERT_GT(drawn, 0);
    EXPECT_EQ(data->getUnitLv(drawn), 1);
    EXPECT_NE(labelShowing(offer, text("skill_" + std::to_string(drawn))), nullptr);
    EXPECT_NE(labelShowing(offer, text("open_box2")), nullptr);
    bool sparkles = false;
    for (Node* child : offer->getChildLayer()->getChildren())
        sparkles |= dynamic_cast<ParticleSystem*>(child) != nullptr;
    EXPECT_TRUE(sparkles);
    // The roster behind the window must follow the draw too: picture, "new" mark, level-up button
    // and a tappable select button for the drawn unit.
    EXPECT_TRUE(shows(column("chara", drawn), "main_chara_" + std::to_string(drawn) + "_0.png"));
    EXPECT_TRUE(shows(column("new", drawn), "customize_chara_new.png"));
    EXPECT_NE(levelUpButton(drawn), nullptr);
    EXPECT_NE(dynamic_cast<ui::Button*>(column("select", drawn)), nullptr);
    step(0);
    savePng("unit_gacha_result_en");

    // Again at once, now with no diamonds: refused.
    sounds.clear();
    tapCentre(yes(offer));
    EXPECT_EQ(data->getDiamond(), 0);
    EXPECT_EQ(data->getUnitNum(), 2);
    EXPECT_TRUE(played("se/error.mp3"));
    // Meaningful only because the sounds were cleared after the paid draw, which had played this
    // one.
    EXPECT_FALSE(played("se/gacha.mp3"));
}

TEST_F(UnitGachaTest, ADrawByControllerAloneWithTheListScrolledByTheShoulders) {
    GamePads pads;
    VirtualPad pad(pads);
    data->setDiamond(100);
    start();
    // The shoulders scroll the unit list a view at a time.
    const float left = unit->getRoster()->getInnerContainerPosition().x;
    pad.press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    // Scrolling right moves the inner container towards negative x, so the new x must lie more
    // than 300 below the old one.
    EXPECT_LT(unit->getRoster()->getInnerContainerPosition().x, left - 300);
    pad.press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(unit->getRoster()->getInnerContainerPosition().x, left);
    // Finds the same box as openOffer() but does not tap it, since here it has to be reached by
    // focus.
    Node* box = nullptr;
    for (Node* child : unit->getChildren())
        if (auto* menu = dynamic_cast<Menu*>(child); menu && menu->getLocalZOrder() == 0)
            box = menu->getChildren()[0];
    ASSERT_NE(box, nullptr);
    // A acts on whatever has the focus, so the test stops here if the box cannot be reached.
    ASSERT_TRUE(
        pad.focusWith(SDL_CONTROLLER_BUTTON_DPAD_DOWN, unit, [box](Node* item) { return item == box; }));
    pad.press(SDL_CONTROLLER_BUTTON_A);
    stepFor(0.2f);
    Modal* offer = window(Unit::GACHA_WINDOW);
    ASSERT_NE(offer, nullptr);
    ui::Button* yesButton = yes(offer);
    ASSERT_NE(yesButton, nullptr);
    ASSERT_TRUE(pad.focusWith(SDL_CONTROLLER_BUTTON_DPAD_DOWN, unit,
                              [yesButton](Node* item) { return item == yesButton; }));
    pad.press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(data->getDiamond(), 0);
    EXPECT_EQ(data->getUnitNum(), 2);
    EXPECT_GT(shownUnit(offer), 0);
    // B closes the result, as the back key does.
    stepFor(0.5f);
    pad.press(SDL_CONTROLLER_BUTTON_B);
    stepFor(0.5f);
    EXPECT_EQ(window(Unit::GACHA_WINDOW), nullptr);
}

TEST_F(UnitGachaTest, NinetyNineDiamondsFlashThePriceAndSpendNothing) {
    // One diamond short of the price.
    data->setDiamond(99);
    start();
    Modal* offer = openOffer();
    ASSERT_NE(offer, nullptr);
    savePng("unit_gacha_offer_en");
    // Taken before the tap, so the very label that was offered is followed from white to red and
    // back.
    Label* shownPrice = price(offer);
    ASSERT_NE(shownPrice, nullptr);
    tapCentre(yes(offer));
    // A small step lets the flash begin before the colour is read.
    step(0.01f);
    EXPECT_EQ(shownPrice->getColor(), (Color3B{255, 0, 0}));
    EXPECT_TRUE(played("se/error.mp3"));
    EXPECT_FALSE(played("se/gacha.mp3"));
    EXPECT_EQ(data->getDiamond(), 99);
    EXPECT_EQ(data->getUnitNum(), 1);
    // Longer than the 0.4 s the flash lasts.
    stepFor(0.5f);
    EXPECT_EQ(shownPrice->getColor(), Color3B::WHITE);
    EXPECT_EQ(window(Unit::GACHA_WINDOW), offer) << "stays open";

    tapCentre(windowButton(offer, "no"));
    EXPECT_EQ(window(Unit::GACHA_WINDOW), nullptr);
}

TEST_F(UnitGachaTest, SixDrawsOwnEveryUnitOnceAndTheSixthResultIsAlreadyComplete) {
    // Six draws at 100 each leave 50, so the draws end for lack of units and not of diamonds.
    data->setDiamond(650);
    start();
    Modal* offer = openOffer();
    std::set<int> drawn;
    for (int draw = 1; draw <= 6; ++draw) {
        SCOPED_TRACE(draw);
        ASSERT_NE(yes(offer), nullptr);
        tapCentre(yes(offer));
        // A set ignores duplicates, so its size equals the draw number only if every result
        // differed. A single -1 would pass that check but fails the comparison with 1 to 6 below.
        drawn.insert(shownUnit(offer));
        EXPECT_EQ(drawn.size(), size_t(draw)) << "a unit not owned before";
        EXPECT_EQ(complete(offer), draw == 6);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(data->getDiamond(), 50);
    EXPECT_EQ(data->getGachaRestNum(), 0);
    EXPECT_EQ(yes(offer), nullptr) << "the yes picture does nothing";
    EXPECT_NE(labelShowing(offer, text("complete_detail")), nullptr);
    for (int index = 0; index < DataManager::UNIT_COUNT; ++index) EXPECT_GT(data->getUnitLv(index), 0);
    step(0);
    savePng("unit_gacha_complete_en");

    sounds.clear();
    // Calls the draw directly, past the missing yes button, to show that it spends and changes
    // nothing when no unit is left.
    unit->gachaResult();
    EXPECT_TRUE(played("se/gacha.mp3")) << "called anyway: only its sound";
    EXPECT_EQ(data->getDiamond(), 50);
    EXPECT_NE(labelShowing(offer, text("complete_detail")), nullptr);

    tapCentre(windowButton(offer, "no"));
    stepFor(0.5f);
    // openOffer() runs first and && stops on null, so complete() is not reached without a window.
    EXPECT_EQ(openOffer() != nullptr && complete(window(Unit::GACHA_WINDOW)), true)
        << "a new offer shows the complete state";
}

TEST_F(UnitGachaTest, ASeedDecidesTheDraws) {
    // Each run starts from a reset game. The seed is set after the reset, so random numbers used
    // earlier cannot shift the draws; 300 diamonds pay for the three.
    const auto drawsWithSeed = [this](std::uint32_t seed) {
        resetGame();
        Random::seedShared(seed);
        data->setDiamond(300);
        start();
        Modal* offer = openOffer();
        std::vector<int> units;
        for (int draw = 0; draw < 3; ++draw) {
            tapCentre(yes(offer));
            // Read before the next tap replaces the result in the same window.
            units.push_back(shownUnit(offer));
        }
        return units;
    };
    const std::vector<int> first = drawsWithSeed(12);
    EXPECT_EQ(drawsWithSeed(12), first);
    // Pins the actual units, so a change in how the draw uses the random numbers shows up even
    // when two equal seeds still agree.
    EXPECT_EQ(first, (std::vector<int>{5, 3, 4})) << "the draws of seed 12";
}

TEST_F(UnitGachaTest, TheBackKeyClosesTheOpenWindowFirstThenSavesAndReturnsToThePlayScreen) {
    start();
    data->setDiamond(300);
    Modal* offer = openOffer();
    ASSERT_NE(offer, nullptr);
    stepFor(0.5f);
    pressKey(KeyCode::KEY_BACK);
    stepFor(0.5f);
    EXPECT_EQ(window(Unit::GACHA_WINDOW), nullptr);
    EXPECT_EQ(runningScene(), unit) << "only the window closed";

    // A new value after the window has closed: finding 250 after the restart cannot come from a
    // save made at the first back key.
    data->setDiamond(250);
    pressKey(KeyCode::KEY_BACK);
    // Lets the scene change take place without advancing the clock.
    step(0);
    EXPECT_NE(dynamic_cast<Game*>(runningScene()), nullptr);
    EXPECT_EQ(restartGame()->getDiamond(), 250) << "saved on the way out";
}

}  // namespace

namespace {

// The refused Yes shows its red, jumping price for its whole 0.4 s at every animation speed: at Instant it
// would otherwise be over before the next frame is drawn.
TEST_F(UnitGachaTest, TheRefusedPriceStaysRedLongEnoughToSeeAtEverySpeed) {
    for (auto [speed, locale] :
         {std::pair{AnimationSpeed::NORMAL, "en"}, std::pair{AnimationSpeed::FAST, "en"},
          std::pair{AnimationSpeed::INSTANT, "en"}, std::pair{AnimationSpeed::INSTANT, "ja"}}) {
        SCOPED_TRACE(testing::Message() << "speed " << int(speed) << " " << locale);
        resetGame();
        // The language must be set before the texts are loaded, and both before start() builds the
        // labels.
        data->setLanguageType(std::string(locale) == "en" ? 0 : 9);
        TranslateManager::getInstance()->load();
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(std::string("images/image_") + locale +
                                                                ".plist");
        data->setDiamond(99);
        start();
        Modal* offer = openOffer();
        ASSERT_NE(offer, nullptr);
        stepFor(0.3f);
        Label* shownPrice = price(offer);
        ASSERT_NE(shownPrice, nullptr);
        // Set only once the window is open, so the tested speed applies to the refusal and not to
        // the opening.
        Director::getInstance()->setAnimationSpeed(speed);
        tapCentre(yes(offer));
        const float frame = 1.0f / 30;
        for (int frames = 0; frames < 4; ++frames) step(frame);  // 0.13 s: still red at any speed
        EXPECT_EQ(shownPrice->getColor(), (Color3B{255, 0, 0}));
        if (speed == AnimationSpeed::INSTANT) savePng(std::string("unit_gacha_refused_instant_") + locale);
        // With the four frames before, about 0.73 s have passed, well beyond the 0.4 s flash.
        stepFor(0.6f, frame);
        EXPECT_EQ(shownPrice->getColor(), Color3B::WHITE);
        // The director is shared, so the speed would otherwise carry over into the next pass or
        // test. The asserts that can leave the loop early stand before the speed is changed.
        Director::getInstance()->setAnimationSpeed(AnimationSpeed::NORMAL);
    }
}

}  // namespace
