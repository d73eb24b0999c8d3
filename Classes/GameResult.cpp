// The end of a game on the play screen: the continue window that turns red cards yellow, and the result
// window that grants the score as experience once and starts a new board.
#include "AudioManager.h"
#include "Game.h"
#include "Modal.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"

using namespace tk;

namespace {

// A wide window button with a centred caption, added to the window's contents.
ui::Button* addWindowButton(Modal* window, const std::string& key, const Vec2& position,
                            const std::function<void()>& onTap) {
    auto* button = ui::Button::create("window_button_l.png", "", "", ui::TextureResType::PLIST);
    if (!button) return nullptr;
    button->setPosition(position);
    if (Label* caption = TranslateManager::getInstance()->getTLabel(key, 26)) {
        caption->setPosition(button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f);
        button->addChild(caption);
    }
    button->addClickEventListener([onTap](Ref*) { onTap(); });
    window->getChildLayer()->addChild(button);
    return button;
}

Modal* openWindow(Game* game, const Size& size, const std::string& titleKey) {
    Modal* window = Modal::create();
    if (!window) return nullptr;
    game->addChild(window, Game::TAG_WINDOW, Game::TAG_WINDOW);
    window->setTapClose(false);
    window->createWindow(size, false);
    window->setTitle(TranslateManager::getInstance()->getString(titleKey));
    return window;
}

}  // namespace

void Game::showContinue() {
    DataManager* data = DataManager::getInstance();
    const int remaining = MAX_CONTINUES - data->getContinueNum();
    if (remaining <= 0) {
        showResult();
        return;
    }
    AudioManager::getInstance()->playSE("se/result.mp3");
    Modal* window = openWindow(this, Size(768, 430), "out_of_moves");
    if (!window) return;
    window->setName("continueWindow");
    const Color3B giveUpTint{255, 126, 150};
    if (ui::Button* giveUp =
            addWindowButton(window, "give_up", {centre.x, centre.y - 10 - 35}, [this, window] {
                showResult();
                window->close(true);
            }))
        giveUp->setColor(giveUpTint);
}

void Game::showResult() {
    AudioManager::getInstance()->playSE("se/result2.mp3");
    DataManager* data = DataManager::getInstance();
    Modal* window = openWindow(this, Size(768, 500), "battle_ends");
    if (window) {
        if (Label* score =
                TranslateManager::getInstance()->getLabel(Utils::formatNumber(data->getScore()), 40)) {
            score->setAnchorPoint(Vec2(0.5f, 0));
            score->setPosition(centre.x, centre.y + 100);
            window->getChildLayer()->addChild(score);
        }
        addWindowButton(window, "restart", {centre.x, centre.y - 165}, [this, window] {
            DataManager::getInstance()->clearBoard();
            showScore();
            showSkillProgress();
            removeBoard();
            initBoard();
            showMoves();
            window->close(true);
        });
    }
    if (data->isDisplayedResult()) return;
    data->setPlayNum(data->getPlayNum() + 1);
    data->setMoviePlayNum(data->getMoviePlayNum() + 1);
    data->setDisplayedResult(true);
    data->setExp(data->getExp() + data->getScore());
    data->save();
}
