// Static helpers that turn numbers, durations and dates into display text and replace text.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <string>
#include <vector>

using cpp_int = boost::multiprecision::cpp_int;

class Utils {
  public:
    Utils() = delete;

    // Suffixes of the short form, indexed by the number of thousands-groups dropped ("", "K", ... "ZZZ").
    static const std::vector<std::string>& en;

    // Full form with thousands separators: 1234567 -> "1,234,567".
    static std::string formatNumber(int value);
    static std::string formatNumber(const cpp_int& value);
    // Short form, two truncated decimals and a suffix: 1234567 -> "1.23M"; beyond "ZZZ" -> "123E+172".
    static std::string formatNumberK(const cpp_int& value);
    static std::string intToMS(int seconds);    // "mm:ss"
    static std::string intToHMS(int seconds);   // "h:mm:ss", hours unpadded
    static std::string intToHMS2(int seconds);  // intToHMS from one hour on, else intToMS
    // Local date and time of an epoch second: "%m-%d-%Y %H:%M:%S" for "en", "%Y/%m/%d %H:%M:%S" otherwise.
    static std::string intToDateTime(int epochSeconds, const std::string& locale);
    // Replaces every occurrence of from, never searching inserted text again.
    static void strReplace(std::string& subject, const std::string& from, const std::string& to);
    // Today's UTC date as yyyymmdd, by the wall clock.
    static int todayUtc();
};
