// Missions on the play screen: the panel with the current mission's progress and its sparkle, and the
// mission window that pays the reward and opens again at once when the next mission is already met; the
// information feed's pop-up picture.
#include <algorithm>
#include <string>
#include <tuple>

#include "AudioManager.h"
#include "Game.h"
#include "Header.h"
#include "LumoAdManager.h"
#include "Modal.h"
#include "NativeCodeLauncher.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/Director.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressBar.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/support/Random.h"
#include "engine/ui/Button.h"

using namespace tk;

namespace {

constexpr int MISSION_REWARD = 15;
const Color3B BAR_TINT{105, 166, 165};
const Color3B DISABLED_BUTTON_TINT{0, 0, 0};
const Color3B DISABLED_CAPTION_TINT{166, 166, 166};
constexpr float PANEL_LIFT = 440;          // the panel above the board, from the centre
constexpr float BAR_SHIFT = 13;            // the bar's centre right of the panel's
constexpr float PROGRESS_TEXT_SHIFT = 80;  // right edge of the progress text, right of the panel's centre
constexpr int SPARKLE_WIDTH = 207;         // the sparkle wanders over this box above the board
constexpr int SPARKLE_HEIGHT = 40;
constexpr float WINDOW_TEXT_WIDTH = 500;
// The largest share of the visible area the pop-up picture takes.
constexpr float POPUP_MAX_WIDTH = 0.9f;
constexpr float POPUP_MAX_HEIGHT = 0.8f;

// The mission a panel shows: the current one, or the one just achieved while its reward waits.
struct MissionView {
    MissionRecord mission;
    bool complete = false;
    int done = 0;
    int goal = 1;
};

MissionView currentMissionView() {
    DataManager* data = DataManager::getInstance();
    MissionView view;
    view.complete = data->isCurrentMissionComplete();
    view.mission = view.complete ? data->getPrevMission() : data->getCurrentMission();
    std::tie(view.done, view.goal) = data->getCurrentMissionProgress();
    return view;
}

Label* addLabel(Node* parent, Label* label, const Vec2& anchor, const Vec2& position, int tag) {
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label, tag, tag);
    return label;
}

void addFrame(Node* parent, const std::string& frame, const Vec2& position, int tag) {
    if (Sprite* sprite = Sprite::createWithSpriteFrameName(frame)) {
        sprite->setPosition(position);
        parent->addChild(sprite, tag, tag);
    }
}

// The bar, icon, caption and progress text of a panel standing at `panel` on `parent`.
void addPanelContents(Node* parent, const Vec2& panel, const MissionView& view) {
    if (ProgressBar* bar = ProgressBar::create(Sprite::createWithSpriteFrameName("mission_bar.png"))) {
        bar->setColor(BAR_TINT);
        bar->setMidpoint({0, 0});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(view.goal > 0 ? float(view.done) / float(view.goal) * 100 : 0);
        bar->setPosition(panel.x + BAR_SHIFT, panel.y);
        parent->addChild(bar, Game::TAG_MISSION_BAR, Game::TAG_MISSION_BAR);
    }
    const std::vector<std::string> suffixes = DataManager::getInstance()->getMissionIconSuffix();
    const int kind = static_cast<int>(view.mission.kind);
    if (kind >= 0 && kind < int(suffixes.size()))
        addFrame(parent, "mission_icon_" + suffixes[size_t(kind)] + ".png", panel, Game::TAG_MISSION_ICON);
    std::string text = "COMPLETE";
    if (!view.complete) {
        text = std::to_string(view.done) + "/" + std::to_string(view.goal);
        addFrame(parent, "mission_txt.png", panel, Game::TAG_MISSION_CAPTION);
    }
    addLabel(parent, TranslateManager::getInstance()->getLabel(text, 20), {1, 0.5f},
             {panel.x + PROGRESS_TEXT_SHIFT, panel.y}, Game::TAG_MISSION_TEXT);
}

