// Missions on the play screen: the panel with the current mission's progress and the mission window that
// pays its reward.
#include <cstdio>

#include "AudioManager.h"
#include "Game.h"
#include "Modal.h"
#include "TranslateManager.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "engine/ui/Button.h"

using namespace tk;

namespace {
constexpr int MISSION_REWARD = 15;
}

void Game::showMissionProgress() {
    for (int tag = TAG_MISSION_PANEL; tag <= TAG_MISSION_SPARKLE; ++tag) removeChildByTag(tag);
    DataManager* data = DataManager::getInstance();
    if (data->getMissionEndFlg()) return;
    Sprite* background = Sprite::createWithSpriteFrameName("mission_bg.png");
    if (!background) return;
    const Vec2 panel(centre.x, centre.y + 440);
    auto* item = MenuItemSprite::create(background, nullptr, [this](Ref*) {
        AudioManager::getInstance()->playSE("se/click.mp3");
        showMissionWindow();
    });
    item->setPosition(panel);
    addChild(Menu::create(item), TAG_MISSION_PANEL, TAG_MISSION_PANEL);

    const bool complete = data->isCurrentMissionComplete();
    const MissionRecord mission = complete ? data->getPrevMission() : data->getCurrentMission();
    const std::vector<std::string> suffixes = data->getMissionIconSuffix();
    if (mission.kind >= 0 && mission.kind < int(suffixes.size())) {
        if (Sprite* icon = Sprite::createWithSpriteFrameName("mission_icon_" +
                                                             suffixes[size_t(mission.kind)] + ".png")) {
            icon->setPosition(panel);
            addChild(icon, TAG_MISSION_ICON, TAG_MISSION_ICON);
        }
    }
    const auto [done, goal] = data->getCurrentMissionProgress();
    std::string text = "COMPLETE";
    if (!complete) {
        text = std::to_string(done) + "/" + std::to_string(goal);
        if (Sprite* caption = Sprite::createWithSpriteFrameName("mission_txt.png")) {
            caption->setPosition(panel);
            addChild(caption, TAG_MISSION_CAPTION, TAG_MISSION_CAPTION);
        }
    }
    addReadout(TranslateManager::getInstance()->getLabel(text, 20), {1, 0.5f}, {panel.x + 80, panel.y},
               TAG_MISSION_TEXT);
}

void Game::showMissionWindow() {
    DataManager* data = DataManager::getInstance();
    if (data->getMissionEndFlg()) return;
    const bool complete = data->isCurrentMissionComplete();
    Modal* window = Modal::create();
    if (!window) return;
    addChild(window, TAG_WINDOW, TAG_WINDOW);
    window->createWindow(Size(768, 350), !complete);
    TranslateManager* texts = TranslateManager::getInstance();
    window->setTitle(texts->getString("mission"));
    const MissionRecord mission = complete ? data->getPrevMission() : data->getCurrentMission();
    std::string detail = texts->getMissionDetail(mission.kind);
    const size_t mark = detail.find("%s");
    if (mark != std::string::npos) detail.replace(mark, 2, std::to_string(mission.goal));
    if (Label* label = texts->getLabel(detail, 30)) {
        label->setDimensions(500, 0);
        label->setPosition(centre.x, centre.y - 20);
        window->getChildLayer()->addChild(label);
    }
    auto* reward = ui::Button::create("window_button_l.png", "window_button_l.png", "window_button_l.png",
                                      ui::TextureResType::PLIST);
    if (!reward) return;
    reward->setPosition(Vec2(centre.x, centre.y - 100));
    if (Label* caption = texts->getTLabel("receive_reward", 30)) {
        caption->setPosition(reward->getContentSize().width * 0.5f, reward->getContentSize().height * 0.5f);
        reward->addChild(caption);
    }
    reward->setEnabled(complete);
    reward->addClickEventListener([this, window](Ref*) {
        AudioManager::getInstance()->playSE("se/diamond.mp3");
        DataManager* state = DataManager::getInstance();
        state->setDiamond(state->getDiamond() + MISSION_REWARD);
        state->setMissionReceived(state->getMissionReceived() + 1);
        showMissionProgress();
        if (state->checkMission()) showMissionWindow();
        window->setCloseSE(false);
        window->close(true);
    });
    window->getChildLayer()->addChild(reward);
}

// The pop-up image comes with the information feed, which this build does not fetch yet.
void Game::showLumoPopupImageWindow() {}
