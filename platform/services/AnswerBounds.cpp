// Names and tokens from a server's answers.
#include "platform/services/AnswerBounds.h"

#include <algorithm>

namespace tk::platform {

namespace {

// The code point of the UTF-8 sequence at text[at], and its length; length 0 for an invalid sequence.
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80) return {first, 1};
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 ? 2 : 0;
    if (length == 0 || first > 0xF4 || at + length > text.size()) return {0, 0};
    char32_t point = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return {0, 0};
    return {point, length};
}

bool isHidden(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x061C || point == 0x200E ||
           point == 0x200F || (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

}  // namespace

std::string shownName(std::string_view name) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size() && characters < kMaxShownNameCharacters;) {
        const auto [point, length] = decode(name, at);
        if (length == 0) {
            ++at;
            continue;
        }
        if (!isHidden(point)) {
            shown.append(name.substr(at, length));
            ++characters;
        }
        at += length;
    }
    return shown;
}

bool isSessionToken(std::string_view token) {
    return !token.empty() && token.size() <= kMaxTokenBytes &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

}  // namespace tk::platform