// Wraps a window text at the width the mission window gives it, each line centred.
void wrapCentred(Label* label) {
    label->setDimensions(WINDOW_TEXT_WIDTH, 0);
    label->setHorizontalAlignment(TextHAlignment::CENTER);
}

// The sparkle that wanders over the panel: shrinks, jumps to a random point of the box, snaps back.
void addSparkle(Game* game, const Vec2& corner) {
    Sprite* sparkle = Sprite::createWithSpriteFrameName("effect.png");
    if (!sparkle) return;
    auto wander = [sparkle, corner] {
        // Its own source: how often it wanders depends on time, which must not shift the game's draws.
        static tk::Random random(0x5a4c);
        sparkle->setPosition(corner.x + float(random.below(SPARKLE_WIDTH)),
                             corner.y + float(random.below(SPARKLE_HEIGHT)));
    };
    wander();
    // Drawn over the bar but under the progress digits, which it would otherwise hide as it passes.
    game->addChild(sparkle, Game::TAG_MISSION_TEXT - 1, Game::TAG_MISSION_SPARKLE);
    sparkle->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.2f), CallFunc::create(wander),
                                               CallFunc::create([sparkle] { sparkle->setScale(0.7f); }))));
}

// Pays the reward of the achieved mission, moves the panel on and opens the next window when that
// mission is met already; the window then closes without its sound.
void collectReward(Game* game, Modal* window) {
    DataManager* data = DataManager::getInstance();
    // A window that is already closing, or whose mission was collected meanwhile, pays nothing.
    if (!window->getCloseOkFlg() || !data->isCurrentMissionComplete()) return;
    AudioManager::getInstance()->playSE("se/diamond.mp3");
    data->setDiamond(data->getDiamond() + MISSION_REWARD);
    data->setMissionReceived(data->getMissionReceived() + 1);
    game->showMissionProgress();
    if (Header* header = game->getHeader()) {
        header->showDiamond();
        header->hideDiamond(0);
    }
    if (data->checkMission()) game->showMissionWindow();
    window->setCloseCallback(nullptr);  // the counter is handled: it slides out or the next window keeps it
    window->setCloseSE(false);
    window->close(true);
}

// The reward button: enabled only for an achieved mission, black with a grey caption otherwise.
void addRewardButton(Game* game, Modal* window, const Vec2& position, bool complete) {
    auto* button = ui::Button::create("window_button_l.png", "window_button_l.png", "window_button_l.png",
                                      ui::TextureResType::PLIST);
    if (!button) return;
    button->setPosition(position);
    if (Sprite* disabled = button->getRendererDisabled()) disabled->setColor(DISABLED_BUTTON_TINT);
    const float middle = button->getContentSize().height * 0.5f;
    addFrame(button, "window_d_l.png", {50, middle}, 0);
    TranslateManager* texts = TranslateManager::getInstance();
    addLabel(button, texts->getLabel("x " + std::to_string(MISSION_REWARD), 30), {0.5f, 0.5f}, {110, middle},
             0);
    if (Label* caption =
            addLabel(button, texts->getTLabel("receive_reward", 30), {1, 0.5f}, {450, middle}, 0)) {
        if (!complete) caption->setColor(DISABLED_CAPTION_TINT);
    }
    button->setEnabled(complete);
    button->addClickEventListener([game, window](Ref*) { collectReward(game, window); });
    window->getChildLayer()->addChild(button);
}

}  // namespace

void Game::showMissionProgress() {
    for (int tag = TAG_MISSION_PANEL; tag <= TAG_MISSION_SPARKLE; ++tag) removeChildByTag(tag);
    if (DataManager::getInstance()->getMissionEndFlg()) return;
    const Vec2 panel(centre.x, centre.y + PANEL_LIFT);
    if (Sprite* background = Sprite::createWithSpriteFrameName("mission_bg.png")) {
        auto* item = MenuItemSprite::create(background, nullptr, [this](Ref*) {
            AudioManager::getInstance()->playSE("se/click.mp3");
            showMissionWindow();
        });
        item->setPosition(panel);
        Menu* menu = Menu::create(item);
        menu->setPosition(0, 0);
        addChild(menu, TAG_MISSION_PANEL, TAG_MISSION_PANEL);
    }
    addPanelContents(this, panel, currentMissionView());
    addSparkle(this, {centre.x - 103, centre.y + 420});
}

