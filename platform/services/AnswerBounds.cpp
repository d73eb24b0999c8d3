// Names and tokens from a server's answers.
#include "platform/services/AnswerBounds.h"

#include <algorithm>

#include "common/Utf8.h"

namespace tk::platform {

// Reduces outside text to what the game accepts: shownName rebuilds a name code point by code
// point, while isSessionToken takes or rejects a token whole.
std::string shownName(std::string_view name) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size() && characters < kMaxShownNameCharacters;) {
        const auto [point, length] = tessark::readUtf8Strict(name, at);
        if (length == 0) {
            // Zero length means no valid sequence starts here; moving one byte finds the next
            // start, and the dropped byte does not count toward the limit.
            ++at;
            continue;
        }
        if (!tessark::isControlCharacter(point) && !tessark::isBidiControl(point)) {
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
