// Number, duration and date formatting, text replacement and the UTC date.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "Utils.h"
#include "engine/support/WallClock.h"

namespace {

// Checks the text helpers against tables that pair an input with its exact output. Integers wider
// than the built-in types come from powerOfTen, which lets the short form be tried up to and
// beyond the end of its suffix table. The date tests depend on state of the whole process: one
// builds its instant in whatever zone is set, the other sets the zone and pins the clock itself
// and must put both back for the tests that run after it.
cpp_int powerOfTen(int exponent) { return boost::multiprecision::pow(cpp_int(10), exponent); }

}  // namespace

TEST(UtilsTest, SuffixTableRunsFromNothingToZZZ) {
    // The 57 entries are the empty one, four single letters at 1 to 4, then 26 double letters at 5
    // to 30 and 26 triple letters at 31 to 56.
    ASSERT_EQ(Utils::en.size(), 57u);
    EXPECT_EQ(Utils::en[0], "");
    EXPECT_EQ(Utils::en[4], "T");
    EXPECT_EQ(Utils::en[5], "AA");
    EXPECT_EQ(Utils::en[30], "ZZ");
    EXPECT_EQ(Utils::en[31], "AAA");
    EXPECT_EQ(Utils::en[56], "ZZZ");
}

TEST(UtilsTest, FullFormGroupsThousands) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {100000, "100,000"},
                 {1234567, "1,234,567"},
                 {1000005, "1,000,005"},
                 {1000000000, "1,000,000,000"},
                 {2147483647, "2,147,483,647"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::formatNumber(c.value), c.text);
        // The built-in and the big integer overloads must agree on the same value.
        EXPECT_EQ(Utils::formatNumber(cpp_int(c.value)), c.text);
    }
    // The minus sign does not count as a digit when the groups are formed.
    EXPECT_EQ(Utils::formatNumber(-1234), "-1,234");
    EXPECT_EQ(Utils::formatNumber(cpp_int(-1234)), "-1,234");
    EXPECT_EQ(Utils::formatNumber(cpp_int("1234567890123456789012345678901234567890")),
              "1,234,567,890,123,456,789,012,345,678,901,234,567,890");
}

TEST(UtilsTest, ShortFormTruncatesToTwoDecimals) {
    // The suffix index is the number of whole thousands groups: 10^93 has 31, giving AAA, and
    // 10^168 has 56, giving ZZZ. 10^171 would need index 57, past the table, so it becomes three
    // leading digits and the power of ten left over, 100 * 10^169. Digits are cut rather than
    // rounded, which keeps 999999 at 999.99K instead of 1000.00K. Negative values use the full
    // form.
    const struct {
        cpp_int value;
        const char* text;
    } cases[] = {
        {999, "999"},
        {-5000, "-5,000"},
        {1000, "1.00K"},
        {1999, "1.99K"},
        {12345, "12.34K"},
        {999999, "999.99K"},
        {1000000, "1.00M"},
        {1234567, "1.23M"},
        {powerOfTen(12), "1.00T"},
        {powerOfTen(15), "1.00AA"},
        {5 * powerOfTen(15), "5.00AA"},
        {powerOfTen(90), "1.00ZZ"},
        {powerOfTen(93), "1.00AAA"},
        {powerOfTen(168), "1.00ZZZ"},
        {999 * powerOfTen(168) + 5, "999.00ZZZ"},
        {powerOfTen(171), "100E+169"},
        {123 * powerOfTen(172) + 456, "123E+172"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::formatNumberK(c.value), c.text) << c.value;
}

TEST(UtilsTest, DurationsAsMinutesAndHours) {
    // 90061 seconds are 25 h, 1 min and 1 s. The minutes form has no hours to carry into, so it
    // shows 25 * 60 + 1 = 1501 minutes; the last form leaves out the hours while they are zero.
    const struct {
        int seconds;
        const char* ms;
        const char* hms;
        const char* hms2;
    } cases[] = {
        {59, "00:59", "0:00:59", "00:59"},          {754, "12:34", "0:12:34", "12:34"},
        {3599, "59:59", "0:59:59", "59:59"},        {3600, "60:00", "1:00:00", "1:00:00"},
        {90061, "1501:01", "25:01:01", "25:01:01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::intToMS(c.seconds), c.ms);
        EXPECT_EQ(Utils::intToHMS(c.seconds), c.hms);
        EXPECT_EQ(Utils::intToHMS2(c.seconds), c.hms2);
    }
}

TEST(UtilsTest, DateTimeInLocalTimeByLocale) {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 31;
    local.tm_hour = 18;
    local.tm_min = 5;
    local.tm_sec = 9;
    // A negative value makes mktime work out whether daylight saving time applies.
    local.tm_isdst = -1;
    // mktime reads the fields as local time, so the expected texts hold in whatever zone the test
    // runs.
    const int instant = static_cast<int>(std::mktime(&local));
    EXPECT_EQ(Utils::intToDateTime(instant, "en"), "01-31-2024 18:05:09");
    EXPECT_EQ(Utils::intToDateTime(instant, "ja"), "2024/01/31 18:05:09");
    EXPECT_EQ(Utils::intToDateTime(instant, "zh-tw"), "2024/01/31 18:05:09");
}

TEST(UtilsTest, ReplaceNeverSearchesInsertedText) {
    // In the first row the inserted text contains the pattern again. Searching it once more would
    // never end, whereas two matches replaced once give exactly "abababab".
    const struct {
        const char* subject;
        const char* from;
        const char* to;
        const char* result;
    } cases[] = {
        {"abab", "ab", "abab", "abababab"},
        {"Beat %s!", "%s", "1,000", "Beat 1,000!"},
        {"line\\nbreak\\n", "\\n", "\n", "line\nbreak\n"},
        {"nothing", "%s", "x", "nothing"},
        {"aaa", "a", "", ""},
        {"text", "", "x", "text"},  // an empty pattern changes nothing
    };
    for (const auto& c : cases) {
        std::string subject = c.subject;
        Utils::strReplace(subject, c.from, c.to);
        EXPECT_EQ(subject, c.result) << c.subject;
    }
}

TEST(UtilsTest, TodayChangesAtMidnightUtc) {
    const char* zone = std::getenv("TZ");
    // The value is copied because setenv may invalidate the text getenv returned; afterwards the
    // old pointer serves just to tell whether TZ was set at all.
    const std::string savedZone = zone ? zone : "";
    // In a POSIX zone string the sign is reversed, so JST-9 is nine hours ahead of UTC and the
    // pinned instant reads 08:59:59 on 1 February locally.
    setenv("TZ", "JST-9", 1);  // local time is already 1 February here
    tzset();
    tk::WallClock::pin(1706745599);  // 2024-01-31 23:59:59 UTC
    EXPECT_EQ(Utils::todayUtc(), 20240131);
    // An unset TZ must be unset again, not left empty, and tzset makes the C library read the
    // change.
    zone ? setenv("TZ", savedZone.c_str(), 1) : unsetenv("TZ");
    tzset();
    tk::WallClock::pin(1706745600);
    EXPECT_EQ(Utils::todayUtc(), 20240201);
    EXPECT_EQ(tk::WallClock::now(), 1706745600);
    // Without a pin the clock runs on real time again, which later tests rely on.
    tk::WallClock::pin(std::nullopt);
    EXPECT_GT(tk::WallClock::now(), 1706745600);
}
