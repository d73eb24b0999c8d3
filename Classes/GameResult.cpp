// The end of a game on the play screen: the continue window (video or diamonds turn enemies into skill
// cards), the result window that grants the game's rewards once, and sharing a picture of the result.
#include "AudioManager.h"
#include "Game.h"
#include "Header.h"
#include "Modal.h"
#include "NativeCodeLauncher.h"
#include "PadButtons.h"
#include "PriceFlash.h"
#include "ScreenFlow.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "tessark_config.h"

using namespace tk;

namespace {

constexpr Color3B kRestartTint{255, 126, 150};
constexpr int kContinuePriceStep = 5;  // diamonds: 5, 10, 15 for the first, second, third continue
// Between the wide buttons (84 points tall) of the continue and result windows: a gap of 8 points.
constexpr float kButtonSpacing = 92;
constexpr int kResultParticleTag = 403;

constexpr const char* kContinueWindow = "continueWindow";
constexpr const char* kResultWindow = Game::RESULT_WINDOW_NAME;

// Whether a continue or result window stands open (not closing) on the play screen.
bool endWindowOpen(Game* game) {
    for (Node* child : game->getChildren()) {
        auto* window = dynamic_cast<Modal*>(child);
        if (window && window->getCloseOkFlg() && Game::isEndOfGameWindow(window)) return true;
    }
    return false;
}

Modal* openWindow(Game* game, const Size& size, const std::string& titleKey, const std::string& name) {
    Modal* window = Modal::create();
    if (!window) return nullptr;
    window->setName(name);
    game->addChild(window, Game::TAG_WINDOW, Game::TAG_WINDOW);
    window->setTapClose(false);
    window->createWindow(size, false);
    window->setTitle(TranslateManager::getInstance()->getString(titleKey));
    return window;
}

// Places a label by its anchor on the window's contents.
void addText(Modal* window, Label* label, const Vec2& anchor, const Vec2& position) {
    if (!label) return;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    window->getChildLayer()->addChild(label);
}

Label* translatedLabel(const std::string& key) { return TranslateManager::getInstance()->getTLabel(key, 26); }

}  // namespace

bool Game::isEndOfGameWindow(const Node* node) {
    return node && (node->getName() == kContinueWindow || node->getName() == kResultWindow);
}

Modal* Game::continueWindow() const {
    for (Node* child : getChildren()) {
        auto* window = dynamic_cast<Modal*>(child);
        if (window && window->getCloseOkFlg() && window->getName() == kContinueWindow) return window;
    }
    return nullptr;
}

void Game::closeContinueWindow() {
    Modal* window = continueWindow();
    if (!window) return;
    if (Header* header = getHeader()) {
        header->setHideDiamondFlg(true);
        header->hideDiamond(0);
    }
    window->close(false);
    showChara();  // the units go back under the board's windows
}

