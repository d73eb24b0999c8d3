// The daily deal from the date and the secret; the dates in UTC without the process's time zone.
#include "server/DailyDeal.h"

#include <sodium.h>

#include <cstdio>
#include <ctime>
#include <utility>

namespace tessark::server {

// Converts between epoch seconds and UTC day strings, and derives a day's seed and team from a
// secret. dailyDeal() has no other input: the MAC's bytes 0 to 3 make the seed, 4 to 6 the picks
// and 8 to 10 the levels, so a change to the message text or to this layout changes the deals.
// dayStart() checks its result by turning it back with utcDay().
std::string utcDay(int64_t epochSeconds) {
    const time_t seconds = static_cast<time_t>(epochSeconds);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    return text;
}

std::optional<int64_t> dayStart(const std::string& day) {
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') return std::nullopt;
    // With digits assured here, the std::stoi calls below cannot throw.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (day[i] < '0' || day[i] > '9') return std::nullopt;
    std::tm parts{};
    parts.tm_year = std::stoi(day.substr(0, 4)) - 1900;
    parts.tm_mon = std::stoi(day.substr(5, 2)) - 1;
    parts.tm_mday = std::stoi(day.substr(8, 2));
    const int64_t start = timegm(&parts);
    // timegm carries 2027-02-30 into March: such a day is no day.
    if (parts.tm_year < 70 || utcDay(start) != day) return std::nullopt;
    return start;
}

// UTC days have a fixed length here, so 1 March of a leap year gives 29 February. An invalid day
// is treated as epoch second 0.
std::string previousDay(const std::string& day) { return utcDay(dayStart(day).value_or(0) - kSecondsPerDay); }

std::string newDailySecret() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

DailyDeal dailyDeal(const std::string& secret, const std::string& day) {
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
    const std::string message = "tessark-daily:" + day;
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.data()),
                                  message.size());
    crypto_auth_hmacsha256_final(&state, mac);

    DailyDeal deal;
    deal.day = day;
    // The casts keep the shift by 24 out of signed int. Bytes 0, 0, 1, 2 give seed 258 on any
    // machine.
    deal.seed = uint32_t(mac[0]) << 24 | uint32_t(mac[1]) << 16 | uint32_t(mac[2]) << 8 | mac[3];
    // The members: the first kDailyTeamSize of the units shuffled by the MAC's next bytes.
    int units[kDailyUnits];
    for (int i = 0; i < kDailyUnits; ++i) units[i] = i;
    // Each round draws only from units not yet taken, so none repeats: at i = 1 a byte of 9 gives
    // 1 + 9 % 6 = 4. More than four members would make the pick and level bytes overlap.
    for (int i = 0; i < kDailyTeamSize; ++i) {
        const int pick = i + mac[4 + i] % (kDailyUnits - i);
        std::swap(units[i], units[pick]);
        // The + 1 makes the top level reachable: a byte of 200 gives 10 + 200 % 51 = 57, and the
        // largest remainder, 50, gives 60.
        const int level = kDailyMinLevel + mac[8 + i] % (kDailyMaxLevel - kDailyMinLevel + 1);
        deal.team.push_back({units[i], level});
    }
    return deal;
}

}  // namespace tessark::server
