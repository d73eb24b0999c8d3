// Whole numbers written for people: a comma before every group of three digits, "1234567" -> "1,234,567".
#pragma once

#include <string>

namespace tessark {

inline std::string groupThousands(const std::string& digits, bool negative) {
    std::string out = negative ? "-" : "";
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, lead);
    for (std::size_t pos = lead; pos < digits.size(); pos += 3) {
        out.push_back(',');
        out.append(digits, pos, 3);
    }
    return out;
}

}  // namespace tessark
