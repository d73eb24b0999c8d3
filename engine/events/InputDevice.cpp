#include "engine/events/InputDevice.h"

namespace tk {

namespace {
InputDevice lastDevice = InputDevice::KEYBOARD_AND_MOUSE;
}

InputDevice lastInputDevice() { return lastDevice; }

void noteInputDevice(InputDevice device) { lastDevice = device; }

}  // namespace tk
