// The settings menu's windows and extra buttons: the warning before the unit screen, the completed
// missions, the two fixed cross-promotion buttons and the info feed's.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "AudioManager.h"
#include "DataManager.h"
#include "LumoAdManager.h"
#include "Modal.h"
#include "NativeCodeLauncher.h"
#include "ScreenFlow.h"
#include "Setting.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "tessark_config.h"

using namespace tk;

namespace {

const char* const CLICK = "se/click.mp3";
constexpr Color3B CANCEL_TINT{255, 126, 150};
// The fixed cross-promotion buttons: left of the row's centre is the feed's place.
constexpr float PROMO_ROW_DROP = 380;
// The buttons stand 180 apart.
constexpr float PROMO_MAX_SIDE = 160;

// A window of `size` whose centre stands `drop` below the visible centre.
Modal* openWindow(Setting* setting, const Size& size, const std::string& title, float drop = 0) {
    Modal* window = Modal::create();
    // Callers must check for null: nothing has been added to the scene then.
    if (!window) return nullptr;
    setting->addChild(window, Setting::TAG_WINDOW, Setting::TAG_WINDOW);
    // The y axis points up, so a positive drop is subtracted to lower the window.
    window->createWindow(size, setting->getCentre() - Vec2(0, drop), true);
    window->setTitle(title);
    return window;
}

// A window button: "window_button.png" in `tint` with a centred caption of the key's text.
void addWindowButton(Modal* window, const char* captionKey, const Vec2& position, const Color3B& tint,
                     const std::function<void()>& onTap) {
    Sprite* image = Sprite::createWithSpriteFrameName("window_button.png");
    if (!image) return;
    image->setColor(tint);
    const Size size = image->getContentSize();
    if (Label* caption = TranslateManager::getInstance()->getTLabel(captionKey, 30)) {
        caption->setPosition(size.width * 0.5f, size.height * 0.5f);
        image->addChild(caption);
    }
    // `onTap` is copied into the callback because the reference parameter ends with this call,
    // while the button lives on. The window pointer is usable there because the button sits inside
    // that window.
    auto* item = MenuItemSprite::create(image, nullptr, [window, onTap](Ref*) {
        // Ignores taps once the window may no longer be closed, so an action does not run twice
        // while it goes away.
        if (window->getCloseOkFlg()) onTap();
    });
    item->setPosition(position);
    window->getChildLayer()->addChild(Menu::create(item));
}

// The store ids of the two fixed cross-promoted apps, from the build setting "first;second".
std::string promoAppId(int index) {
    const std::string ids = TESSARK_PROMO_APP_IDS;
    const size_t split = ids.find(';');
    // Without a semicolon the search gives npos and substr returns the whole text: "a" yields "a"
    // for index 0 and an empty id for index 1, while "a;b" yields "a" and "b".
    if (index == 0) return ids.substr(0, split);
    return split == std::string::npos ? std::string{} : ids.substr(split + 1);
}

}  // namespace

void Setting::showUnitWindow() {
    // The title reuses the caption key of the units button.
    Modal* window = openWindow(this, {768, 250}, TranslateManager::getInstance()->getString("setting0"));
    if (!window) return;
    // Cancel only closes the window; the board is left as it is.
    addWindowButton(window, "cancel", {centre.x - 130, centre.y - 40}, CANCEL_TINT,
                    [window] { window->close(true); });
    addWindowButton(window, "yes", {centre.x + 130, centre.y - 40}, Color3B::WHITE, [] {
        AudioManager::getInstance()->playSE(CLICK);
        DataManager* data = DataManager::getInstance();
        // The board is reset only after the player agrees, and before the unit screen takes over.
        // The window is not closed here because it goes with the scene.
        data->clearBoard();
        data->initBoard();
        ScreenFlow::showUnit();
    });
    if (Label* warning = TranslateManager::getInstance()->getTLabel("unit_warning", 26)) {
        warning->setPosition(centre.x, centre.y + 50);
        window->getChildLayer()->addChild(warning);
    }
}

