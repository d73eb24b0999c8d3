// Base64 of RFC 4648 (alphabet A-Z a-z 0-9 + /, "=" padding, no line breaks).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

class Base64 {
  public:
    static std::string encode(const uint8_t* data, size_t size);
    static std::string encode(const std::vector<uint8_t>& data) { return encode(data.data(), data.size()); }
    static std::string encode(std::string_view text) {
        return encode(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    // Strict decode: no characters outside the alphabet, length a multiple of 4, padding only at the
    // end, unused bits zero. nullopt when the text is not such Base64.
    static std::optional<std::vector<uint8_t>> decode(std::string_view text);
};

}  // namespace tk
