// The cloud-save screen's confirm windows: before saving, and before loading, where the saved game and the
// game on this machine stand side by side (saved time, high score, heroes owned, diamonds).
#include "CloudSave.h"
#include "GameServices.h"
#include "Modal.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

using namespace tk;

namespace {

// Both windows take the same path: openConfirmWindow replaces the window under the shared tag and
// arranges for the opening button to be enabled on closing, the caller fills the modal's child
// layer, and addConfirmButtons adds the two choices. Cancel closes the modal and leaves that
// arrangement in force. Yes withdraws it, passes the request to the GameServices layer and puts
// the waiting window in place of this one.
constexpr Color3B kCancelTint{255, 126, 150};
constexpr float kSaveWindowHeight = 550;
constexpr float kLoadWindowHeight = 580;  // its close button clears the screen's

// A "window_button.png" sprite with its caption centred that runs `onTap` when tapped.
void addWindowButton(Node* parent, const std::string& captionKey, const Vec2& position, const Color3B& tint,
                     const std::function<void()>& onTap) {
    auto* button = ui::Button::create("window_button.png", "", "", ui::TextureResType::PLIST);
    if (!button) return;
    button->setPosition(position);
    // Tints the button's image alone, so the caption added below keeps its own colour.
    button->getRendererNormal()->setColor(tint);
    button->setPressedActionEnabled(true);
    button->addClickEventListener([onTap](Ref*) { onTap(); });
    if (Label* caption = TranslateManager::getInstance()->getTLabel(captionKey, 30)) {
        caption->setHorizontalAlignment(TextHAlignment::CENTER);
        // Child positions count from the button's lower left corner, so half its size is the
        // middle: 100, 40 on a button of 200 x 80.
        caption->setPosition(button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f);
        button->addChild(caption);
    }
    parent->addChild(button);
}

}  // namespace

void CloudSave::addHeading(Modal* window, const std::string& titleKey, float titleY,
                           const std::string& descriptionKey, float descriptionY) {
    Node* contents = window->getChildLayer();
    place(contents, TranslateManager::getInstance()->getTLabel(titleKey, 36), {centre.x, centre.y + titleY});
    place(contents, wrappedText(descriptionKey, 26, 450), {centre.x, centre.y + descriptionY});
}

Modal* CloudSave::openConfirmWindow(float height, const std::string& buttonName) {
    removeChildByTag(TAG_WINDOW);
    Modal* window = Modal::create();
    if (!window) return nullptr;
    window->createWindow(Size(Director::getInstance()->getVisibleSize().width, height), true);
    // Closed by its close button or a tap beside it, the window gives the tapped button back.
    window->setCloseCallback([this, buttonName] {
        // The name is captured by copy, as this runs long after openConfirmWindow has returned,
        // and the button is looked up only when the window closes.
        if (auto* button = dynamic_cast<ui::Button*>(getChildByName(buttonName))) button->setEnabled(true);
    });
    addChild(window, TAG_WINDOW, TAG_WINDOW);
    return window;
}

void CloudSave::addConfirmButtons(Modal* window, float y, const std::function<void()>& onYes) {
    Node* contents = window->getChildLayer();
    addWindowButton(contents, "cancel", {centre.x - 130, centre.y + y}, kCancelTint,
                    [window] { window->close(true); });
    addWindowButton(contents, "yes", {centre.x + 130, centre.y + y}, Color3B::WHITE, [this, window, onYes] {
        if (!window->getCloseOkFlg()) return;
        // Dropped before the request starts, so that taking the window down cannot enable the
        // button while the request is under way; showBtn does that once the services report a
        // change.
        window->setCloseCallback(nullptr);
        onYes();
        // Removes the window that holds the tapped button, so it has to stay the last step and
        // `window` must not be used after it.
        execWindow();
    });
}

void CloudSave::showSaveConfirmWindow() {
    Modal* window = openConfirmWindow(kSaveWindowHeight, "button2");
    if (!window) return;
    TranslateManager* texts = TranslateManager::getInstance();
    Node* contents = window->getChildLayer();
    addHeading(window, "save_game", 310, "save_game_description", 100);
    place(contents, texts->getTLabel("time_last_saved", 26), {centre.x, centre.y - 60});
    // Uses getLabel and not getTLabel because timeText returns finished text, not a translation
    // key.
    place(contents, texts->getLabel(timeText(DataManager::getInstance()->getCloudSaveTime()), 26),
          {centre.x, centre.y - 90});
    addConfirmButtons(window, -160, [this] {
        if (GameServices* layer = services()) layer->save();
    });
}

void CloudSave::showLoadConfirmWindow() {
    Modal* window = openConfirmWindow(kLoadWindowHeight, "button3");
    if (!window) return;
    Node* contents = window->getChildLayer();
    addHeading(window, "load_game_data", 325, "load_data", 195);
    DataManager* data = DataManager::getInstance();
    GameServices* layer = services();
    // Without a services layer there is no summary, and the column shows "no_data" for score,
    // heroes and diamonds; its time row comes from DataManager and does not depend on the layer.
    addSummaryColumn(window, centre.x - 170, centre.y + 105, "cloud_copy", data->getCloudSaveTime(),
                     layer ? layer->getCloudSummary() : std::nullopt);
    addSummaryColumn(window, centre.x + 170, centre.y + 105, "this_device", data->getStoreSaveTime(),
                     data->getSummary());
    if (Sprite* divider = Sprite::create()) {
        divider->setTextureRect(Rect(0, 0, 2, 230));
        divider->setOpacity(90);
        // Centred at -5 with a height of 230, the line runs from 110 to -120 and so spans the
        // columns, from their captions at 105 to their last values at -114. A change to the row
        // spacing or to `top` needs a matching change here.
        divider->setPosition(centre.x, centre.y - 5);
        contents->addChild(divider);
    }
    addConfirmButtons(window, -210, [this] {
        if (GameServices* services = this->services()) services->load();
    });
}

void CloudSave::addSummaryColumn(Modal* window, float x, float top, const std::string& captionKey,
                                 int savedTime, const std::optional<StoreSummary>& summary) {
    TranslateManager* texts = TranslateManager::getInstance();
    Node* contents = window->getChildLayer();
    place(contents, texts->getTLabel(captionKey, 28), {x, top});
    const std::string none = texts->getString("no_data");
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"time_last_saved", timeText(savedTime)},
        {"high_score", summary ? Utils::formatNumber(summary->highScore) : none},
        {"units_owned",
         summary ? std::to_string(summary->unitsOwned) + " / " + std::to_string(DataManager::UNIT_COUNT)
                 : none},
        {"diamonds", summary ? Utils::formatNumber(summary->diamond) : none},
    };
    // Each row puts its caption at y and its value 24 below, then steps down 50. With four rows
    // the last value lies 45 + 150 + 24 = 219 under `top`.
    float y = top - 45;
    for (const auto& [key, value] : rows) {
        place(contents, texts->getTLabel(key, 18, Color3B(178, 186, 204)), {x, y});
        place(contents, texts->getLabel(value, 24), {x, y - 24});
        y -= 50;
    }
}