void Setting::showLumoAd() {
    // In the same order as the ids: entry k belongs to promoAppId(k).
    const char* images[] = {TESSARK_PROMO_APP_IMAGE_0, TESSARK_PROMO_APP_IMAGE_1};
    for (int k = 0; k < 2; ++k) {
        const std::string appId = promoAppId(k);
        // An app without an id gets no button, and the other one keeps its place.
        if (appId.empty()) continue;
        auto* button = ui::Button::create(images[k]);
        if (!button) continue;
        // The first button stands at the centre and the second 180 to its right; the place 180 to
        // the left belongs to showLumoAd2().
        button->setPosition(centre.x + float(k) * 180, centre.y - PROMO_ROW_DROP);
        // The id is captured by value, since the loop's string is gone by the time of a tap.
        button->addClickEventListener([appId](Ref*) {
            AudioManager::getInstance()->playSE(CLICK);
            NativeCodeLauncher::openUrl(("market://details?id=" + appId).c_str());
            NativeCodeLauncher::sendScreen(TESSARK_PROMO_CLICK_SCREEN);
        });
        addChild(button);
    }
}

void Setting::showLumoAd2() {
    LumoAdManager* feed = LumoAdManager::getInstance();
    // The feed must be ready and the tutorial finished; otherwise the place stays empty for this
    // visit, as only init() calls this.
    if (!feed->checkLumoAd() || !DataManager::getInstance()->getTutorialEndFlg()) return;
    const std::optional<LumoAd> ad = feed->getNotInstallLumoAd();
    if (!ad || ad->imagePaths.empty()) return;
    Sprite* image = Sprite::create(ad->imagePaths.front());
    if (!image) return;
    // Copied out because `ad` ends with this function, while the button's callback still needs
    // both texts.
    const std::string link = ad->androidUrl;
    const std::string screen = "playerlumoadclick_" + ad->urlSchemes;
    auto* item = MenuItemSprite::create(image, nullptr, [link, screen](Ref*) {
        AudioManager::getInstance()->playSE(CLICK);
        NativeCodeLauncher::openUrl(link.c_str());
        NativeCodeLauncher::sendScreen(screen.c_str());
    });
    // A picture larger than a button's place is shown smaller.
    const Size size = image->getContentSize();
    // The smallest factor is used for both sides, which keeps the proportions, and the 1 stops
    // small pictures from growing: 320 x 200 gives min(1, 0.5, 0.8) = 0.5 and is shown as 160 x
    // 100.
    item->setScale(std::min({1.0f, PROMO_MAX_SIDE / size.width, PROMO_MAX_SIDE / size.height}));
    item->setPosition(centre.x - 180, centre.y - PROMO_ROW_DROP);
    addChild(Menu::create(item));
}

namespace {

constexpr float MISSION_VIEW_HEIGHT = 730;
// A fixed height, not derived from the number of missions. With the margin and step below, row 18
// stands at 1250 - 30 - 17 * 70 = 30, and a row 19 would fall at -40, outside the list; raise this
// when adding missions beyond that.
constexpr float MISSION_LIST_HEIGHT = 1250;
constexpr float MISSION_ROW_STEP = 70;
constexpr float MISSION_TOP_MARGIN = 30;
// The window is 800 high: centred, its title and close button would stand under the header's plate,
// which lies above the menu's windows. Lowered this far they clear it.
constexpr float MISSION_WINDOW_DROP = 56;

// The percentage of the missions done, truncated: 5 of 17 is 29.
int completionPercent(int progress, size_t missionCount) {
    // Guards the division below, so an empty mission list shows 0%.
    if (missionCount == 0) return 0;
    // Divided as doubles, because 5 / 17 in whole numbers would already be 0 before the
    // multiplication.
    return int(double(progress) / double(missionCount) * 100);
}

}  // namespace

