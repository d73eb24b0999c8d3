// The experience reward of the unit screen: the offer button (after two finished games, while a video is
// ready), the offer window and the reward of half the high score once the video was watched.
#include "AudioManager.h"
#include "GameEvents.h"
#include "Information.h"
#include "Modal.h"
#include "NativeCodeLauncher.h"
#include "TranslateManager.h"
#include "Unit.h"
#include "Utils.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

using namespace tk;

namespace {

constexpr int kOfferAfterGames = 2;
constexpr float kNoticeSeconds = 2.0f;

// Whole-number division drops the remainder: a high score of 7 gives 3, and 1 gives 0. The score
// is read at each call, so the window's figure is a preview and the payment works out its own.
cpp_int rewardAmount() { return DataManager::getInstance()->getHighScore() / 2; }

}  // namespace

void Unit::showExpMovieBtn() {
    // Removed before the conditions are tested, so a repeated call never leaves two buttons, and a
    // call made when the offer no longer holds takes the old one away.
    removeChildByTag(TAG_EXP_MOVIE_BUTTON);
    if (DataManager::getInstance()->getMoviePlayNum() < kOfferAfterGames) return;
    // Readiness can change while the button stands, which is why the receive button asks again
    // when pressed.
    if (!NativeCodeLauncher::isReadyVideo()) return;
    ui::Button* offer = ui::Button::create("customize_ad_bg.png", "", "", ui::TextureResType::PLIST);
    if (!offer) return;
    offer->setAnchorPoint({0, 0.5f});
    offer->setPosition(origin.x, centre.y + 410);
    offer->addClickEventListener([this](Ref*) {
        AudioManager::getInstance()->playSE("se/click.mp3");
        showExpWindow();
    });
    addChild(offer, TAG_EXP_MOVIE_BUTTON, TAG_EXP_MOVIE_BUTTON);
}

void Unit::showExpWindow() {
    Modal* window = showBoxWindow(EXP_WINDOW, "Exp Chance!!", "customize_ad_box.png");
    if (!window) return;
    Layer* contents = window->getChildLayer();
    if (Sprite* line = Sprite::create()) {
        // A sprite without a picture, given a 200 x 1 rectangle, serves as the thin line under the
        // amount.
        line->setTextureRect(Rect(0, 0, 200, 1));
        line->setPosition(centre.x, centre.y - 120);
        contents->addChild(line);
    }
    TranslateManager* texts = TranslateManager::getInstance();
    if (Label* amount = texts->getLabel("+" + Utils::formatNumber(rewardAmount()), 36)) {
        amount->setName("amount");
        amount->setPosition(centre.x, centre.y - 100);
        contents->addChild(amount);
    }
    if (Label* caption = texts->getLabel("Exp", 20)) {
        caption->setPosition(centre.x - 90, centre.y - 70);
        contents->addChild(caption);
    }
    ui::Button* receive = ui::Button::create("window_button.png", "", "", ui::TextureResType::PLIST);
    if (!receive) return;
    const Size size = receive->getContentSize();
    if (Label* caption = texts->getTLabel("receive", 30)) {
        caption->setPosition(size.width * 0.5f + 20, size.height * 0.5f);
        receive->addChild(caption);
    }
    if (Sprite* mark = Sprite::createWithSpriteFrameName("window_ad_video.png")) {
        mark->setPosition(40, 40);
        receive->addChild(mark);
    }
    receive->setPosition(centre.x, centre.y - 180);
    receive->addClickEventListener([window](Ref*) {
        // Once the window is closing, a further tap is ignored; otherwise a quick double tap could
        // ask for a second video.
        if (!window->getCloseOkFlg()) return;
        // The return leaves the window open, so the player can press again when a video is ready.
        if (!NativeCodeLauncher::isReadyVideo()) {
            NativeCodeLauncher::showAlertView(TranslateManager::getInstance()->getString("movie_wait"));
            return;
        }
        // A skipped video leaves its continuation with the host until the next video: it holds no screen,
        // and pays on the unit screen when that is still up, else straight into the store.
        NativeCodeLauncher::showVideo([] {
            // The scene is looked up when the video ends, not captured at the press, because the
            // player may have left by then. The cast gives null for any other scene, and the
            // payment then goes on without header or notice.
            if (auto* screen = dynamic_cast<Unit*>(Director::getInstance()->getRunningScene())) {
                screen->receveExp();
                return;
            }
            DataManager* data = DataManager::getInstance();
            data->setMoviePlayNum(0);
            data->setExp(data->getExp() + rewardAmount());
        });
        // Closes as soon as the video has been asked for, without waiting for the reward.
        window->close(true);
    });
    contents->addChild(receive);
}

void Unit::receveExp() {
    DataManager* data = DataManager::getInstance();
    // The count must be 0 before showExpMovieBtn() runs at the end: 0 is below kOfferAfterGames,
    // so that call removes the button and adds none until enough games are played again.
    data->setMoviePlayNum(0);
    // Taken once, so the sum paid and the sum in the notice are the same. A high score of 1001
    // pays 500.
    const cpp_int amount = rewardAmount();
    changeExp(amount);
    std::string message = TranslateManager::getInstance()->getString("get_exp");
    Utils::strReplace(message, "%s", Utils::formatNumber(amount));
    InfoEntry notice{Information::KIND_EXP, message, kNoticeSeconds};
    // The entry is a local variable passed by address, and dispatching calls the listeners before
    // it returns; a listener that needs the entry later has to copy it.
    getEventDispatcher()->dispatchCustomEvent(GameEvent::ADD_INFO, &notice);
    showExpMovieBtn();
}
