// The roster of the unit screen: the scroll view of the seven columns (picture, selection, status plate,
// level-up button with its cost, level, bonus and skill texts), the level-up itself, the three skill-member
// slots and the total attack bonus.
#include <cstdio>

#include "AudioManager.h"
#include "PriceFlash.h"
#include "TranslateManager.h"
#include "Unit.h"
#include "Utils.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace tk;

namespace {

constexpr Color3B kBlack{0, 0, 0};
constexpr Color3B kPressedTint{50, 50, 50};
constexpr float kPictureTop = 500;  // the pictures hang from this height in the roster
constexpr float kButtonTop = 110;   // the level-up buttons and placeholders hang from here
constexpr int kEvolveLevel = 50;    // the first advanced picture
// Refreshes find a child by the name it was created under, so creation and lookup must share these
// constants; a mismatch would stack a second label on the first.
constexpr const char* kCostLabel = "cost";
// The level-up button (100 points tall) holds three rows of size-20 text: the cost, "Level Up", the bonus.
constexpr float kCostRowY = 80;  // inside the button's outline, not across its top edge
constexpr const char* kLvUpLabel = "lvup";
constexpr const char* kBonusLabel = "bonus";
constexpr const char* kSkillLabel = "skill";
constexpr const char* kChangeButton = "change";

float columnX(int unit) { return 35 + Unit::COLUMN_WIDTH * float(unit); }

std::string frameName(const char* format, int a, int b = 0) {
    char name[48];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// A button whose three images are the same frame.
ui::Button* frameButton(const std::string& frame) {
    return ui::Button::create(frame, frame, frame, ui::TextureResType::PLIST);
}

void playSE(const char* file) { AudioManager::getInstance()->playSE(file); }

// Sets the text of the label named `name` in `parent`, creating it with `make` the first time.
template <class Make>
void setLabelText(Node* parent, const char* name, const std::string& text, Make make) {
    // A missing child and one that is not a Label both give null, so either leads to creation. On
    // a refresh only the string changes; position and style stay as make set them.
    if (auto* label = dynamic_cast<Label*>(parent->getChildByName(name))) {
        label->setString(text);
        return;
    }
    if (Label* label = make(text)) {
        label->setName(name);
        parent->addChild(label);
    }
}

}  // namespace

Label* Unit::createLevelLabel(int level) {
    Label* label = Label::createWithBMFont(LEVEL_FONT, std::to_string(level));
    label->setAdditionalKerning(-9);
    label->setAnchorPoint({0, 0.5f});
    label->setScale(0.6f);
    return label;
}

// Searches the inner container, where parts added through roster->addChild end up. Null means no
// roster or no such part yet, and callers use it to choose between creating and refreshing.
Node* Unit::columnChild(const char* part, int unit) const {
    return roster ? roster->getInnerContainer()->getChildByName(columnNode(part, unit)) : nullptr;
}

// ---- roster view ----

void Unit::showScrollView() {
    roster = ui::ScrollView::create();
    roster->setDirection(ui::ScrollDirection::HORIZONTAL);
    roster->setAnchorPoint({0.5f, 0.5f});
    roster->setPosition(centre.x, centre.y + 20);
    roster->setContentSize({visible.width, ROSTER_HEIGHT});
    roster->setBounceEnabled(true);
    roster->setScrollBarWidth(5);
    roster->setScrollBarPositionFromCorner({5, 5});
    roster->setScrollBarColor(Color3B::WHITE);
    roster->setScrollBarOpacity(200);
    roster->setInnerContainerSize({ROSTER_INNER_WIDTH, ROSTER_HEIGHT});
    addChild(roster, TAG_ROSTER, TAG_ROSTER);

    // Each arrow needs two sprites, since the pressed one is tinted. If a frame is missing, that
    // arrow is left out and the rest still builds.
    auto addArrow = [this](int tag, float x, bool mirrored, void (ui::ScrollView::*jump)()) {
        Sprite* normal = Sprite::createWithSpriteFrameName("customize_arrow.png");
        Sprite* pressed = Sprite::createWithSpriteFrameName("customize_arrow.png");
        if (!normal || !pressed) return;
        normal->setFlippedX(mirrored);
        pressed->setFlippedX(mirrored);
        pressed->setColor(kPressedTint);
        auto* arrow = MenuItemSprite::create(normal, pressed, [this, jump](Ref*) { (roster->*jump)(); });
        arrow->setPosition(x, centre.y);
        addChild(Menu::create(arrow), tag, tag);
    };
    addArrow(TAG_ARROW_LEFT, origin.x + 30, true, &ui::ScrollView::jumpToLeft);
    addArrow(TAG_ARROW_RIGHT, origin.x + visible.width - 30, false, &ui::ScrollView::jumpToRight);
    showAllChara();
}

// ---- columns ----

void Unit::showAllChara() {
    if (!roster) return;
    DataManager* data = DataManager::getInstance();
    const int selected = data->getSelectedUnitNum();
    for (int unit = 0; unit < DataManager::UNIT_COUNT; ++unit) {
        // The picture comes first because the status plate copies its position, and showLv comes
        // last because the skill text is a child of the plate.
        showChara(unit);
        showSelect(unit, selected);
        Node* picture = columnChild("chara", unit);
        if (!columnChild("status", unit) && picture) {
            if (Sprite* plate = Sprite::createWithSpriteFrameName("customize_chara_status.png")) {
                plate->setAnchorPoint({0, 1});
                plate->setPosition(picture->getPosition());
                roster->addChild(plate, 0, columnNode("status", unit));
            }
        }
        if (data->getUnitLv(unit) <= 0) {
            showPlaceholder(unit);
        } else {
            showBtn(unit);
        }
        showLv(unit);
    }
    showTotalAtkBonus();
}

// Swaps the frame of an existing sprite instead of replacing it, so children such as the change
// button survive. Below level 1 the frame name depends on the unit alone, not on its image type.
void Unit::showChara(int unit) {
    if (!roster) return;
    DataManager* data = DataManager::getInstance();
    const int lv = data->getUnitLv(unit);
    const std::string frame = lv > 0 ? frameName("main_chara_%d_%d.png", unit, data->getUnitImageType(unit))
                                     : frameName("main_chara_%d_s.png", unit);
    auto* picture = dynamic_cast<Sprite*>(columnChild("chara", unit));
    if (picture) {
        picture->setSpriteFrame(frame);
    } else {
        picture = Sprite::createWithSpriteFrameName(frame);
        if (!picture) return;
        picture->setAnchorPoint({0, 1});
        picture->setPosition(columnX(unit), kPictureTop);
        roster->addChild(picture, 0, columnNode("chara", unit));
    }
    // The change button appears from level 50 on and is added once; the name check stops later
    // refreshes from stacking another.
    if (lv < kEvolveLevel || picture->getChildByName(kChangeButton)) return;
    ui::Button* change = frameButton("customize_change.png");
    if (!change) return;
    change->setPosition(150, 70);
    change->addClickEventListener([this, unit](Ref*) {
        playSE("se/unit_change.mp3");
        DataManager::getInstance()->changeUnitImageType(unit);
        showChara(unit);
        showSlot();
    });
    picture->addChild(change, 0, kChangeButton);
}

// Rebuilds the marker from scratch, since it can turn from a button into a plain sprite or vanish.
// A selected unit gets a sprite without a listener; an unselected one gets a button only while a
// slot is free and its level is above 0. Expects roster to be set, which showAllChara checks.
void Unit::showSelect(int unit, int selectedCount) {
    roster->getInnerContainer()->removeChildByName(columnNode("select", unit));
    DataManager* data = DataManager::getInstance();
    const Vec2 position(columnX(unit) + 95, 480);
    Node* element = nullptr;
    if (data->isSelectedUnit(unit)) {
        element = Sprite::createWithSpriteFrameName("customize_select_1.png");
    } else if (selectedCount < DataManager::SLOT_COUNT && data->getUnitLv(unit) > 0) {
        ui::Button* select = frameButton("customize_select_0.png");
        if (select) {
            // All columns are refreshed, because filling the last slot takes the button away from
            // the other unselected units. showAllChara also removes this very button, so it comes
            // last and the listener reads nothing it captured afterwards.
            select->addClickEventListener([this, unit](Ref*) {
                playSE("se/unit_member.mp3");
                DataManager::getInstance()->addUnit(unit);
                showSlot();
                showAllChara();
            });
        }
        element = select;
    }
    if (!element) return;
    element->setPosition(position);
    roster->addChild(element, 0, columnNode("select", unit));
}

// An earlier plate is removed first, so refreshes do not stack them. Its position matches that of
// the level-up button, which later takes its place.
void Unit::showPlaceholder(int unit) {
    roster->getInnerContainer()->removeChildByName(columnNode("dummybtn", unit));
    Sprite* plate = Sprite::createWithSpriteFrameName("window_button_m.png");
    if (!plate) return;
    plate->setColor(kBlack);
    plate->setAnchorPoint({0, 1});
    plate->setPosition(45 + COLUMN_WIDTH * float(unit), kButtonTop);
    roster->addChild(plate, 0, columnNode("dummybtn", unit));
}

// Creates or updates the three texts that follow the level. The level and bonus labels live in the
// scroll container under per-unit names; the skill text lives on the status plate and is skipped
// without one.
void Unit::showLv(int unit) {
    if (!roster) return;
    DataManager* data = DataManager::getInstance();
    TranslateManager* texts = TranslateManager::getInstance();
    const int lv = data->getUnitLv(unit);
    Node* container = roster->getInnerContainer();
    setLabelText(container, columnNode("lv", unit).c_str(), std::to_string(lv),
                 [unit, lv](const std::string&) {
                     Label* label = createLevelLabel(lv);
                     label->setPosition(75 + COLUMN_WIDTH * float(unit), 286);
                     return label;
                 });
    setLabelText(container, columnNode("bonus", unit).c_str(),
                 "+" + std::to_string(data->getUnitAttackBonus(unit)),
                 [texts, unit](const std::string& text) {
                     Label* label = texts->getLabel(text, 16, kBlack);
                     if (label) label->setPosition(80 + COLUMN_WIDTH * float(unit), 135);
                     return label;
                 });
    Node* plate = columnChild("status", unit);
    if (!plate) return;
    // Below level 1 the skill stays masked; the first refresh after the level rises puts the real
    // text in the same label.
    const std::string skill = lv > 0 ? texts->getString("skill_" + std::to_string(unit)) : "???????";
    setLabelText(plate, kSkillLabel, skill, [texts](const std::string& text) {
        Label* label = texts->getLabel(text, 16, kBlack);
        if (!label) return label;
        label->setAnchorPoint({0, 1});
        label->setPosition(30, 130);
        label->setDimensions(150, 0);
        return label;
    });
}

// ---- level-up button ----

void Unit::showBtn(int unit) {
    // Builds the button once and afterwards only refreshes its texts through showCost. The
    // placeholder goes first, so a unit whose level has risen above 0 does not keep both.
    if (!roster) return;
    roster->getInnerContainer()->removeChildByName(columnNode("dummybtn", unit));
    if (!columnChild("lvupbtn", unit)) {
        ui::Button* button = frameButton("window_button_m2.png");
        if (!button) return;
        button->getRendererClicked()->setColor(kPressedTint);
        button->getRendererDisabled()->setColor(kPressedTint);
        button->setPressedActionEnabled(true);
        button->setZoomScale(0.05f);
        button->setAnchorPoint({0, 1});
        button->setPosition(45 + COLUMN_WIDTH * float(unit), kButtonTop);
        if (Label* caption = TranslateManager::getInstance()->getLabel("Exp", 20)) {
            caption->setPosition(40, kCostRowY);
            button->addChild(caption);
        }
        button->addClickEventListener([this, unit](Ref*) { levelUp(unit); });
        roster->addChild(button, 0, columnNode("lvupbtn", unit));
    }
    showCost(unit);
}

// Sets the three rows and the enabled state from the current level. From MAX_LEVEL on, the cost
// turns into dashes, the bonus row is emptied and the button is disabled; getLvUpCost is then not
// called at all.
void Unit::showCost(int unit) {
    auto* button = dynamic_cast<ui::Button*>(columnChild("lvupbtn", unit));
    if (!button) return;
    DataManager* data = DataManager::getInstance();
    TranslateManager* texts = TranslateManager::getInstance();
    const int lv = data->getUnitLv(unit);
    const bool capped = lv >= MAX_LEVEL;
    button->setEnabled(!capped);
    const float half = button->getContentSize().width * 0.5f;
    auto make = [texts](const Vec2& anchor, const Vec2& position) {
        return [texts, anchor, position](const std::string& text) {
            Label* label = texts->getLabel(text, 20);
            if (!label) return label;
            label->setAnchorPoint(anchor);
            label->setPosition(position);
            return label;
        };
    };
    // Anchored on its right edge, so a longer cost grows to the left, toward the Exp caption.
    setLabelText(button, kCostLabel, capped ? "---" : Utils::formatNumberK(data->getLvUpCost(lv)),
                 make({1, 0.5f}, {half + 75, kCostRowY}));
    setLabelText(button, kLvUpLabel, capped ? "MAX" : texts->getString("lvup"),
                 make({0.5f, 0.5f}, {half, 50}));
    setLabelText(button, kBonusLabel, capped ? "" : "+5 ATK BONUS", make({0.5f, 0.5f}, {half, 20}));
}

// Buys one level: checks, pays, raises the level, then redraws the parts that depend on it. lv is
// read once, so it holds the old level to the end of the method.
void Unit::levelUp(int unit) {
    DataManager* data = DataManager::getInstance();
    const int lv = data->getUnitLv(unit);
    if (lv <= 0 || lv >= MAX_LEVEL) return;
    const cpp_int cost = data->getLvUpCost(lv);
    // Exp equal to the cost is enough. Too little changes no data: an error sound plays and the
    // cost label, found by the name showCost gave it, flashes.
    if (data->getExp() < cost) {
        playSE("se/error.mp3");
        if (Node* button = columnChild("lvupbtn", unit))
            PriceFlash::run(button->getChildByName(kCostLabel), TranslateManager::kTextColor);
        return;
    }
    changeExp(-cost);
    data->setUnitLv(unit, lv + 1);
    // Going from 49 to 50, showChara also adds the change button. showSlot is needed because the
    // slot pictures carry their own level labels.
    showChara(unit);
    showLv(unit);
    showCost(unit);
    showTotalAtkBonus();
    showSlot();
    if (Node* picture = columnChild("chara", unit)) {
        if (ParticleSystem* sparkle = ParticleSystem::create("images/particle_texture_esa.plist")) {
            const Size size = picture->getContentSize();
            sparkle->setPosition(size.width * 0.5f, size.height * 0.5f - 50);
            sparkle->resetSystem();
            sparkle->setAutoRemoveOnFinish(true);
            picture->addChild(sparkle);
        }
    }
    // lv + 1 is the level just reached: buying at 49 gives 50 and the evolution sound.
    const bool evolved = lv + 1 == kEvolveLevel || lv + 1 == MAX_LEVEL;
    playSE(evolved ? "se/unit_evolv.mp3" : "se/unit_lvup.mp3");
}

// ---- skill members ----

void Unit::showSlot() {
    // Rebuilds each slot under its own tag, TAG_SLOT plus the slot index, so other children must
    // keep out of that tag range. Removing a picture also removes its level label and minus
    // button, and a missing frame leaves the slot blank.
    DataManager* data = DataManager::getInstance();
    for (int slot = 0; slot < DataManager::SLOT_COUNT; ++slot) {
        removeChildByTag(TAG_SLOT + slot);
        const int unit = data->getUnitSlot(slot);
        const std::string frame = unit >= 0
                                      ? frameName("main_chara_%d_%d.png", unit, data->getUnitImageType(unit))
                                      : std::string("customize_chara_no.png");
        Sprite* picture = Sprite::createWithSpriteFrameName(frame);
        if (!picture) continue;
        // Slot 0 lies one column width left of the centre, slot 1 on it and slot 2 one width to
        // the right.
        picture->setPosition(centre.x - COLUMN_WIDTH + COLUMN_WIDTH * float(slot), 150);
        addChild(picture, TAG_SLOT + slot, TAG_SLOT + slot);
        if (unit >= 0) showSlotMember(picture, slot, unit);
    }
}

void Unit::showSlotMember(Node* picture, int slot, int unit) {
    DataManager* data = DataManager::getInstance();
    Label* level = createLevelLabel(data->getUnitLv(unit));
    level->setPosition(41, 36);
    picture->addChild(level);
    // With fewer than two units selected there is no minus button, so the last member cannot be
    // removed from here.
    if (data->getSelectedUnitNum() < 2) return;
    ui::Button* minus = frameButton("customize_select_minus.png");
    if (!minus) return;
    minus->setPosition(170, 150);
    // removeUnit takes the slot, not the unit number as addUnit does. The columns are refreshed
    // because a free slot brings select buttons back; showSlot comes last, as it removes the
    // picture that holds this button.
    minus->addClickEventListener([this, slot](Ref*) {
        playSE("se/unit_member.mp3");
        DataManager::getInstance()->removeUnit(slot);
        showAllChara();
        showSlot();
    });
    picture->addChild(minus);
}

void Unit::showTotalAtkBonus() {
    TranslateManager* texts = TranslateManager::getInstance();
    const std::string text = texts->getString("total_atk_bonus") + " : +" +
                             std::to_string(DataManager::getInstance()->getAllUnitAttackBonus());
    // Only the number changes once the label exists, and the early return also keeps the
    // description from being added again.
    if (auto* total = dynamic_cast<Label*>(getChildByTag(TAG_TOTAL_BONUS))) {
        total->setString(text);
        return;
    }
    if (Label* total = texts->getLabel(text, 30, kBlack)) {
        total->setAnchorPoint({0, 0.5f});
        total->setPosition(origin.x + 20, centre.y + 300);
        addChild(total, TAG_TOTAL_BONUS, TAG_TOTAL_BONUS);
    }
    if (Label* description = texts->getTLabel("total_atk_bonus_description", 16)) {
        description->setColor(kBlack);
        description->setAnchorPoint({0, 0.5f});
        description->setPosition(origin.x + 20, centre.y + 275);
        addChild(description, TAG_TOTAL_BONUS);
    }
}
