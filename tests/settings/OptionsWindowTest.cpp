// The desktop options window and the keys overlay: the gear on the settings menu and F2 open the window,
// its buttons cycle the animation speed (stored), ask the host for fullscreen and a window size, and open
// the keys overlay, which F1 opens and closes anywhere. Pictures in two languages for a person to look at.
#include <cstdio>

#include "AnimationSpeedSetting.h"
#include "DesktopKeys.h"
#include "KeysOverlay.h"
#include "OptionsWindow.h"
#include "PadButtons.h"
#include "Shop.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/events/InputDevice.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/support/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "settings/MenuFixture.h"

using namespace tk;

namespace {

class OptionsWindowTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        namespace id = tk::platform::host;
        host->answer(id::kSetFullscreen);
        host->answer(id::kIsFullscreen, false);
        host->answer(id::kSetWindowSize);
        DesktopKeys::install();
    }
    void TearDown() override {
        Director::getInstance()->setAnimationSpeed(AnimationSpeed::NORMAL);
        MenuFixture::TearDown();
    }
    OptionsWindow* options() const {
        return dynamic_cast<OptionsWindow*>(runningScene()->getChildByTag(OptionsWindow::TAG));
    }
    KeysOverlay* keys() const {
        return dynamic_cast<KeysOverlay*>(runningScene()->getChildByTag(KeysOverlay::TAG));
    }
    // The window's wide buttons from the top: speed, fullscreen, size, rumble, keys.
    ui::Button* button(int index) const {
        std::vector<ui::Button*> buttons;
        for (Node* child : options()->getChildLayer()->getChildren())
            if (auto* b = dynamic_cast<ui::Button*>(child)) buttons.push_back(b);
        return index < int(buttons.size()) ? buttons[size_t(index)] : nullptr;
    }
};

TEST_F(OptionsWindowTest, TheGearOpensTheWindowWhoseButtonsSetSpeedFullscreenAndSize) {
    openMenu();
    Node* gear = findByName("OptionsGear");
    ASSERT_NE(gear, nullptr);
    tapItem(gear);
    stepFor(0.3f);
    ASSERT_NE(options(), nullptr);

    const AnimationSpeed order[] = {AnimationSpeed::FAST, AnimationSpeed::INSTANT, AnimationSpeed::NORMAL};
    for (AnimationSpeed expected : order) {
        tapItem(button(0));
        EXPECT_EQ(Director::getInstance()->getAnimationSpeed(), expected);
        EXPECT_EQ(AnimationSpeedSetting::stored(), expected);
    }
    tapItem(button(1));
    ASSERT_EQ(host->callsOf("setFullscreen").size(), 1u);
    EXPECT_EQ(host->callsOf("setFullscreen")[0].args.at(0), platform::HostValue{true});
    tapItem(button(2));
    ASSERT_EQ(host->callsOf("setWindowSize").size(), 1u);
    EXPECT_EQ(host->callsOf("setWindowSize")[0].args, (platform::HostArgs{960, 1280}))
        << "the preset after the window's 768 x 1024";
    EXPECT_EQ(OptionsWindow::storedSizePreset(), 3);
    EXPECT_TRUE(PadButtons::isRumbleOn()) << "a controller rumbles unless switched off";
    tapItem(button(3));
    EXPECT_FALSE(PadButtons::isRumbleOn());
    tapItem(button(4));
    stepFor(0.3f);
    EXPECT_NE(keys(), nullptr) << "the keys button opens the overlay";
}

TEST_F(OptionsWindowTest, F2OpensTheWindowOnceF1TogglesTheKeysAndBothAreDrawnInTwoLanguages) {
    UserDefault::getInstance()->setIntegerForKey(OptionsWindow::SIZE_KEY, 42);
    EXPECT_EQ(OptionsWindow::storedSizePreset(), 1) << "a stored preset out of range reads as the default";
    for (const auto& [type, locale] : {std::pair{0, "en"}, {9, "ja"}}) {
        SCOPED_TRACE(locale);
        useLanguage(type, locale);
        start();
        pressKey(KeyCode::KEY_F2);
        pressKey(KeyCode::KEY_F2);
        stepFor(0.3f);
        ASSERT_NE(options(), nullptr);
        int windows = 0;
        for (Node* child : game->getChildren()) windows += dynamic_cast<OptionsWindow*>(child) ? 1 : 0;
        EXPECT_EQ(windows, 1);
        pressKey(KeyCode::KEY_TAB);
        step(0.1f);
        savePng(std::string("options_window_") + locale);
        pressKey(KeyCode::KEY_F1);
        stepFor(0.3f);
        ASSERT_NE(keys(), nullptr);
        savePng(std::string("keys_overlay_") + locale);
        pressKey(KeyCode::KEY_F1);
        stepFor(0.5f);
        EXPECT_EQ(keys(), nullptr);
        resetGame();
    }
}

