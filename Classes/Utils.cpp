// Number, duration and date formatting, text replacement and the "now" seam.
#include "Utils.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "common/DigitGroups.h"
#include "engine/support/WallClock.h"

namespace {

// Index of "ZZZ": the five short suffixes take 0 to 4, "AA" to "ZZ" 5 to 30 and "AAA" to "ZZZ" 31
// to 56.
constexpr std::size_t kLastSuffix = 56;

// Built on first use, so that formatting works even from other files' static initialisers.
const std::vector<std::string>& suffixes() {
    static const std::vector<std::string> table = [] {
        std::vector<std::string> list{"", "K", "M", "B", "T"};
        for (int repeat = 2; repeat <= 3; ++repeat) {
            for (char letter = 'A'; letter <= 'Z'; ++letter) list.emplace_back(repeat, letter);
        }
        return list;
    }();
    return table;
}

std::string formatTime(std::time_t t, const char* pattern, bool utc) {
    std::tm parts{};
    // The result is empty when the time cannot be converted, and also when the text does not fit,
    // since strftime then returns 0.
    if (utc ? gmtime_r(&t, &parts) == nullptr : localtime_r(&t, &parts) == nullptr) return "";
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, pattern, &parts);
    return std::string(text, length);
}

}  // namespace

const std::vector<std::string>& Utils::en = suffixes();

std::string Utils::formatNumber(int value) {
    // Widened first, because the lowest int has no positive counterpart in its own type.
    const std::int64_t wide = value;
    return tessark::groupThousands(std::to_string(wide < 0 ? -wide : wide), wide < 0);
}

std::string Utils::formatNumber(const cpp_int& value) {
    return tessark::groupThousands(cpp_int(boost::multiprecision::abs(value)).str(), value < 0);
}

std::string Utils::formatNumberK(const cpp_int& value) {
    // Negative values also leave here in full form, so the digits below never start with a minus
    // sign.
    if (value < 1000) return formatNumber(value);
    // Working on the decimal digits gives the same text as dividing by powers of 1000, in one pass.
    const std::string digits = value.str();
    // For 1234567 the 7 digits give 2 groups and 1 leading digit, hence "1.23M". Past 171 digits
    // the cap leaves more than 3 leading digits, which selects the exponent form.
    const std::size_t groups = std::min((digits.size() - 1) / 3, kLastSuffix);
    const std::size_t leading = digits.size() - 3 * groups;
    if (leading <= 3) return digits.substr(0, leading) + "." + digits.substr(leading, 2) + suffixes()[groups];
    return digits.substr(0, 3) + "E+" + std::to_string(digits.size() - 3);
}

std::string Utils::intToMS(int seconds) {
    char text[32];
    // Minutes do not wrap at 60: 3600 gives "60:00".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string Utils::intToHMS(int seconds) {
    char text[40];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

std::string Utils::intToHMS2(int seconds) { return seconds > 3599 ? intToHMS(seconds) : intToMS(seconds); }

std::string Utils::intToDateTime(int epochSeconds, const std::string& locale) {
    const char* pattern = locale == "en" ? "%m-%d-%Y %H:%M:%S" : "%Y/%m/%d %H:%M:%S";
    return formatTime(static_cast<std::time_t>(epochSeconds), pattern, false);
}

void Utils::strReplace(std::string& subject, const std::string& from, const std::string& to) {
    // An empty from would match at every position, and the loop would never end.
    if (from.empty()) return;
    for (std::size_t pos = subject.find(from); pos != std::string::npos; pos = subject.find(from, pos)) {
        subject.replace(pos, from.size(), to);
        pos += to.size();
    }
}

int Utils::todayUtc() {
    // 5 January 2027 becomes 20270105; 0 means the date could not be formatted.
    const std::string date = formatTime(static_cast<std::time_t>(tk::WallClock::now()), "%Y%m%d", true);
    return date.empty() ? 0 : std::stoi(date);
}