void Game::showContinue() {
    // A second "no move" verdict on the same board (a skill's conversion judges, then the skill itself)
    // must not stack a second window that would take a second continue.
    if (endWindowOpen(this)) return;
    DataManager* data = DataManager::getInstance();
    const int remaining = MAX_CONTINUES - data->getContinueNum();
    const bool videoReady = NativeCodeLauncher::isReadyVideo();
    // A game whose result was shown (given up, then the app closed) is over: no continue after its rewards.
    if (remaining <= 0 || data->isDisplayedResult()) {
        showResult();
        return;
    }
    const bool videoOffer = remaining > MAX_CONTINUES - 1 && videoReady;
    const float o = videoOffer ? 0 : 35;

    AudioManager::getInstance()->playSE("se/result.mp3");
    PadButtons::rumbleForDefeat();
    Modal* window = openWindow(this, Size(768, 540 - 2 * o), "out_of_moves", kContinueWindow);
    if (!window) return;
    TranslateManager* texts = TranslateManager::getInstance();
    if (Label* message = texts->getTLabel("out_of_moves_movie", 26)) {
        message->setDimensions(470, 0);
        message->setAlignment(TextHAlignment::CENTER);
        addText(window, message, {0.5f, 1}, {centre.x, centre.y + 220 - o});
    }
    if (Sprite* item = Sprite::createWithSpriteFrameName("window_item.png")) {
        item->setPosition(centre.x + 125, centre.y + 65 - o);
        window->getChildLayer()->addChild(item);
    }
    addText(window, texts->getTLabel("continue_num", 20), {1, 0}, {centre.x + 170, centre.y + 50 - o});
    addText(window, texts->getLabel(std::to_string(remaining) + "/" + std::to_string(MAX_CONTINUES), 26),
            {0, 0}, {centre.x + 180, centre.y + 50 - o});

    Header* header = getHeader();
    if (header) {
        header->showDiamond();
        header->setHideDiamondFlg(false);
    }

    // The model's continue (counter, kill history, conversion) comes first, because showing the conversion
    // judges the board at once and may reopen this window for the next continue.
    auto continueWith = [this, window](int cards) {
        const std::vector<int> converted = DataManager::getInstance()->continueGame(cards);
        if (Header* header = getHeader()) {
            header->setHideDiamondFlg(true);
            header->showDiamond();
            header->hideDiamond(0);
        }
        window->close(false);
        showChara();
        showConverted(converted, CardType::Yellow);
    };

    const int price = kContinuePriceStep * (data->getContinueNum() + 1);
    std::string priceText = texts->getString("remove_red_diamond");
    Utils::strReplace(priceText, "%s", std::to_string(price));
    Label* priceLabel = texts->getLabel(priceText, 26);
    window->addWideButton(priceLabel, {centre.x, centre.y - 10 - o}, "window_d_l.png",
                          [priceLabel, price, continueWith] {
                              DataManager* data = DataManager::getInstance();
                              if (data->getDiamond() < price) {
                                  PriceFlash::run(priceLabel, TranslateManager::kTextColor);
                                  AudioManager::getInstance()->playSE("se/error.mp3");
                                  return;
                              }
                              AudioManager::getInstance()->playSE("se/diamond.mp3");
                              data->setDiamond(data->getDiamond() - price);
                              continueWith(rules::CONTINUE_DIAMOND_CARDS);
                          });

    if (videoOffer) {
        window->addWideButton(
            translatedLabel("remove_red_reward_video"), {centre.x, centre.y - 10 - kButtonSpacing - o},
            "window_ad_video.png", [this, window, continueWith] {
                if (!NativeCodeLauncher::isReadyVideo()) {
                    NativeCodeLauncher::showAlertView(
                        TranslateManager::getInstance()->getString("movie_wait"));
                    return;
                }
                // The reward counts only while this window is still waiting on this scene.
                const RefPtr<Game> game(this);
                const RefPtr<Modal> kept(window);
                NativeCodeLauncher::showVideo([game, kept, continueWith] {
                    if (kept->getCloseOkFlg() && kept->getParent() == game.get() && game->isRunning())
                        continueWith(rules::CONTINUE_VIDEO_CARDS);
                });
            });
    }

    const float giveUpDrop = 10 + kButtonSpacing * (videoOffer ? 2 : 1);
    window->addWideButton(
        translatedLabel("give_up"), {centre.x, centre.y - giveUpDrop - o}, "",
        [this, window] {
            showResult();
            if (Header* header = getHeader()) {
                header->setHideDiamondFlg(true);
                header->hideDiamond(0);
            }
            window->close(true);
            showChara();
        },
        kRestartTint);

    // With a skill at hand the units stand over the window, their skill buttons usable; a line under the
    // buttons points to them.
    showChara();
    if (data->getSkillGauge() >= SKILL_COST && data->getSelectedUnitNum() > 0)
        addText(window, texts->getTLabel("out_of_moves_skill", 20), {0.5f, 0.5f},
                {centre.x, centre.y - giveUpDrop - o - 57});
}