void Game::showMissionWindow() {
    DataManager* data = DataManager::getInstance();
    if (data->getMissionEndFlg()) return;
    Modal* window = Modal::create();
    if (!window) return;
    const MissionView view = currentMissionView();
    addChild(window, TAG_WINDOW, TAG_WINDOW);
    window->createWindow(Size(768, 350), !view.complete);
    TranslateManager* texts = TranslateManager::getInstance();
    window->setTitle(texts->getString("mission"));
    Node* layer = window->getChildLayer();

    if (view.complete) {
        AudioManager::getInstance()->playSE("se/mission_conp.mp3");
        if (Header* header = getHeader()) header->showDiamond();
        // Left without collecting (the back key), the window takes its counter along.
        window->setCloseCallback([this] {
            if (Header* header = getHeader()) header->hideDiamond(0);
        });
    }
    if (Label* heading =
            addLabel(layer, texts->getTLabel(view.complete ? "mission_complete" : "mission_description", 30),
                     {0.5f, 0.5f}, {centre.x, centre.y + 110}, 0)) {
        if (!view.complete) wrapCentred(heading);
    }
    std::string detail = texts->getMissionDetail(static_cast<int>(view.mission.kind));
    Utils::strReplace(detail, "%s", std::to_string(view.mission.goal));
    if (Label* text =
            addLabel(layer, texts->getLabel(detail, 30), {0.5f, 0.5f}, {centre.x, centre.y - 20}, 0))
        wrapCentred(text);

    const Vec2 panel(centre.x, centre.y + 50);
    if (Sprite* background = Sprite::createWithSpriteFrameName("mission_bg.png")) {
        background->setPosition(panel);
        layer->addChild(background, TAG_MISSION_PANEL, TAG_MISSION_PANEL);
        if (view.complete)
            addLabel(background, texts->getLabel("CLEAR", 20), {1, 0.5f},
                     {180, background->getContentSize().height * 0.5f}, 0);
    }
    addPanelContents(layer, panel, view);
    addRewardButton(this, window, {centre.x, centre.y - 100}, view.complete);
}

void Game::showLumoPopupImageWindow() {
    if (getChildByTag(TAG_WINDOW) || !LumoAdManager::getInstance()->checkLumoPopupImage()) return;
    const LumoPopup popup = LumoAdManager::getInstance()->getLumoPopupImage();
    Sprite* image = Sprite::create(popup.imagePath);
    Modal* window = Modal::create();
    if (!image || !window) return;
    NativeCodeLauncher::sendScreen("lumopopupimageshow");
    addChild(window, TAG_WINDOW, TAG_WINDOW);
    // A picture larger than the screen is shown whole.
    const Size visible = Director::getInstance()->getVisibleSize();
    const Size picture = image->getContentSize();
    const float scale = std::min({1.0f, visible.width * POPUP_MAX_WIDTH / picture.width,
                                  visible.height * POPUP_MAX_HEIGHT / picture.height});
    window->createWindow(Size(visible.width, picture.height * scale * 1.1f), true);
    const std::string link = popup.androidUrl;
    auto* item = MenuItemSprite::create(image, nullptr, [window, link](Ref*) {
        NativeCodeLauncher::sendScreen("lumopopupimageclick");
        NativeCodeLauncher::openUrl(link.c_str());
        window->close(true);
    });
    item->setScale(scale);
    item->setPosition(centre);
    window->getChildLayer()->addChild(Menu::create(item));
}
