// Strict RFC 4648 Base64.
#include "engine/support/Base64.h"

#include <array>

namespace tk {

namespace {
// Position in this string is the 6-bit value, so both the encoder and the decode table depend on
// its order.
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts ALPHABET at compile time. Entries start at -1, so a byte outside the alphabet, '='
// included, reads as invalid; int8_t has room for -1 and for 0 to 63.
constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto DECODE = makeDecodeTable();
}  // namespace

std::string Base64::encode(const uint8_t* data, size_t size) {
    std::string out;
    // Rounds up to whole groups of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < size; i += 3) {
        uint32_t n = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += ALPHABET[(n >> 6) & 63];
        out += ALPHABET[n & 63];
    }
    // One leftover byte needs two characters: 0x4D makes n = 0x4D0000, whose top values 19 and 16
    // give "TQ==".
    if (size - i == 1) {
        uint32_t n = uint32_t(data[i]) << 16;
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += "==";
    } else if (size - i == 2) {
        uint32_t n = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += ALPHABET[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base64::decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        size_t padding = 0;
        // Only the last group may be padded, and a '=' in third place counts only if the fourth is
        // '=' too. Any other '=' goes through DECODE and is refused.
        if (last) padding = (text[i + 3] == '=') + (text[i + 3] == '=' && text[i + 2] == '=');
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            // Padding adds zero bits, so n is always 24 bits wide and the shifts below fit every
            // group.
            int v = k < 4 - padding ? DECODE[static_cast<unsigned char>(text[i + k])] : 0;
            if (v < 0) return std::nullopt;
            n = (n << 6) | static_cast<uint32_t>(v);
        }
        // Bits past the last byte must be zero, or two texts would decode to the same bytes.
        if ((padding == 1 && (n & 0xFF)) || (padding == 2 && (n & 0xFFFF))) return std::nullopt;
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (padding < 2) out.push_back(static_cast<uint8_t>(n >> 8));
        if (padding < 1) out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

}  // namespace tk
