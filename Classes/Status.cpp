// The status window's rows, its share button, the way into the replay viewer and the shared picture.
#include "Status.h"

#include "DataManager.h"
#include "GameRecords.h"
#include "NativeCodeLauncher.h"
#include "ScreenFlow.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/Director.h"
#include "engine/render/Label.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/support/Log.h"
#include "engine/ui/Button.h"

using namespace tk;

namespace {

// Row 0 sits 240 above the centre and each later row 60 lower, so the nine rows end at 240 - 8 *
// 60 = -240, evenly spread about the centre. A change to ROW_COUNT or to either number shifts that
// balance.
constexpr float FIRST_ROW_RISE = 240;
constexpr float ROW_STEP = 60;
// The part of the screen the shared picture shows, and where it lands in the picture.
constexpr Rect SHARED_REGION{100, 130, 560, 790};
constexpr Vec2 SHARED_REGION_PLACE{10, 70};
constexpr int PICTURE_WIDTH = 600, PICTURE_HEIGHT = 870;
constexpr float TITLE_CENTRE_X = 280;

}  // namespace

// The centre is worked out first because the rows, the share button and the replay buttons are all
// placed relative to it, and createWindow runs before the three show calls, which add their nodes
// to getChildLayer().
void Status::createLayer() {
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    centre = Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    createWindow({768, 600}, true);
    setTitle("Status");
    showContents();
    showShareBtn();
    showReplayButtons();
}

// The case numbers pair with the captions "status_0" to "status_8" that showContents looks up, so
// reordering one side without the other puts a value beside the wrong caption. A row outside 0 to
// 8 gives an empty text.
std::string Status::rowValue(int row) {
    DataManager* data = DataManager::getInstance();
    switch (row) {
        case 0:
            return Utils::formatNumber(data->getHighScore());
        case 1:
            return Utils::formatNumber(data->getTotalScore());
        case 2:
            return Utils::formatNumber(data->getMaxMoveNum());
        case 3:
            return Utils::formatNumber(data->getMaxKillHp());
        case 4:
            return Utils::formatNumber(data->getMaxAtk());
        case 5:
            return Utils::formatNumber(data->getTotalUseSkillNum());
        case 6:
            return Utils::formatNumber(data->getAllUnitAttackBonus());
        case 7:
            return Utils::formatNumber(data->getUnitNum());
        case 8:
            return Utils::formatNumber(data->getPlayNum());
        default:
            return "";
    }
}

void Status::showContents() {
    TranslateManager* strings = TranslateManager::getInstance();
    for (int i = 0; i < ROW_COUNT; ++i) {
        const float y = centre.y + FIRST_ROW_RISE - ROW_STEP * float(i);
        if (Label* caption = strings->getTLabel("status_" + std::to_string(i), 24)) {
            // The caption starts 270 left of the centre and its width of 300 ends it at 30 right
            // of the centre, which leaves the space up to 210 for the value.
            caption->setWidth(300);
            caption->setAnchorPoint({0, 0.5f});
            caption->setPosition(centre.x - 270, y);
            getChildLayer()->addChild(caption);
        }
        if (Label* value = strings->getLabel(rowValue(i), 28)) {
            // Anchored at its right edge, so numbers of different lengths end at the same x and a
            // longer one grows towards its caption.
            value->setAnchorPoint({1, 0.5f});
            value->setPosition(centre.x + 210, y);
            getChildLayer()->addChild(value);
        }
    }
}

void Status::showShareBtn() {
    auto* share = ui::Button::create("sns_android.png", "sns_android.png", "sns_android.png",
                                     ui::TextureResType::PLIST);
    if (!share) return;
    share->setName(SHARE_BUTTON_NAME);
    share->setPosition(centre.x, centre.y - 340);
    share->addClickEventListener([this](Ref*) {
        // A press does nothing as long as getCloseOkFlg() is false; the replay buttons below
        // follow the same rule.
        if (getCloseOkFlg()) screenShot();
    });
    getChildLayer()->addChild(share);
}

namespace {
constexpr float CAPTION_MARGIN = 14;  // between a replay button's caption and its outline
}  // namespace