void Setting::showMission() {
    Modal* window = openWindow(this, {768, 800}, "Completed Mission", MISSION_WINDOW_DROP);
    // The same drop as given to openWindow(), so the contents move together with their window.
    // Both must use one value.
    const Vec2 middle = centre - Vec2(0, MISSION_WINDOW_DROP);
    if (!window) return;
    DataManager* data = DataManager::getInstance();
    TranslateManager* strings = TranslateManager::getInstance();
    const std::vector<MissionRecord> missions = data->getMissionList();
    const int progress = data->getMissionProgress();

    const std::string percent = strings->getString("comp_per") + " " +
                                std::to_string(completionPercent(progress, missions.size())) + "%";
    if (Label* label = strings->getLabel(percent, 20)) {
        // Anchored at its right edge, so the line ends at the same place whether the number has
        // one digit or three.
        label->setAnchorPoint({1, 0.5f});
        label->setPosition(middle.x + 270, middle.y + 370);
        window->getChildLayer()->addChild(label);
    }

    const float width = Director::getInstance()->getVisibleSize().width;
    auto* list = ui::ScrollView::create();
    list->setDirection(ui::ScrollDirection::VERTICAL);
    list->setContentSize({width, MISSION_VIEW_HEIGHT});
    list->setInnerContainerSize({width, MISSION_LIST_HEIGHT});
    // Comes after both sizes are set, since where the top lies depends on them.
    list->jumpToTop();
    list->setBounceEnabled(true);
    list->setScrollBarWidth(5);
    list->setScrollBarPositionFromCorner({5, 5});
    list->setScrollBarColor(Color3B::WHITE);
    list->setScrollBarOpacity(200);
    list->setAnchorPoint({0.5f, 0.5f});
    list->setPosition(middle.x, middle.y - 20);
    window->getChildLayer()->addChild(list, TAG_MISSION_LIST, TAG_MISSION_LIST);

    // Indexed by the mission's kind, so the order of these suffixes has to match the kinds'
    // numbers.
    const std::vector<std::string> suffixes = data->getMissionIconSuffix();
    for (size_t n = 0; n < missions.size(); ++n) {
        const MissionRecord& mission = missions[n];
        // Measured from the list's bottom, so the first mission gets the highest value: 1220, then
        // 1150, 1080 and so on.
        const float y = MISSION_LIST_HEIGHT - MISSION_TOP_MARGIN - MISSION_ROW_STEP * float(n);
        // With a progress of 5, orders 0 to 4 are done and order 5 is still hidden. The test uses
        // the mission's own order, not its place in the list.
        const bool done = mission.order < progress;
        // These defaults stand for a mission not yet done and give away neither its kind nor its
        // goal.
        std::string icon = "mission_c_icon_x.png";
        std::string text = "????????????";
        if (done) {
            const int kind = static_cast<int>(mission.kind);
            // A kind without a suffix keeps the default icon instead of reading past the list.
            if (kind >= 0 && kind < int(suffixes.size()))
                icon = "mission_c_icon_" + suffixes[size_t(kind)] + ".png";
            text = strings->getMissionDetail(kind);
            // Puts the goal into the text's placeholder: a goal of 10 turns "%s" into "10".
            Utils::strReplace(text, "%s", std::to_string(mission.goal));
        }
        if (Sprite* iconSprite = Sprite::createWithSpriteFrameName(icon)) {
            iconSprite->setPosition(width * 0.5f - 230, y);
            list->addChild(iconSprite);
        }
        if (Label* label = strings->getLabel(text, 26)) {
            // Fixes the text's width at 420, so it spans from 170 left of the middle to 250 right
            // of it.
            label->setWidth(420);
            // Anchored at the middle of its left edge: all texts start on one line, level with
            // their icons.
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(width * 0.5f - 170, y);
            list->addChild(label);
        }
    }
}
