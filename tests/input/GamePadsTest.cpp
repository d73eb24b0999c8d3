// Game controllers through SDL's virtual joystick: each button's key, the D-pad and left stick held and
// repeated, the right stick's aim, several pads as one, plugging in and out (mid-drag, mid-hold), the last
// device used, and a user's own mapping in SDL_GAMECONTROLLERCONFIG.
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/InputDevice.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"
#include "support/VirtualPad.h"

using tk::KeyCode;

namespace {

// Collects what the pads send through the dispatcher. A test makes its own GamePads, drives it
// with VirtualPad and update(), then compares the collected lists, clearing `keys` between stages
// so that each comparison covers one stage only.
class GamePadsTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The last device used is global and outlives a test, so it is put back both here and in
        // TearDown; otherwise a pad test would leave GAME_CONTROLLER behind for the next one.
        tk::noteInputDevice(tk::InputDevice::KEYBOARD_AND_MOUSE);
        runScene(tk::Scene::create());
        auto* listener = tk::EventListenerKeyboard::create();
        listener->onKeyPressed = [this](KeyCode code, tk::Event*) { keys.emplace_back(code, true); };
        listener->onKeyReleased = [this](KeyCode code, tk::Event*) { keys.emplace_back(code, false); };
        dispatcher()->addEventListenerWithFixedPriority(listener, -5);
        aims = dispatcher()->addCustomEventListener(tk::PAD_AIM_EVENT, [this](tk::EventCustom* event) {
            // The event must carry a Vec2 as its user data; it is copied at once, so `aimed` does
            // not depend on the event's lifetime.
            aimed.push_back(*static_cast<const tk::Vec2*>(event->getUserData()));
        });
    }
    void TearDown() override {
        tk::noteInputDevice(tk::InputDevice::KEYBOARD_AND_MOUSE);
        SceneFixture::TearDown();
    }
    static tk::EventDispatcher* dispatcher() { return tk::Director::getInstance()->getEventDispatcher(); }

    using Keys = std::vector<std::pair<KeyCode, bool>>;
    // In order of arrival; true is a press, false a release. A repeat of a held direction is a
    // further true with no false before it.
    Keys keys;
    std::vector<tk::Vec2> aimed;
    tk::EventListenerCustom* aims = nullptr;
};

TEST_F(GamePadsTest, EachButtonArrivesAsItsKeyPressedAndReleased) {
    tk::GamePads pads;
    // The pad refers to `pads`, so it is declared second and thereby destroyed first.
    VirtualPad pad(pads);
    ASSERT_TRUE(pad.isPlugged());
    ASSERT_EQ(pads.count(), 1);
    const struct {
        SDL_GameControllerButton button;
        KeyCode key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::KEY_ENTER},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::KEY_BACK},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::KEY_PAD_START},
        {SDL_CONTROLLER_BUTTON_BACK, KeyCode::KEY_PAD_SELECT},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::KEY_PAGE_UP},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::KEY_PAGE_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::KEY_PAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::KEY_PAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::KEY_PAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::KEY_PAD_RIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.button));
        keys.clear();
        pad.press(c.button);
        // Comparing the whole list also catches a stray repeat or a second key, not just a missing
        // one.
        EXPECT_EQ(keys, (Keys{{c.key, true}, {c.key, false}}));
    }
    keys.clear();
    pad.press(SDL_CONTROLLER_BUTTON_GUIDE);
    EXPECT_TRUE(keys.empty()) << "the guide button belongs to the system";
    EXPECT_EQ(tk::lastInputDevice(), tk::InputDevice::GAME_CONTROLLER);
}