// The captions follow the window while the options are open: F11 outside the window, a preset the screen
// could not fit, a size set by hand; the size button goes on from the window as it is.
TEST_F(OptionsWindowTest, TheCaptionsShowTheWindowAsItIsNotAsLastAsked) {
    openMenu();
    pressKey(KeyCode::KEY_F2);
    stepFor(0.3f);
    ASSERT_NE(options(), nullptr);
    auto caption = [this](int index) {
        for (Node* child : button(index)->getChildren())
            if (auto* label = dynamic_cast<Label*>(child)) return label->getString();
        return std::string("(none)");
    };
    auto sizeShown = [](int width, int height) {
        std::string text = TranslateManager::getInstance()->getString("options_window_size");
        Utils::strReplace(text, "%s", std::to_string(width) + " x " + std::to_string(height));
        return text;
    };
    const std::string on = TranslateManager::getInstance()->getString("options_fullscreen_on");
    const std::string off = TranslateManager::getInstance()->getString("options_fullscreen_off");
    EXPECT_EQ(caption(1), off);

    namespace id = tk::platform::host;
    host->answer(id::kIsFullscreen, true);  // F11 pressed outside the window
    stepFor(0.5f);
    EXPECT_EQ(caption(1), on);
    EXPECT_EQ(caption(2), sizeShown(768, 1024)) << "fullscreen keeps the size the window goes back to";
    host->answer(id::kIsFullscreen, false);
    stepFor(0.5f);
    EXPECT_EQ(caption(1), off);

    const struct {
        const char* name;
        int width, height;  // the window after the change
        int nextWidth;      // what the size button asks for then
    } cases[] = {{"a preset", 768, 1024, 960},
                 {"fitted smaller by the screen", 720, 960, 768},
                 {"resized by hand", 520, 693, 600},
                 {"the largest", 960, 1280, 480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Director::getInstance()->setFrameSize(float(c.width), float(c.height));
        stepFor(0.5f);
        EXPECT_EQ(caption(2), sizeShown(c.width, c.height));
        tapItem(button(2));
        ASSERT_FALSE(host->callsOf("setWindowSize").empty());
        EXPECT_EQ(host->callsOf("setWindowSize").back().args.at(0), platform::HostValue{c.nextWidth});
    }
    Director::getInstance()->setFrameSize(768, 1024);
}

}  // namespace

