// The desktop clipboard's text, for text fields (copy, cut, paste).
#pragma once

#include <string>

namespace tk {

// The clipboard's text as UTF-8, empty when it holds none (or no video subsystem runs).
std::string clipboardText();
// Puts `text` on the clipboard; false when the desktop refuses it.
bool setClipboardText(const std::string& text);

}  // namespace tk
