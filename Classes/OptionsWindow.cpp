// The options window's buttons, their captions and what each press changes (speed, fullscreen, size, keys
// overlay), and the window size presets as the player last chose them.
#include "OptionsWindow.h"

#include <algorithm>
#include <string>

#include "AnimationSpeedSetting.h"
#include "KeysOverlay.h"
#include "NativeCodeLauncher.h"
#include "PadButtons.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/Director.h"
#include "engine/render/Label.h"
#include "engine/support/UserDefault.h"

using namespace tk;

namespace {

constexpr int kPresetCount = int(std::size(OptionsWindow::SIZES));
constexpr float kRowStep = 110;

constexpr float kRefreshSeconds = 0.25f;
constexpr const char* kRefreshKey = "optionsRefresh";

std::string sizeText(const Size& size) {
    std::string text = TranslateManager::getInstance()->getString("options_window_size");
    Utils::strReplace(
        text, "%s", std::to_string(int(size.width + 0.5f)) + " x " + std::to_string(int(size.height + 0.5f)));
    return text;
}

// The first preset wider than `width`, the smallest after the largest.
int presetAfter(float width) {
    for (int preset = 0; preset < kPresetCount; ++preset)
        if (float(OptionsWindow::SIZES[preset].width) > width + 0.5f) return preset;
    return 0;
}

}  // namespace

OptionsWindow* OptionsWindow::open(Node* scene) {
    if (!scene) return nullptr;
    if (auto* open = dynamic_cast<OptionsWindow*>(scene->getChildByTag(TAG))) return open;
    OptionsWindow* window = create();
    if (window) scene->addChild(window, TAG, TAG);
    return window;
}

int OptionsWindow::storedSizePreset() {
    const int stored = UserDefault::getInstance()->getIntegerForKey(SIZE_KEY, 1);
    return stored >= 0 && stored < kPresetCount ? stored : 1;
}

void OptionsWindow::stepSizePreset(int by) {
    const int preset = std::clamp(storedSizePreset() + by, 0, kPresetCount - 1);
    UserDefault::getInstance()->setIntegerForKey(SIZE_KEY, preset);
    NativeCodeLauncher::setWindowSize(SIZES[preset].width, SIZES[preset].height);
}

bool OptionsWindow::init() {
    if (!Modal::init()) return false;
    setName("OptionsWindow");
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    const Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
    TranslateManager* texts = TranslateManager::getInstance();
    createWindow({768, 700}, true);
    setTitle(texts->getString("options_title"));

    speedCaption = texts->getLabel("", 26);
    addWideButton(speedCaption, {centre.x, centre.y + 2 * kRowStep}, "", [this] {
        AnimationSpeedSetting::store(AnimationSpeedSetting::next(AnimationSpeedSetting::stored()));
        refreshCaptions();
    });
    fullscreenCaption = texts->getLabel("", 26);
    addWideButton(fullscreenCaption, {centre.x, centre.y + kRowStep}, "", [this] {
        NativeCodeLauncher::setFullscreen(!NativeCodeLauncher::isFullscreen());
        // The window changes at the next frame: show the state asked for.
        fullscreenCaption->setString(TranslateManager::getInstance()->getString(
            NativeCodeLauncher::isFullscreen() ? "options_fullscreen_off" : "options_fullscreen_on"));
    });
    sizeCaption = texts->getLabel("", 26);
    addWideButton(sizeCaption, {centre.x, centre.y}, "", [this] {
        // The preset after the window as it is (a preset, fitted smaller by the screen, or resized by hand).
        const int next = presetAfter(windowedSize.width);
        UserDefault::getInstance()->setIntegerForKey(SIZE_KEY, next);
        NativeCodeLauncher::setWindowSize(SIZES[next].width, SIZES[next].height);
    });
    rumbleCaption = texts->getLabel("", 26);
    addWideButton(rumbleCaption, {centre.x, centre.y - kRowStep}, "", [this] {
        PadButtons::setRumbleOn(!PadButtons::isRumbleOn());
        refreshCaptions();
    });
    keysCaption = texts->getLabel("", 26);
    addWideButton(keysCaption, {centre.x, centre.y - 2 * kRowStep}, "",
                  [this] { KeysOverlay::toggle(getParent()); });
    refreshCaptions();
    // F11 and the window's edges change what the captions say while the window is open.
    schedule([this](float) { refreshCaptions(); }, kRefreshSeconds, kRefreshKey);
    return true;
}

void OptionsWindow::refreshCaptions() {
    if (!getChildLayer()) return;  // closing: the captions have gone with the contents
    TranslateManager* texts = TranslateManager::getInstance();
    if (speedCaption)
        speedCaption->setString(
            texts->getString(AnimationSpeedSetting::nameKey(AnimationSpeedSetting::stored())));
    if (fullscreenCaption)
        fullscreenCaption->setString(texts->getString(
            NativeCodeLauncher::isFullscreen() ? "options_fullscreen_on" : "options_fullscreen_off"));
    // Fullscreen shows the whole screen: the caption keeps the size the window goes back to.
    if (!NativeCodeLauncher::isFullscreen() || windowedSize.width <= 0)
        windowedSize = Director::getInstance()->getFrameSize();
    if (sizeCaption) sizeCaption->setString(sizeText(windowedSize));
    if (rumbleCaption)
        rumbleCaption->setString(
            texts->getString(PadButtons::isRumbleOn() ? "options_rumble_on" : "options_rumble_off"));
    // Picking up a controller (or the keyboard) while the window is open renames the keys button.
    if (keysCaption) keysCaption->setString(texts->getString(PadButtons::textKeyForDevice("options_keys")));
}