namespace {

TEST_F(OptionsWindowTest, AfterAControllerTheOverlayAndTheOptionsNameItsButtonsInEnAndJa) {
    PadButtons::install();
    for (const auto& [type, locale] : {std::pair{0, "en"}, {9, "ja"}}) {
        SCOPED_TRACE(locale);
        useLanguage(type, locale);
        start();
        noteInputDevice(InputDevice::GAME_CONTROLLER);
        pressKey(KeyCode::KEY_F2);
        stepFor(0.3f);
        ASSERT_NE(options(), nullptr);
        const std::string padKeys = TranslateManager::getInstance()->getString("options_keys_pad");
        EXPECT_NE(labelShowing(padKeys, options()), nullptr) << "the keys button names the controller";
        savePng(std::string("options_window_pad_") + locale);
        // The controller's Back opens and closes the overlay as F1 does.
        pressKey(KeyCode::KEY_PAD_SELECT);
        stepFor(0.3f);
        ASSERT_NE(keys(), nullptr);
        const std::string padBoard = TranslateManager::getInstance()->getString("keys_board_pad");
        EXPECT_NE(labelShowing(padBoard, keys()), nullptr);
        savePng(std::string("keys_overlay_pad_") + locale);
        pressKey(KeyCode::KEY_PAD_SELECT);
        stepFor(0.5f);
        EXPECT_EQ(keys(), nullptr);
        noteInputDevice(InputDevice::KEYBOARD_AND_MOUSE);
        pressKey(KeyCode::KEY_F1);
        stepFor(0.3f);
        ASSERT_NE(keys(), nullptr);
        EXPECT_NE(labelShowing(TranslateManager::getInstance()->getString("keys_board"), keys()), nullptr)
            << "after the keyboard, the keys";
        resetGame();
    }
}

// The keys button follows the device in the player's hands while the window stays open, as the overlay it
// opens does: opened from the keyboard, then a controller is picked up, and back.
TEST_F(OptionsWindowTest, TheKeysButtonIsRenamedWhenTheDeviceChangesWhileTheWindowIsOpen) {
    start();
    noteInputDevice(InputDevice::KEYBOARD_AND_MOUSE);
    pressKey(KeyCode::KEY_F2);
    stepFor(0.3f);
    ASSERT_NE(options(), nullptr);
    TranslateManager* texts = TranslateManager::getInstance();
    EXPECT_NE(labelShowing(texts->getString("options_keys"), options()), nullptr);
    noteInputDevice(InputDevice::GAME_CONTROLLER);
    stepFor(0.5f);
    EXPECT_NE(labelShowing(texts->getString("options_keys_pad"), options()), nullptr)
        << "after the controller, the button names it";
    EXPECT_EQ(labelShowing(texts->getString("options_keys"), options()), nullptr);
    noteInputDevice(InputDevice::KEYBOARD_AND_MOUSE);
    stepFor(0.5f);
    EXPECT_NE(labelShowing(texts->getString("options_keys"), options()), nullptr);
}

// The keys overlay follows the device while it stays open, as the options window does: opened from the
// keyboard, it names the controller's buttons once one is picked up, and the keys again after the keyboard.
TEST_F(OptionsWindowTest, TheKeysOverlayIsRenamedWhenTheDeviceChangesWhileItIsOpen) {
    start();
    noteInputDevice(InputDevice::KEYBOARD_AND_MOUSE);
    pressKey(KeyCode::KEY_F1);
    stepFor(0.3f);
    ASSERT_NE(keys(), nullptr);
    TranslateManager* texts = TranslateManager::getInstance();
    const char* const shown[] = {"keys_title", "keys_board", "keys_windows", "keys_anywhere"};
    auto showsEvery = [&](const std::string& suffix) {
        for (const char* key : shown)
            if (!labelShowing(texts->getString(key + suffix), keys())) return false;
        return true;
    };
    EXPECT_TRUE(showsEvery(""));
    noteInputDevice(InputDevice::GAME_CONTROLLER);
    stepFor(0.5f);
    EXPECT_TRUE(showsEvery("_pad")) << "after the controller, its buttons";
    EXPECT_EQ(labelShowing(texts->getString("keys_board"), keys()), nullptr);
    stepFor(1.0f);
    savePng("keys_overlay_renamed_pad_en");
    noteInputDevice(InputDevice::KEYBOARD_AND_MOUSE);
    stepFor(0.5f);
    EXPECT_TRUE(showsEvery("")) << "after the keyboard, the keys";
    pressKey(KeyCode::KEY_F1);
    stepFor(0.5f);
    EXPECT_EQ(keys(), nullptr);
}

// F2 over the shop on the play screen: the back key closes the options window on top first, the shop after.
TEST_F(OptionsWindowTest, TheBackKeyClosesTheOptionsOverTheShopBeforeTheShop) {
    start();
    ASSERT_NE(Shop::open(game), nullptr);
    stepFor(0.5f);
    pressKey(KeyCode::KEY_F2);
    stepFor(0.3f);
    ASSERT_NE(options(), nullptr);
    pressBack();
    stepFor(0.5f);
    EXPECT_EQ(options(), nullptr) << "the window on top closes";
    EXPECT_NE(game->getChildByTag(Shop::TAG), nullptr) << "the shop under it stays";
    savePng("options_closed_over_shop");
    pressBack();
    stepFor(0.5f);
    EXPECT_EQ(game->getChildByTag(Shop::TAG), nullptr);
}

TEST_F(OptionsWindowTest, CtrlPlusAndMinusStepThroughTheSizePresetsAndStopAtTheEnds) {
    start();
    const struct {
        int stored;
        KeyCode key;
        int expected;
    } cases[] = {{1, KeyCode::KEY_ZOOM_IN, 2},
                 {3, KeyCode::KEY_ZOOM_IN, 3},
                 {1, KeyCode::KEY_ZOOM_OUT, 0},
                 {0, KeyCode::KEY_ZOOM_OUT, 0}};
    for (const auto& c : cases) {
        UserDefault::getInstance()->setIntegerForKey(OptionsWindow::SIZE_KEY, c.stored);
        const size_t before = host->callsOf("setWindowSize").size();
        pressKey(c.key);
        EXPECT_EQ(OptionsWindow::storedSizePreset(), c.expected) << c.stored;
        const OptionsWindow::SizePreset size = OptionsWindow::SIZES[c.expected];
        ASSERT_EQ(host->callsOf("setWindowSize").size(), before + 1);
        EXPECT_EQ(host->callsOf("setWindowSize").back().args, (platform::HostArgs{size.width, size.height}));
    }
}

}  // namespace
