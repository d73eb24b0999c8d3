// The device the player used last (a plain note, read by help texts).
#include "engine/events/InputDevice.h"

namespace tk {

namespace {
InputDevice lastDevice = InputDevice::KEYBOARD_AND_MOUSE;
}

InputDevice lastInputDevice() { return lastDevice; }

void noteInputDevice(InputDevice device) { lastDevice = device; }

}  // namespace tk
