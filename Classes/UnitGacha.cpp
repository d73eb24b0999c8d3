// The gacha of the unit screen: the wiggling box button, the offer window, the payment of 100 diamonds and
// the presentation of the unit drawn, in the same window, ready for the next draw (or complete).
#include <string>

#include "AudioManager.h"
#include "Header.h"
#include "Modal.h"
#include "PriceFlash.h"
#include "TranslateManager.h"
#include "Unit.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace tk;

namespace {

constexpr Color3B kNoTint{255, 126, 150};
constexpr Color3B kCompleteTint{26, 26, 26};
constexpr Color3B kPressedTint{190, 190, 190};
constexpr Color3B kInertTint{140, 140, 140};
// Must match the size showBoxWindow() uses, since showGachaUnit() rebuilds that same window with
// this one. The complete notice takes the window's lower edge from its height.
const Size kWindowSize{768, 500};
// Made from the constant that payGacha() charges, so the price shown and the price taken cannot
// drift apart.
const std::string kPriceText = std::to_string(Unit::GACHA_PRICE);

// A translated caption of size 30 at the centre of a picture or button.
template <class Picture>
void addCenteredCaption(Picture* picture, const std::string& key) {
    if (!picture) return;
    if (Label* caption = TranslateManager::getInstance()->getTLabel(key, 30)) {
        // The position is in the picture's own coordinates, counted from its lower left corner, so
        // the caption follows wherever the picture is placed.
        caption->setPosition(picture->getContentSize().width * 0.5f, picture->getContentSize().height * 0.5f);
        picture->addChild(caption);
    }
}

}  // namespace

void Unit::showGachaBtn() {
    if (Sprite* banner = Sprite::createWithSpriteFrameName("customize_gacha_bg.png")) {
        banner->setAnchorPoint({0.5f, 0});
        banner->setPosition(centre.x - 30, centre.y + 340);
        if (Label* price = TranslateManager::getInstance()->getLabel(kPriceText, 16)) {
            price->setPosition(140, 98);
            banner->addChild(price);
        }
        addChild(banner);
    }
    // Two sprites of the same frame, because the menu item needs a node for each state; only the
    // pressed one is darkened.
    Sprite* normal = Sprite::createWithSpriteFrameName("customize_gacha_box.png");
    Sprite* pressed = Sprite::createWithSpriteFrameName("customize_gacha_box.png");
    if (!normal || !pressed) return;
    pressed->setColor(kPressedTint);
    auto* box = MenuItemSprite::create(normal, pressed, [this](Ref*) {
        AudioManager::getInstance()->playSE("se/click.mp3");
        showGachaWindow();
    });
    box->setAnchorPoint({0.5f, 0});
    box->setPosition(centre.x, centre.y + 335);
    box->runAction(wiggle());
    addChild(Menu::create(box));
}

void Unit::showGachaWindow() {
    Modal* window = showBoxWindow(GACHA_WINDOW, "Premium Gift", "gacha_box.png");
    if (!window) return;
    Layer* contents = window->getChildLayer();
    TranslateManager* texts = TranslateManager::getInstance();
    if (Label* description = texts->getTLabel("gacha_description", 26)) {
        description->setAlignment(TextHAlignment::CENTER);
        description->setPosition(centre.x, centre.y + 170);
        contents->addChild(description);
    }
    if (Label* open = texts->getTLabel("open_box", 30)) {
        open->setPosition(centre.x, centre.y - 70);
        contents->addChild(open);
    }
    showGachaWindowBtn(contents);
}

void Unit::showGachaWindowBtn(Layer* contents) {
    // The window is found through the layer's parent, so `contents` must already belong to it.
    // This lets the same row serve the first offer and the window rebuilt after a draw. With no
    // window found, the no button does nothing.
    auto* window = dynamic_cast<Modal*>(contents->getParent());
    if (ui::Button* no = ui::Button::create("window_button.png", "", "", ui::TextureResType::PLIST)) {
        // Both images are coloured so that the tint also holds while the button is pressed.
        for (Sprite* image : {no->getRendererNormal(), no->getRendererClicked()})
            if (image) image->setColor(kNoTint);
        no->setPosition(centre.x - 130, centre.y - 180);
        addCenteredCaption(no, "no");
        no->addClickEventListener([window](Ref*) {
            if (window) window->close(true);
        });
        contents->addChild(no);
    }

    // Declared outside the plate's block because the yes button's handler captures it for the
    // price flash. It stays null when the plate or the label cannot be made.
    Label* price = nullptr;
    if (Sprite* plate = Sprite::createWithSpriteFrameName("gacha_diamond.png")) {
        plate->setPosition(centre.x, centre.y - 120);
        price = TranslateManager::getInstance()->getLabel(kPriceText, 20);
        if (price) {
            price->setPosition(plate->getContentSize().width * 0.5f + 5,
                               plate->getContentSize().height * 0.5f);
            plate->addChild(price);
        }
        contents->addChild(plate);
    }

    const Vec2 yesAt(centre.x + 130, centre.y - 180);
    // Read each time the row is built, so after a draw the rebuilt row shows either a working yes
    // button or the complete state.
    if (DataManager::getInstance()->getGachaRestNum() > 0) {
        if (ui::Button* yes = ui::Button::create("window_button.png", "", "", ui::TextureResType::PLIST)) {
            yes->setPosition(yesAt);
            addCenteredCaption(yes, "yes");
            yes->addClickEventListener([this, window, price](Ref*) {
                // A tap on a window that is already closing must not spend diamonds.
                if (!window || window->getCloseOkFlg()) payGacha(price);
            });
            contents->addChild(yes);
        }
        return;
    }
    // Every unit is owned: the yes picture stands greyed and does nothing; the notice hangs on the window's
    // lower edge, under the row (higher up it would hide the captions of both buttons).
    if (Sprite* yes = Sprite::createWithSpriteFrameName("window_button.png")) {
        yes->setPosition(yesAt);
        yes->setColor(kInertTint);
        addCenteredCaption(yes, "yes");
        contents->addChild(yes);
    }
    if (Sprite* complete = Sprite::createWithSpriteFrameName("gacha_complete.png")) {
        // Half of 500 puts the notice 250 below the centre, while the buttons stand 180 below it.
        complete->setPosition(centre.x, centre.y - kWindowSize.height * 0.5f);
        if (Label* detail = TranslateManager::getInstance()->getTLabel("complete_detail", 20)) {
            detail->setColor(kCompleteTint);
            detail->setPosition(complete->getContentSize().width * 0.5f, 30);
            complete->addChild(detail);
        }
        contents->addChild(complete);
    }
}

