// The language window's rows and the language change.
#include "SelectLanguage.h"

#include "AudioManager.h"
#include "DataManager.h"
#include "ScreenFlow.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

using namespace tk;

// The captions are literals rather than string-table keys, so a player can find their language
// whichever one is active. The numbers are stored values, not row indices: the third row stores 9
// and the fourth 8.
const SelectLanguage::Row SelectLanguage::ROWS[4] = {
    {"English", 0}, {"繁體中文", 1}, {"日本語", 9}, {"한국어", 8}};

namespace {
// With a step of 80 the rows stand at +120, +40, -40 and -120, symmetric about the window's
// centre.
constexpr float FIRST_ROW_RISE = 120;
constexpr float ROW_STEP = 80;
}  // namespace

Label* SelectLanguage::getLabel(const std::string& text, int size) {
    return TranslateManager::getInstance()->getLabel(text, size, TranslateManager::kTextColor);
}

void SelectLanguage::showWindow() {
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    const Vec2 centre(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    createWindow({visible.width, 400}, true);
    setTitle("Language");
    currentType = DataManager::getInstance()->getLanguageType();

    for (int k = 0; k < 4; ++k) {
        const Row& row = ROWS[k];
        Sprite* image = Sprite::createWithSpriteFrameName("window_button_l.png");
        // A missing picture drops this row alone; the others keep their places, since positions
        // come from k.
        if (!image) continue;
        const Size size = image->getContentSize();
        if (Label* caption = getLabel(row.caption, 36)) {
            caption->setPosition(size.width * 0.5f, size.height * 0.5f);
            image->addChild(caption);
        }
        const int type = row.languageType;
        // The type is captured by value, and a tap counts only while the window may still be
        // closed.
        auto* item = MenuItemSprite::create(image, nullptr, [this, type](Ref*) {
            if (getCloseOkFlg()) select(type);
        });
        item->setPosition(centre.x, centre.y + FIRST_ROW_RISE - ROW_STEP * float(k));
        if (type == currentType) {
            item->setEnabled(false);
            // The size was read before this swap, so caption and mark are both centred on the
            // first picture's size.
            image->setSpriteFrame("window_button_check.png");
            if (Sprite* mark = Sprite::createWithSpriteFrameName("window_button_l2.png")) {
                mark->setPosition(size.width * 0.5f, size.height * 0.5f);
                image->addChild(mark);
            }
        }
        getChildLayer()->addChild(Menu::create(item));
    }
}

void SelectLanguage::select(int languageType) {
    AudioManager::getInstance()->playSE("se/click.mp3");
    // load() takes no argument, so the new type has to be stored before it runs, and the texts
    // reloaded before the screens are built again.
    DataManager::getInstance()->setLanguageType(languageType);
    TranslateManager::getInstance()->load();
    ScreenFlow::showLoading();
}