TEST_F(GamePadsTest, AHeldDirectionRepeatsAndTheLeftStickActsAsTheDpad) {
    tk::GamePads pads;
    VirtualPad pad(pads);
    pad.hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    // Right after the press, the time left until something is due is the full delay before the
    // first repeat.
    EXPECT_NEAR(pads.quietFor(), 0.35, 1e-9);
    pads.update(0.2);
    EXPECT_EQ(keys.size(), 1u) << "no repeat before 0.35 s";
    pads.update(0.2);
    // The clock stands at 0.2, 0.4 and 0.52 s after these updates: the first is short of 0.35, the
    // second passes it and repeats, the third repeats again, at most 0.17 s after the first repeat
    // was due.
    pads.update(0.12);
    EXPECT_EQ(
        keys,
        (Keys{{KeyCode::KEY_PAD_DOWN, true}, {KeyCode::KEY_PAD_DOWN, true}, {KeyCode::KEY_PAD_DOWN, true}}));
    pads.update(5.0);
    EXPECT_EQ(keys.size(), 4u) << "a long frame repeats once, not in a burst";
    pad.hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    // Cleared after the release, so that its own event does not count against the silence expected
    // next.
    keys.clear();
    pads.update(1.0);
    EXPECT_TRUE(keys.empty());
    EXPECT_GE(pads.quietFor(), 1.0);

    // The left stick: past half its travel it presses, wobbling near the rim keeps it, the middle lets go.
    pad.stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, 12000, 0);
    EXPECT_TRUE(keys.empty()) << "a stick barely pushed is at rest";
    // An axis runs to 32767, so 12000 is about 37% of the travel and 30000 about 92%.
    pad.stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, 30000, 2000);
    // The same 12000 that pressed nothing from rest now keeps the direction held: letting go takes
    // a smaller push than pressing does, so a stick near the limit does not flicker.
    pad.stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, 12000, 1000);
    // SDL's y axis is negative upwards. Going straight from right to up releases the old direction
    // before the new one is pressed.
    pad.stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, 0, -30000);
    pad.stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, 0, 0);
    EXPECT_EQ(keys, (Keys{{KeyCode::KEY_PAD_RIGHT, true},
                          {KeyCode::KEY_PAD_RIGHT, false},
                          {KeyCode::KEY_PAD_UP, true},
                          {KeyCode::KEY_PAD_UP, false}}));
}

TEST_F(GamePadsTest, TheRightStickAimsOncePerPushOut) {
    tk::GamePads pads;
    VirtualPad pad(pads);
    // Its axes arrive one by one: halfway through, the stick is judged at the next frame only.
    pad.stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, 0, -32000);  // up
    EXPECT_TRUE(aimed.empty());
    pads.update(0.03);
    pad.stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, 3000, -31000);
    pads.update(0.03);
    ASSERT_EQ(aimed.size(), 1u) << "held out, the stick aims once";
    // The aim has length 1 and y up: -32000 is only 0.98 of the travel, yet y is 1. It is also the
    // first frame's direction, since (3000, -31000) would give x near 0.1.
    EXPECT_NEAR(aimed[0].x, 0, 1e-3);
    EXPECT_NEAR(aimed[0].y, 1, 1e-3);
    pad.stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, 0, 0);
    // The stick has to be judged at rest for a frame before another push counts as a new one.
    pads.update(0.03);
    // Unlike stick(), which takes raw axis values, flick() takes a direction with y up, the way
    // aims are reported.
    pad.flick(-0.5f, -0.866f);
    ASSERT_EQ(aimed.size(), 2u);
    EXPECT_NEAR(aimed[1].x, -0.5f, 1e-2);
    EXPECT_NEAR(aimed[1].y, -0.866f, 1e-2);
    EXPECT_TRUE(keys.empty()) << "aiming presses no key";
}

