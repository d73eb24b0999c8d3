// The unit screen on a live scene: construction and drawing order, the roster of a fresh player, level-ups
// (49 -> 50, 99 -> 100, not enough experience), the skill-member rules, switching pictures, the total bonus
// and the header's close button, driven by taps and the stepped clock.
#include "AudioManager.h"
#include "Game.h"
#include "Header.h"
#include "Information.h"
#include "Utils.h"
#include "engine/Director.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Menu.h"
#include "engine/ui/FocusRing.h"
#include "unit/UnitFixture.h"

using namespace tk;

namespace {

// Drives the unit screen with taps, drags and a stepped clock, and checks that the roster columns,
// the member slots, the header and the sounds agree with the stored data. Levels and experience
// are set before start(), so the screen is built from them; later changes come from the screen's
// own buttons. The helpers turn stored state into the expected picture name or read a text off a
// node. They look nodes up on each call, so they see what the screen shows after a change.
class UnitScreenTest : public UnitFixture {
  protected:
    // A level above 0 is what makes a unit owned; this does not put it into a member slot.
    void own(int index, int lv) { data->setUnitLv(index, lv); }
    // Works out the picture from the data, not from the screen: unit 1 at level 60 with look 1
    // gives main_chara_1_1.png, and a unit at level 0 gives its "_s" picture.
    std::string pictureFrame(int index) const {
        const int lv = data->getUnitLv(index);
        return lv > 0 ? "main_chara_" + std::to_string(index) + "_" +
                            std::to_string(data->getUnitImageType(index)) + ".png"
                      : "main_chara_" + std::to_string(index) + "_s.png";
    }
    // The remove button is the first Button among the slot picture's children. A missing slot also
    // gives null, so a null result alone does not prove that the slot is there.
    Node* minusOf(int s) const {
        Node* picture = slot(s);
        if (!picture) return nullptr;
        for (Node* child : picture->getChildren())
            if (dynamic_cast<ui::Button*>(child)) return child;
        return nullptr;
    }
    // Accepts a null node, because dynamic_cast of null is null; "(none)" then fails a comparison
    // readably instead of crashing.
    std::string label(Node* node) const {
        auto* text = dynamic_cast<Label*>(node);
        return text ? text->getString() : "(none)";
    }
    // Unlike the diamond box, the experience box is a child of the header itself.
    std::string headerExp() const {
        auto* header = dynamic_cast<Header*>(unit->getChildByTag(Unit::TAG_HEADER));
        Node* box = header ? header->getChildByTag(Header::TAG_EXP_BOX) : nullptr;
        return box ? label(box->getChildByTag(Header::TAG_EXP_LABEL)) : "(none)";
    }
};

TEST_F(UnitScreenTest, BuildsItsPartsInTheirDrawingOrderAndCrossFadesToItsMusic) {
    AudioManager::getInstance()->playBGM("bgm/main.mp3", true);  // coming from the play screen
    sounds.clear();
    start();
    struct Part {
        int tag;
        const char* what;
    };
    // The tags double as local z-orders, so checking that the two are equal for each part checks
    // the drawing order.
    for (const Part& part :
         {Part{Unit::TAG_SLOT, "slot 0"}, Part{Unit::TAG_SLOT + 2, "slot 2"},
          Part{Unit::TAG_ROSTER, "roster"}, Part{Unit::TAG_ARROW_LEFT, "left arrow"},
          Part{Unit::TAG_ARROW_RIGHT, "right arrow"}, Part{Unit::TAG_TOTAL_BONUS, "total bonus"},
          Part{Unit::TAG_HEADER, "header"}, Part{Unit::TAG_TICKER, "ticker"}}) {
        Node* node = unit->getChildByTag(part.tag);
        ASSERT_NE(node, nullptr) << part.what;
        EXPECT_EQ(node->getLocalZOrder(), part.tag) << part.what;
    }
    // Only the focus ring (which draws no more than the focused button's frame) is drawn over the ticker.
    const auto& parts = unit->getChildren();
    // Guards the reads of the last and the second-last child below.
    ASSERT_GE(parts.size(), 2u);
    EXPECT_NE(dynamic_cast<FocusRing*>(parts.back()), nullptr);
    EXPECT_NE(dynamic_cast<Information*>(parts[parts.size() - 2]), nullptr) << "the ticker on top";
    auto* roster = unit->getRoster();
    EXPECT_EQ(roster->getInnerContainerSize(), Size(1430, 510));
    EXPECT_EQ(roster->getContentSize(), Size(768, 510));
    EXPECT_TRUE(roster->isBounceEnabled());
    EXPECT_EQ(roster->getScrollBar()->getOpacity(), 200);
    EXPECT_NE(labelShowing(unit, "Unit List"), nullptr);
    EXPECT_NE(labelShowing(unit, "Skill Member"), nullptr);
    EXPECT_NE(labelShowing(unit, text("setting0")), nullptr);
    EXPECT_EQ(headerExp(), "0");
    EXPECT_NE(unit->getChildByTag(Header::TAG_DIAMOND_BOX), nullptr) << "the diamond counter stays";

    // Gives the cross-fade time to finish before the current music is read.
    stepFor(2.5f);
    EXPECT_EQ(AudioManager::getInstance()->getCurrentPlayFileName(), Unit::MUSIC);
    // Searches for a recorded line that starts with "music " and names the screen's track. The
    // sounds were cleared before start(), so the play screen's own music cannot satisfy it.
    EXPECT_NE(std::find_if(sounds.begin(), sounds.end(),
                           [](const std::string& line) {
                               return line.rfind("music ", 0) == 0 &&
                                      line.find(Unit::MUSIC) != std::string::npos;
                           }),
              sounds.end());

    // The tag belongs to a container; the part to tap is its first child.
    Node* right = unit->getChildByTag(Unit::TAG_ARROW_RIGHT);
    tapCentre(right->getChildren()[0]);
    // The content is 1430 wide and the view 768, so the right end is at 768 - 1430 = -662.
    EXPECT_FLOAT_EQ(roster->getInnerContainerPosition().x, 768 - 1430) << "jumps to the right end at once";
    tapCentre(unit->getChildByTag(Unit::TAG_ARROW_LEFT)->getChildren()[0]);
    EXPECT_FLOAT_EQ(roster->getInnerContainerPosition().x, 0);
}

TEST_F(UnitScreenTest, AFreshPlayerOwnsUnitZeroInSlotZeroWithNothingToSelectOrRemove) {
    start();
    EXPECT_TRUE(shows(column("chara", 0), "main_chara_0_0.png"));
    EXPECT_TRUE(shows(column("select", 0), "customize_select_1.png")) << "a member: marked, not tappable";
    EXPECT_EQ(dynamic_cast<ui::Button*>(column("select", 0)), nullptr);
    EXPECT_EQ(minusOf(0), nullptr) << "the last member cannot be removed";
    for (int s : {1, 2}) EXPECT_TRUE(shows(slot(s), "customize_chara_no.png"));
    for (int index = 1; index < DataManager::UNIT_COUNT; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(column("select", index), nullptr) << "not owned: no select button";
        EXPECT_TRUE(shows(column("chara", index), pictureFrame(index)));
        // A unit that is not owned has a plain picture tinted black in place of the level-up
        // button, so "lvupbtn" must be absent.
        EXPECT_TRUE(shows(column("dummybtn", index), "window_button_m.png"));
        EXPECT_EQ(column("dummybtn", index)->getColor(), (Color3B{0, 0, 0}));
        EXPECT_EQ(column("lvupbtn", index), nullptr);
        EXPECT_EQ(label(column("lv", index)), "0");
        // The skill stays hidden behind question marks until the unit is owned; unit 0 below shows
        // the real text.
        EXPECT_EQ(label(column("status", index)->getChildByName("skill")), "???????");
    }
    EXPECT_EQ(label(column("lv", 0)), "1");
    EXPECT_EQ(label(column("bonus", 0)), "+" + std::to_string(data->getUnitAttackBonus(0)));
    EXPECT_EQ(label(column("status", 0)->getChildByName("skill")), text("skill_0"));
    EXPECT_EQ(costText(0, "cost"), Utils::formatNumberK(data->getLvUpCost(1)));
    EXPECT_EQ(costText(0, "lvup"), text("lvup"));
    EXPECT_EQ(costText(0, "bonus"), "+5 ATK BONUS");
}

TEST_F(UnitScreenTest, LevellingFrom49To50EvolvesThePictureAndOffersTheChangeButton) {
    own(0, 49);
    const cpp_int cost = data->getLvUpCost(49);
    // The 7 left over shows that exactly the price of level 49 was taken.
    data->setExp(cost + 7);
    start();
    EXPECT_EQ(column("chara", 0)->getChildByName("change"), nullptr);
    tapInRoster(levelUpButton(0));
    EXPECT_EQ(data->getUnitLv(0), 50);
    EXPECT_EQ(data->getExp(), 7) << "stored at once";
    EXPECT_EQ(data->getUnitImageType(0), 1);
    EXPECT_TRUE(played("se/unit_evolv.mp3"));
    // The evolution sound takes the place of the ordinary level-up sound; both together would be
    // wrong.
    EXPECT_FALSE(played("se/unit_lvup.mp3"));
    EXPECT_TRUE(shows(column("chara", 0), "main_chara_0_1.png"));
    EXPECT_NE(column("chara", 0)->getChildByName("change"), nullptr);
    EXPECT_TRUE(shows(slot(0), "main_chara_0_1.png")) << "the slot follows";
    EXPECT_EQ(label(column("lv", 0)), "50");
    EXPECT_EQ(costText(0, "cost"), Utils::formatNumberK(data->getLvUpCost(50)));
    bool sparkles = false;
    for (Node* child : column("chara", 0)->getChildren())
        sparkles |= dynamic_cast<ParticleSystem*>(child) != nullptr;
    EXPECT_TRUE(sparkles);
    EXPECT_NE(
        labelShowing(unit, text("total_atk_bonus") + " : +" + std::to_string(data->getAllUnitAttackBonus())),
        nullptr);
    // The stored experience was checked straight after the tap, while the header's figure is given
    // 1.5 s to arrive at the same value.
    stepFor(1.5f);
    EXPECT_EQ(headerExp(), "7");

    // Exactly the price, which must be enough: the limit itself is included.
    data->setExp(data->getLvUpCost(50));
    tapInRoster(levelUpButton(0));
    EXPECT_EQ(data->getUnitLv(0), 51);
    EXPECT_TRUE(played("se/unit_lvup.mp3")) << "an ordinary level-up";
}

TEST_F(UnitScreenTest, LevellingFrom99To100ReachesTheCapWhereTheButtonIsDisabled) {
    own(0, 99);
    // Three times the price leaves experience over, so the disabled button below comes from the
    // cap and not from a shortage.
    data->setExp(data->getLvUpCost(99) * 3);
    start();
    tapInRoster(levelUpButton(0));
    EXPECT_EQ(data->getUnitLv(0), 100);
    // Look 2 is the third picture: level 50 brought look 1, level 100 brings look 2.
    EXPECT_EQ(data->getUnitImageType(0), 2);
    EXPECT_TRUE(played("se/unit_evolv.mp3"));
    EXPECT_TRUE(shows(column("chara", 0), "main_chara_0_2.png"));
    EXPECT_EQ(costText(0, "cost"), "---");
    EXPECT_EQ(costText(0, "lvup"), "MAX");
    EXPECT_EQ(costText(0, "bonus"), "");
    EXPECT_FALSE(levelUpButton(0)->isEnabled());
    EXPECT_TRUE(levelUpButton(0)->getRendererDisabled()->isVisible());

    const cpp_int exp = data->getExp();
    sounds.clear();
    tapInRoster(levelUpButton(0));
    // Called directly as well, since a disabled button alone would not show that the level, the
    // experience and the sounds stay untouched on this path.
    unit->showBtn(0);
    EXPECT_EQ(data->getUnitLv(0), 100);
    EXPECT_EQ(data->getExp(), exp);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(UnitScreenTest, WithoutEnoughExperienceTheCostFlashesRedAndNothingChanges) {
    own(0, 10);
    // One below the price, the largest amount that must still be refused.
    data->setExp(data->getLvUpCost(10) - 1);
    start();
    tapInRoster(levelUpButton(0));
    EXPECT_EQ(data->getUnitLv(0), 10);
    EXPECT_EQ(data->getExp(), data->getLvUpCost(10) - 1);
    EXPECT_TRUE(played("se/error.mp3"));
    Node* cost = levelUpButton(0)->getChildByName("cost");
    // The first short step shows the colour; the scale is read 0.1 s later, when the pulse has had
    // time to grow.
    step(0.01f);
    EXPECT_EQ(cost->getColor(), (Color3B{255, 0, 0}));
    step(0.1f);
    EXPECT_GT(cost->getScaleY(), 1.0f) << "pulses";
    // Both the colour and the scale must come back, or repeated refusals would leave the label
    // altered.
    stepFor(0.5f);
    EXPECT_EQ(cost->getColor(), TranslateManager::kTextColor);
    EXPECT_FLOAT_EQ(cost->getScaleY(), 1.0f);
}

TEST_F(UnitScreenTest, ADragThatStartsOnALevelUpButtonScrollsTheRosterInstead) {
    own(0, 10);
    // Enough for a level-up, so an unchanged level proves that the drag cancelled the press.
    data->setExp(data->getLvUpCost(10));
    start();
    ui::Button* button = levelUpButton(0);
    // The point is given in the button's own coordinates and converted, because the drag works in
    // world coordinates.
    const Vec2 from = button->convertToWorldSpace(Vec2(85, 50));
    drag(from, from - Vec2(200, 0));
    EXPECT_EQ(data->getUnitLv(0), 10);
    // The drag covers 200, but only 150 is required, which leaves room for a part of it that does
    // not scroll.
    EXPECT_LT(unit->getRoster()->getInnerContainerPosition().x, -150);
}

TEST_F(UnitScreenTest, SkillMembersAreChosenIntoTheFirstEmptySlotAndTheLastOneStays) {
    // Owned but in no slot, so each of them must offer a select button.
    for (int index : {1, 2, 3}) own(index, 1);
    start();
    for (int index : {1, 2, 3}) EXPECT_NE(dynamic_cast<ui::Button*>(column("select", index)), nullptr);

    tapInRoster(column("select", 1));
    EXPECT_TRUE(played("se/unit_member.mp3"));
    EXPECT_EQ(data->getUnitSlot(1), 1);
    EXPECT_TRUE(shows(slot(1), "main_chara_1_0.png"));
    EXPECT_NE(minusOf(0), nullptr) << "two members: both can be removed";
    EXPECT_NE(minusOf(1), nullptr);
    EXPECT_TRUE(shows(column("select", 1), "customize_select_1.png"));

    tapCentre(minusOf(0));
    // -1 marks an empty slot. Unit 0 is still owned, so its select button comes back.
    EXPECT_EQ(data->getUnitSlot(0), -1);
    EXPECT_TRUE(shows(slot(0), "customize_chara_no.png"));
    EXPECT_EQ(minusOf(1), nullptr) << "one member left";
    ASSERT_NE(dynamic_cast<ui::Button*>(column("select", 0)), nullptr);

    // Slot 0 is empty, slot 1 holds unit 1 and slot 2 is empty, so unit 3 must go into slot 0;
    // unit 2 then takes slot 2.
    tapInRoster(column("select", 3));
    EXPECT_EQ(data->getUnitSlot(0), 3) << "the first empty slot";
    tapInRoster(column("select", 2));
    EXPECT_EQ(data->getSelectedUnitNum(), 3);
    for (int index = 0; index < DataManager::UNIT_COUNT; ++index)
        EXPECT_EQ(dynamic_cast<ui::Button*>(column("select", index)), nullptr)
            << "no fourth member, " << index;
    // A member keeps a marked picture here, while an owned unit left outside a full team shows
    // nothing at all.
    EXPECT_EQ(column("select", 0), nullptr) << "owned, not chosen, no room";
}

TEST_F(UnitScreenTest, ChangeButtonAlternatesTwoPicturesFrom50AndCyclesThreeAt100) {
    own(1, 60);
    own(2, 100);
    // Unit 0 holds slot 0, so adding 1 and then 2 puts each unit into the slot of its own number.
    // The slot(index) check below relies on that.
    data->addUnit(1);
    data->addUnit(2);
    start();
    EXPECT_EQ(data->getUnitImageType(1), 0) << "a stored unit past 50 may show its first look";
    // Taps the change button the given number of times and notes the look after each tap. The
    // button is looked up anew every time, and the roster and slot pictures are checked on the
    // way.
    const auto typesAfterTaps = [this](int index, int taps) {
        std::vector<int> types;
        for (int i = 0; i < taps; ++i) {
            tapInRoster(column("chara", index)->getChildByName("change"));
            types.push_back(data->getUnitImageType(index));
            EXPECT_TRUE(shows(column("chara", index), pictureFrame(index)));
            EXPECT_TRUE(shows(slot(index), pictureFrame(index))) << "the slot picture follows";
        }
        return types;
    };
    // Unit 1 starts at look 0, so three taps give 1, 0, 1; unit 2 starts at look 2 and wraps round
    // to 0 first.
    EXPECT_EQ(typesAfterTaps(1, 3), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(typesAfterTaps(2, 4), (std::vector<int>{0, 1, 2, 0})) << "level 100 stored with type 2";
    // Three taps on unit 1 and four on unit 2.
    EXPECT_EQ(playedCount("se/unit_change.mp3"), 7);
}

TEST_F(UnitScreenTest, TheTotalBonusAddsEveryOwnedUnitNotOnlyTheMembers) {
    own(0, 10);
    own(3, 20);
    own(5, 7);
    start();
    // Only unit 0 is a member, so the bonuses of units 3 and 5 can come only from owning them.
    ASSERT_EQ(data->getSelectedUnitNum(), 1);
    const int total = data->getUnitAttackBonus(0) + data->getUnitAttackBonus(3) + data->getUnitAttackBonus(5);
    // Makes sure the other two add something; otherwise a members-only total would pass as well.
    EXPECT_GT(total, data->getUnitAttackBonus(0));
    EXPECT_EQ(total, data->getAllUnitAttackBonus());
    EXPECT_EQ(label(unit->getChildByTag(Unit::TAG_TOTAL_BONUS)),
              text("total_atk_bonus") + " : +" + std::to_string(total));
}

TEST_F(UnitScreenTest, TheHeadersCloseButtonSavesAndReturnsToThePlayScreen) {
    // A level that a fresh game would not have, so it can be recognised after the restart.
    own(4, 12);
    start();
    auto* header = dynamic_cast<Header*>(unit->getChildByTag(Unit::TAG_HEADER));
    // The button sits two levels down: header, plate, menu button. Its first child is what gets
    // tapped.
    Node* close = header->getChildByTag(Header::TAG_PLATE)->getChildByTag(Header::TAG_MENU_BUTTON);
    ASSERT_NE(close, nullptr);
    tapCentre(close->getChildren()[0]);
    step(0);
    EXPECT_NE(dynamic_cast<Game*>(runningScene()), nullptr);
    EXPECT_NE(dynamic_cast<Information*>(runningScene()->getChildByTag(Game::TAG_TICKER)), nullptr)
        << "the play screen has its ticker too";
    EXPECT_EQ(restartGame()->getUnitLv(4), 12) << "saved by the close button";
}

}  // namespace

namespace {

// The level-up button's texts (the "Exp" cost, "Level Up", the bonus) stand inside the button and apart from
// one another, in English and Japanese.
TEST_F(UnitScreenTest, TheLevelUpButtonsTextsStandInsideIt) {
    for (const auto& [type, locale] : {std::pair{0, "en"}, std::pair{9, "ja"}}) {
        SCOPED_TRACE(locale);
        resetGame();
        data->setLanguageType(type);
        TranslateManager::getInstance()->load();
        // Started after the texts are loaded, so the labels are built in the language under test.
        start();
        Node* button = column("lvupbtn", 0);
        ASSERT_NE(button, nullptr);
        const Size size = button->getContentSize();
        std::vector<Rect> rows;
        for (Node* child : button->getChildren()) {
            auto* label = dynamic_cast<Label*>(child);
            // Pictures and empty labels take up no text row and are left out of the overlap check.
            if (!label || label->getString().empty()) continue;
            const Rect box = label->getBoundingBox();
            // A margin of 4 is kept at the bottom and the top edge, measured in the button's own
            // coordinates.
            EXPECT_GE(box.getMinY(), 4.0f) << label->getString();
            EXPECT_LE(box.getMaxY(), size.height - 4) << label->getString() << " crosses the top edge";
            rows.push_back(box);
        }
        // Without this, missing texts would leave the overlap loops with nothing to compare and
        // the test would pass.
        ASSERT_GE(rows.size(), 4u);  // Exp, the cost, Level Up, the bonus
        // j starts after i, so each pair is compared once and no row with itself: four rows make
        // six pairs.
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = i + 1; j < rows.size(); ++j)
                EXPECT_FALSE(rows[i].intersectsRect(rows[j])) << i << " and " << j;
        stepFor(0.5f);
        savePng(std::string("unit_level_up_button_") + locale);
    }
}

}  // namespace