void Status::showReplayButtons() {
    TranslateManager* texts = TranslateManager::getInstance();
    // Each key is both the caption's string key and the button's node name. setVisibleShareBtn
    // finds the buttons by these names, so a renamed key has to change there too.
    const struct {
        const char* key;
        float dx;
        bool best;
    } choices[] = {{"replay_best", -230, true}, {"replay_last", 230, false}};
    for (const auto& choice : choices) {
        auto* button = ui::Button::create("window_button_s.png", "", "", ui::TextureResType::PLIST);
        if (!button) continue;
        button->setName(choice.key);
        button->setPosition(Vec2(centre.x + choice.dx, centre.y - 340));
        if (Label* caption = texts->getTLabel(choice.key, 22)) {
            const Size size = button->getContentSize();
            // A caption longer than the small button (Japanese) shrinks to stay inside its outline.
            const float room = size.width - 2 * CAPTION_MARGIN, width = caption->getContentSize().width;
            // With a button 200 wide the room is 200 - 2 * 14 = 172, and a caption 215 wide is
            // scaled by 172 / 215 = 0.8. Captions that fit keep their size.
            if (width > room) caption->setScale(room / width);
            caption->setPosition(size.width * 0.5f, size.height * 0.5f);
            button->addChild(caption);
        }
        // Copied into the listener by value: the choices array is gone by the time the button is
        // pressed.
        const bool best = choice.best;
        button->addClickEventListener([this, best](Ref*) {
            if (!getCloseOkFlg()) return;
            std::string error;
            const std::optional<rules::GameRecord> record =
                best ? GameRecords::best(error) : GameRecords::recent(0, error);
            if (!record) {
                tk::warn("no replay: " + error);
                // The note is looked up by name first, so repeated presses without a record show
                // the same label again instead of stacking new ones.
                if (auto* note = dynamic_cast<Label*>(getChildLayer()->getChildByName("replay_note"))) {
                    note->setVisible(true);
                } else if (Label* shown = TranslateManager::getInstance()->getTLabel("replay_none", 22)) {
                    shown->setName("replay_note");
                    shown->setPosition(Vec2(centre.x, centre.y - 400));
                    getChildLayer()->addChild(shown);
                }
                return;
            }
            ScreenFlow::showReplay(*record);
        });
        getChildLayer()->addChild(button);
    }
}

// Names that are not on the layer are skipped; "replay_note" is there only after a replay press
// found no record.
void Status::setVisibleShareBtn(bool visible) {
    for (const char* name : {SHARE_BUTTON_NAME, "replay_best", "replay_last", "replay_note"})
        if (Node* button = getChildLayer()->getChildByName(name)) button->setVisible(visible);
}

// Works in two passes: the whole window is drawn into a texture of the window's size, then the
// shared region is cut from it and drawn with the title into the smaller picture.
std::string Status::composeScreenshot() {
    const Size window = Director::getInstance()->getWinSize();
    RenderTexture* screen = RenderTexture::create(int(window.width), int(window.height));
    RenderTexture* picture = RenderTexture::create(PICTURE_WIDTH, PICTURE_HEIGHT);
    // Checked before anything is hidden, so this early return leaves the window's buttons as they
    // were.
    if (!screen || !picture) return "";
    // The buttons are hidden just for the drawing between begin and end, and shown again before
    // the picture is composed, so no later return can leave them hidden.
    setVisibleCloseBtn(false);
    setVisibleShareBtn(false);
    screen->begin();
    screen->draw(this);
    screen->end();
    setVisibleCloseBtn(true);
    setVisibleShareBtn(true);

    picture->begin();
    if (Sprite* list = screen->createCropSprite(SHARED_REGION)) {
        list->setPosition(SHARED_REGION_PLACE);
        picture->draw(list);
    }
    // Drawn after the list, so the title lies on top where the two overlap. Without its frame the
    // picture is still saved, just untitled.
    if (Sprite* title = Sprite::createWithSpriteFrameName("sns_ss_title.png")) {
        title->setPosition(TITLE_CENTRE_X, title->getContentSize().height);
        picture->draw(title);
    }
    picture->end();
    return picture->saveToFile(SCREENSHOT_FILE);
}

void Status::screenShot() {
    const std::string path = composeScreenshot();
    // Without a saved picture nothing is reported and no share dialog opens.
    if (path.empty()) return;
    NativeCodeLauncher::sendScreen("status_screenshot");
    TranslateManager* strings = TranslateManager::getInstance();
    // The text behind the first c_str() is a temporary that ends with this statement, so its
    // pointer must not be kept beyond the call.
    NativeCodeLauncher::openShareDialog(strings->getString("share_text2").c_str(), path.c_str(),
                                        strings->getString("share_success"));
}