void Game::showResult() {
    AudioManager::getInstance()->playSE("se/result2.mp3");
    DataManager* data = DataManager::getInstance();
    // Kept first: a new high score is submitted below with the record that proves it.
    if (!data->isDisplayedResult()) data->finishGameRecord();
    TranslateManager* texts = TranslateManager::getInstance();
    Modal* window = openWindow(this, Size(768, 580), "battle_ends", kResultWindow);
    if (window) {
        Layer* contents = window->getChildLayer();
        addText(window, texts->getLabel(Utils::formatNumber(data->getScore()), 40), {0.5f, 0},
                {centre.x, centre.y + 120});
        addText(window, texts->getTLabel("score", 30), {0.5f, 0}, {centre.x - 100, centre.y + 170});
        if (Sprite* line = Sprite::create()) {
            line->setTextureRect(Rect(0, 0, 200, 2));
            line->setPosition(centre.x, centre.y + 120);
            contents->addChild(line);
        }

        if (data->isHighScore()) {
            NativeCodeLauncher::postHighScore(DataManager::getInstance()->getLeaderboardHighScore());
            if (Sprite* stamp = Sprite::createWithSpriteFrameName("highscore_stamp.png")) {
                stamp->setPosition(centre.x + 100, centre.y + 160);
                stamp->setScale(2.0f);
                stamp->runAction(Sequence::create(
                    Spawn::create(RotateBy::create(0.5f, 720), ScaleTo::create(0.5f, 1.0f)),
                    CallFunc::create([] { AudioManager::getInstance()->playSE("se/highscore.mp3"); })));
                contents->addChild(stamp);
            }
            if (ParticleSystem* sparkles = ParticleSystem::create("plist/particle_texture_6.plist")) {
                sparkles->setPosition(centre);
                sparkles->resetSystem();
                sparkles->setAutoRemoveOnFinish(true);
                addChild(sparkles, kResultParticleTag, kResultParticleTag);
            }
        }

        if (data->getPlayNum() > 1 && !data->getReviewFlg()) {
            window->addWideButton(translatedLabel("review_txt"), {centre.x, centre.y + 70}, "", [] {
                DataManager::getInstance()->setReviewFlg(1);
                NativeCodeLauncher::showReview(TESSARK_APP_STORE_ID);
            });
        }
        window->addWideButton(translatedLabel("share_score"), {centre.x, centre.y + 70 - kButtonSpacing}, "",
                              [this] { shareScore(); });
        // The finished board gives way to a new one before the unit screen replaces the play scene.
        window->addWideButton(translatedLabel("unitscene"), {centre.x, centre.y + 70 - 2 * kButtonSpacing},
                              "", [] {
                                  AudioManager::getInstance()->playSE("se/click.mp3");
                                  DataManager::getInstance()->clearBoard();
                                  DataManager::getInstance()->initBoard();
                                  ScreenFlow::showUnit();
                              });
        window->addWideButton(
            translatedLabel("restart"), {centre.x, centre.y + 70 - 3 * kButtonSpacing}, "",
            [this, window] {
                DataManager::getInstance()->clearBoard();
                showScore();
                showSkillProgress();
                removeBoard();
                initBoard();
                showMoves();
                if (Header* header = getHeader()) header->hideExp();
                window->close(true);
                checkMove();  // the idle hint of the fresh board
            },
            kRestartTint);
    }

    if (data->isDisplayedResult()) return;
    data->setPlayNum(data->getPlayNum() + 1);
    data->setMoviePlayNum(data->getMoviePlayNum() + 1);
    data->setDisplayedResult(true);
    if (Header* header = getHeader()) {
        header->showExp(data->getScore());
    } else {
        data->setExp(data->getExp() + data->getScore());
    }
    data->save();
}

void Game::shareScore() {
    NativeCodeLauncher::showProgress();
    auto setCoveredVisible = [](Game* game, bool visible) {
        if (Node* window = game->getChildByTag(TAG_WINDOW)) window->setVisible(visible);
        if (Header* header = game->getHeader()) header->setVisibleExp(visible);
    };
    setCoveredVisible(this, false);
    const RefPtr<Game> game(this);
    captureScreen(
        [game, setCoveredVisible](bool succeeded, const std::string& capturedPath) {
            setCoveredVisible(game.get(), true);
            const std::string saved = succeeded ? Header::composeScreenshot(capturedPath) : "";
            if (saved.empty()) {
                NativeCodeLauncher::dissmissProgress();
                return;
            }
            NativeCodeLauncher::sendScreen("sharescore");
            NativeCodeLauncher::openShareDialog(Header::shareText().c_str(), saved.c_str(),
                                                TranslateManager::getInstance()->getString("share_success"));
        },
        Header::SCREENSHOT_FILE);
}
