// What the desktop game services take from a server's answers, whatever server --server names: how large
// an answer may be, a player name cleaned for the screen, and a session token fit for a request header.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tk::platform {

// The largest answer read: a saved game (its payload is at most a MiB of Base64), anything else.
constexpr std::size_t kMaxSavedGameAnswerBytes = 2u << 20;
constexpr std::size_t kMaxAnswerBytes = 64u << 10;
// A name as shown: at most this many characters of valid UTF-8.
constexpr std::size_t kMaxShownNameCharacters = 32;
constexpr std::size_t kMaxTokenBytes = 256;

// `name` without control characters (C0, DEL, C1), bidirectional controls (they would reorder the line
// around it) or invalid UTF-8, and cut to kMaxShownNameCharacters.
std::string shownName(std::string_view name);
// A token of 1 to kMaxTokenBytes visible ASCII characters (no space: it goes into a header line as it is).
bool isSessionToken(std::string_view token);

}  // namespace tk::platform
