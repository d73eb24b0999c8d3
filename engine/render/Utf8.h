// UTF-8 to code points and back, for text layout.
#pragma once

#include <string>

namespace tk {

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text);
void appendUtf8(std::string& out, char32_t cp);

}  // namespace tk