// Call this only while an unowned unit is left, as the yes button does: gachaResult() draws
// nothing otherwise, and by then the price has been taken.
void Unit::payGacha(Label* price) {
    DataManager* data = DataManager::getInstance();
    // Exactly 100 diamonds are enough and leave 0; with 99 the draw is refused and nothing is
    // changed.
    if (data->getDiamond() < GACHA_PRICE) {
        AudioManager::getInstance()->playSE("se/error.mp3");
        PriceFlash::run(price, Color3B::WHITE);
        return;
    }
    AudioManager::getInstance()->playSE("se/diamond.mp3");
    // Paid before the draw, and the header is refreshed from the store at once, so the new balance
    // shows together with the unit.
    data->setDiamond(data->getDiamond() - GACHA_PRICE);
    if (Header* bar = header()) bar->showDiamond();
    gachaResult();
}

void Unit::gachaResult() {
    AudioManager::getInstance()->playSE("se/gacha.mp3");
    DataManager* data = DataManager::getInstance();
    if (data->getGachaRestNum() <= 0) return;
    // Drawn before the window is filled, because the button row built there asks again how many
    // units are left.
    const int unit = data->getUnitGacha();
    // Shown in a window of its own when none is open.
    Modal* window = openWindow(GACHA_WINDOW);
    // The title is left blank because showGachaUnit() sets its own straight afterwards.
    if (!window) window = showBoxWindow(GACHA_WINDOW, "", "gacha_box.png");
    if (window) showGachaUnit(window, unit);
    // The columns are brought up to date first, and the picture is looked up only then, so the
    // mark is placed by the node now in the roster.
    showAllChara();
    Node* picture = columnChild("chara", unit);
    // The second test keeps a column from getting two marks; without a picture there is nothing to
    // place one by.
    if (!picture || columnChild("new", unit)) return;
    if (Sprite* mark = Sprite::createWithSpriteFrameName("customize_chara_new.png")) {
        mark->setAnchorPoint({0, 1});
        mark->setPosition(picture->getPositionX(), picture->getPositionY() - 50);
        // The mark goes into the roster under its column name, for example "new_3" for unit 3,
        // which is how the test above finds it on a later call.
        roster->addChild(mark, 0, columnNode("new", unit));
    }
}

void Unit::showGachaUnit(Modal* window, int unit) {
    // Order matters: the layer is set up anew, the window is built on it, and only then is the
    // content layer asked for, so that everything below lands in the rebuilt window.
    window->initLayer();
    window->createWindow(kWindowSize, true);
    window->setTitle("New Unit Get!!");
    Layer* contents = window->getChildLayer();
    showGachaWindowBtn(contents);

    const Vec2 pictureAt(centre.x - 150, centre.y + 125);
    if (ParticleSystem* sparkle = ParticleSystem::create("images/particle_texture.plist")) {
        sparkle->setPosition(pictureAt);
        sparkle->setScale(0.8f);
        sparkle->resetSystem();
        // The sparkle plays once and then removes itself, so nothing has to keep track of it.
        sparkle->setAutoRemoveOnFinish(true);
        contents->addChild(sparkle);
    }
    if (Sprite* picture = Sprite::createWithSpriteFrameName("gacha_chara_" + std::to_string(unit) + ".png")) {
        picture->setPosition(pictureAt);
        contents->addChild(picture);
    }
    TranslateManager* texts = TranslateManager::getInstance();
    if (Label* open = texts->getTLabel("open_box2", 26)) {
        open->setPosition(centre.x, centre.y - 70);
        contents->addChild(open);
    }
    if (Label* caption = texts->getLabel("Skill", 26)) {
        caption->setAnchorPoint({0, 1});
        caption->setPosition(centre.x, centre.y + 170);
        contents->addChild(caption);
    }
    if (Sprite* line = Sprite::create()) {
        line->setTextureRect(Rect(0, 0, 250, 1));
        line->setAnchorPoint({0, 0.5f});
        line->setPosition(centre.x, centre.y + 130);
        contents->addChild(line);
    }
    // The text is looked up by number, "skill_3" for unit 3, and handed over as finished text,
    // whereas getTLabel() takes the key.
    if (Label* skill = texts->getLabel(texts->getString("skill_" + std::to_string(unit)), 26)) {
        skill->setAnchorPoint({0, 1});
        skill->setPosition(centre.x, centre.y + 120);
        // The width is fixed at 250 and the height left open, so long skill texts wrap; with the
        // anchor at the top left they grow downwards from the line.
        skill->setDimensions(250, 0);
        contents->addChild(skill);
    }
}
