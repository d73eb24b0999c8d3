// UTF-8 for every layer: one sequence read strictly (text from outside kept or shown as it stands) or laxly
// (text laid out for drawing), code points written back, and which characters are controls.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessark {

// The code point of the sequence that starts a text at some byte, and its length in bytes; length 0 when no
// valid sequence starts there.
struct Utf8Sequence {
    char32_t point = 0;
    std::size_t length = 0;
};

// A byte that goes on a sequence and starts none (10xxxxxx).
constexpr bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

namespace utf8_detail {

// A lead byte's pattern and its continuation bytes, truncation and code points above U+10FFFF refused;
// `shortestOnly` also refuses overlong forms and surrogates.
inline Utf8Sequence read(std::string_view text, std::size_t at, bool shortestOnly) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80) return {first, 1};
    const std::size_t length = first >= 0xF8   ? 0
                               : first >= 0xF0 ? 4
                               : first >= 0xE0 ? 3
                               : first >= 0xC0 ? 2
                                               : 0;
    if (length == 0 || at + length > text.size()) return {};
    char32_t point = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!isUtf8Continuation(byte(at + i))) return {};
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    if (point > 0x10FFFF) return {};
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (shortestOnly && (point < smallest[length] || (point >= 0xD800 && point <= 0xDFFF))) return {};
    return {point, length};
}

}  // namespace utf8_detail

// Well-formed UTF-8 only (RFC 3629): the shortest form, no surrogates, nothing above U+10FFFF.
inline Utf8Sequence readUtf8Strict(std::string_view text, std::size_t at) {
    return utf8_detail::read(text, at, true);
}

// Also takes an overlong form or an encoded surrogate as the code point it spells, as text layout does.
inline Utf8Sequence readUtf8Lax(std::string_view text, std::size_t at) {
    return utf8_detail::read(text, at, false);
}

// The code points of `text` read laxly; each byte that starts no sequence becomes U+FFFD.
inline std::u32string decodeUtf8(std::string_view text) {
    std::u32string points;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Sequence sequence = readUtf8Lax(text, at);
        points.push_back(sequence.length ? sequence.point : U'\uFFFD');
        at += sequence.length ? sequence.length : 1;
    }
    return points;
}

inline void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out.push_back(char(point));
    } else if (point < 0x800) {
        out.push_back(char(0xC0 | (point >> 6)));
        out.push_back(char(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(char(0xE0 | (point >> 12)));
        out.push_back(char(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(char(0x80 | (point & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (point >> 18)));
        out.push_back(char(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(char(0x80 | (point & 0x3F)));
    }
}

// A control character a single byte of UTF-8 text can be: C0 (below U+0020) or DEL. (A byte from 0x80 on
// is part of a longer sequence, never a character of its own.)
constexpr bool isAsciiControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// Every control character: C0, DEL and C1 (U+0080 to U+009F).
constexpr bool isControlCharacter(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

// The bidirectional formatting characters, which reorder the text around them: the Arabic letter mark, the
// left-to-right and right-to-left marks, the embeddings and overrides, and the isolates.
constexpr bool isBidiControl(char32_t point) {
    return point == 0x061C || point == 0x200E || point == 0x200F || (point >= 0x202A && point <= 0x202E) ||
           (point >= 0x2066 && point <= 0x2069);
}

}  // namespace tessark