TEST_F(GamePadsTest, SeveralPadsActAsOneAndComeAndGoAtAnyTime) {
    tk::GamePads pads;
    VirtualPad first(pads);
    VirtualPad second(pads);
    ASSERT_EQ(pads.count(), 2);
    first.press(SDL_CONTROLLER_BUTTON_A);
    second.press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(keys, (Keys{{KeyCode::KEY_ENTER, true},
                          {KeyCode::KEY_ENTER, false},
                          {KeyCode::KEY_BACK, true},
                          {KeyCode::KEY_BACK, false}}));

    // A pad pulled out while its D-pad is held lets the direction go; the other goes on.
    keys.clear();
    second.hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    // The release comes from the unplugging alone, as hold(..., false) is never called; without it
    // the direction would stay pressed for good.
    second.unplug();
    EXPECT_EQ(pads.count(), 1);
    EXPECT_EQ(keys, (Keys{{KeyCode::KEY_PAD_LEFT, true}, {KeyCode::KEY_PAD_LEFT, false}}));
    // A full second is well past the 0.35 s delay, so a direction still held would have repeated
    // here.
    pads.update(1.0);
    EXPECT_EQ(keys.size(), 2u) << "nothing repeats once the pad is gone";
    EXPECT_EQ(tk::lastInputDevice(), tk::InputDevice::GAME_CONTROLLER) << "a pad is still there";
    first.unplug();
    EXPECT_EQ(pads.count(), 0);
    EXPECT_EQ(tk::lastInputDevice(), tk::InputDevice::KEYBOARD_AND_MOUSE)
        << "with the last pad gone, help names the keys";
    second.plug();
    EXPECT_EQ(pads.count(), 1) << "plugged in again, it takes over";
    keys.clear();
    second.press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(keys.size(), 2u);
}

TEST_F(GamePadsTest, APadPluggedInMidDragLeavesTheDragAlone) {
    std::vector<tk::TouchPhase> phases;
    auto* touches = tk::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](tk::Touch*, tk::Event*) {
        phases.push_back(tk::TouchPhase::BEGAN);
        return true;
    };
    touches->onTouchMoved = [&](tk::Touch*, tk::Event*) { phases.push_back(tk::TouchPhase::MOVED); };
    touches->onTouchEnded = [&](tk::Touch*, tk::Event*) { phases.push_back(tk::TouchPhase::ENDED); };
    touches->onTouchCancelled = [&](tk::Touch*, tk::Event*) { phases.push_back(tk::TouchPhase::CANCELLED); };
    dispatcher()->addEventListenerWithFixedPriority(touches, -3);

    tk::GamePads pads;
    touchBegin({100, 100});
    touchMove({150, 100});
    {
        // The pad lives only inside this block: the second move happens with it plugged in, the
        // end of the touch after it is gone. A CANCELLED or a second BEGAN in the list would mean
        // the drag was disturbed.
        VirtualPad pad(pads);
        pad.press(SDL_CONTROLLER_BUTTON_DPAD_UP);
        touchMove({200, 100});
    }
    touchEnd({250, 100});
    EXPECT_EQ(phases, (std::vector<tk::TouchPhase>{tk::TouchPhase::BEGAN, tk::TouchPhase::MOVED,
                                                   tk::TouchPhase::MOVED, tk::TouchPhase::ENDED}));
}

TEST_F(GamePadsTest, AUsersOwnMappingInTheEnvironmentIsTaken) {
    // An arcade stick SDL has no mapping for: its identity (without the name's checksum, as mappings are
    // written), then the user's mapping, which calls its first button B and its second A.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    // This device is attached just to read its identity, and is detached before `pads` is made so
    // that it is not counted there.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_ARCADE_PAD, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0);
    char guid[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    std::string identity = guid;
    // The identity is hex, two digits a byte, so characters 4 to 7 are its third and fourth bytes,
    // where SDL keeps the checksum.
    identity.replace(4, 4, "0000");
    // b0 is the device's first button. The platform field limits the mapping to Linux; elsewhere
    // SDL passes it over.
    const std::string mapping = identity + ",My Stick,a:b1,b:b0,start:b6,platform:Linux,";
    // Set before `pads` exists, because SDL reads the variable when its controller support starts.
    setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
    {
        tk::GamePads pads;
        VirtualPad pad(pads, SDL_JOYSTICK_TYPE_ARCADE_PAD);
        EXPECT_EQ(pads.count(), 1) << "the user's mapping makes it a controller";
        pad.press(SDL_CONTROLLER_BUTTON_A);  // the device's first button
        // Button 0 goes through the mapping to B, and B's key is KEY_BACK; without the swap it
        // would be KEY_ENTER.
        EXPECT_EQ(keys, (Keys{{KeyCode::KEY_BACK, true}, {KeyCode::KEY_BACK, false}}));
    }
    // The environment belongs to the whole process, so a mapping left in it would reach later
    // tests.
    unsetenv("SDL_GAMECONTROLLERCONFIG");
}

}  // namespace
