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

std::string sizeText(int preset) {
    const OptionsWindow::SizePreset size = OptionsWindow::SIZES[preset];
    std::string text = TranslateManager::getInstance()->getString("options_window_size");
    Utils::strReplace(text, "%s", std::to_string(size.width) + " x " + std::to_string(size.height));
    return text;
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
        const int next = (storedSizePreset() + 1) % kPresetCount;
        UserDefault::getInstance()->setIntegerForKey(SIZE_KEY, next);
        NativeCodeLauncher::setWindowSize(SIZES[next].width, SIZES[next].height);
        refreshCaptions();
    });
    rumbleCaption = texts->getLabel("", 26);
    addWideButton(rumbleCaption, {centre.x, centre.y - kRowStep}, "", [this] {
        PadButtons::setRumbleOn(!PadButtons::isRumbleOn());
        refreshCaptions();
    });
    addWideButton(texts->getTLabel(PadButtons::textKeyForDevice("options_keys"), 26),
                  {centre.x, centre.y - 2 * kRowStep}, "", [this] { KeysOverlay::toggle(getParent()); });
    refreshCaptions();
    return true;
}

void OptionsWindow::refreshCaptions() {
    TranslateManager* texts = TranslateManager::getInstance();
    if (speedCaption)
        speedCaption->setString(
            texts->getString(AnimationSpeedSetting::nameKey(AnimationSpeedSetting::stored())));
    if (fullscreenCaption)
        fullscreenCaption->setString(texts->getString(
            NativeCodeLauncher::isFullscreen() ? "options_fullscreen_on" : "options_fullscreen_off"));
    if (sizeCaption) sizeCaption->setString(sizeText(storedSizePreset()));
    if (rumbleCaption)
        rumbleCaption->setString(
            texts->getString(PadButtons::isRumbleOn() ? "options_rumble_on" : "options_rumble_off"));
}
