// The one UTF-8 reader, strict and lax, over a table of well-formed and ill-formed sequences, and the
// control and bidirectional characters every layer leaves out or masks.
#include <gtest/gtest.h>

#include "common/Utf8.h"

namespace {

using tessark::readUtf8Lax;
using tessark::readUtf8Strict;
using tessark::Utf8Sequence;

// Feeds byte sequences to the strict and the lax reader and compares both the code point and the
// number of bytes read, then checks decoding and encoding of whole texts and the classes of
// control characters. The strict reader takes only well-formed UTF-8, while the lax one also takes
// overlong forms and surrogates. A length of 0 is the sign of failure: the point alone cannot
// tell, because a real NUL reads as {0, 1}.
constexpr Utf8Sequence kInvalid{0, 0};  // what is read where no valid sequence starts

struct SequenceCase {
    const char* what;
    // A std::string and not a C string, so that the NUL row keeps its one zero byte as content.
    std::string bytes;
    Utf8Sequence strict;
    Utf8Sequence lax;
};

TEST(Utf8Test, EachSequenceReadsStrictlyAndLaxlyAsTheTableSays) {
    // The lax column is the plain bit arithmetic: C0 AF gives 0 * 64 + 0x2F, which is '/', and ED
    // A0 80 gives 0xD000 + 0x800 = 0xD800. F4 90 80 80 comes to 0x110000, beyond the last code
    // point, so both readers refuse it.
    const SequenceCase cases[] = {
        {"ASCII", "a", {U'a', 1}, {U'a', 1}},
        {"NUL", std::string(1, '\0'), {0, 1}, {0, 1}},
        {"two bytes", "\xc3\xa9", {0xE9, 2}, {0xE9, 2}},
        {"three bytes", "\xe6\x97\xa5", {0x65E5, 3}, {0x65E5, 3}},
        {"four bytes", "\xf0\x9f\x98\x80", {0x1F600, 4}, {0x1F600, 4}},
        {"the last code point", "\xf4\x8f\xbf\xbf", {0x10FFFF, 4}, {0x10FFFF, 4}},
        {"the first of three bytes", "\xe0\xa0\x80", {0x800, 3}, {0x800, 3}},
        {"the first of four bytes", "\xf0\x90\x80\x80", {0x10000, 4}, {0x10000, 4}},
        {"overlong '/' in two", "\xc0\xaf", kInvalid, {U'/', 2}},
        {"overlong NUL in two", "\xc0\x80", kInvalid, {0, 2}},
        {"overlong U+007F in two", "\xc1\xbf", kInvalid, {0x7F, 2}},
        {"overlong '/' in three", "\xe0\x80\xaf", kInvalid, {U'/', 3}},
        {"overlong U+FFFF in four", "\xf0\x8f\xbf\xbf", kInvalid, {0xFFFF, 4}},
        {"high surrogate", "\xed\xa0\x80", kInvalid, {0xD800, 3}},
        {"low surrogate", "\xed\xbf\xbf", kInvalid, {0xDFFF, 3}},
        {"above U+10FFFF", "\xf4\x90\x80\x80", kInvalid, kInvalid},
        {"lead F5", "\xf5\x80\x80\x80", kInvalid, kInvalid},
        {"lead F8 (five bytes)", "\xf8\x88\x80\x80\x80", kInvalid, kInvalid},
        {"lead FF", "\xff", kInvalid, kInvalid},
        {"a lone continuation byte", "\x80", kInvalid, kInvalid},
        {"two cut to one", "\xc3", kInvalid, kInvalid},
        {"three cut to two", "\xe6\x97", kInvalid, kInvalid},
        {"four cut to three", "\xf0\x9f\x98", kInvalid, kInvalid},
        {"a continuation that is ASCII",
         "\xe6"
         "a\xa5",
         kInvalid, kInvalid},
        {"a continuation that is a lead", "\xc3\xc3\xa9", kInvalid, kInvalid},
        {"U+202E (right-to-left override)", "\xe2\x80\xae", {0x202E, 3}, {0x202E, 3}},
        {"U+0085 (C1 next line)", "\xc2\x85", {0x85, 2}, {0x85, 2}},
    };
    for (const SequenceCase& c : cases) {
        const Utf8Sequence strict = readUtf8Strict(c.bytes, 0);
        const Utf8Sequence lax = readUtf8Lax(c.bytes, 0);
        EXPECT_EQ(strict.length, c.strict.length) << c.what << " (strict)";
        EXPECT_EQ(strict.point, c.strict.point) << c.what << " (strict)";
        EXPECT_EQ(lax.length, c.lax.length) << c.what << " (lax)";
        EXPECT_EQ(lax.point, c.lax.point) << c.what << " (lax)";
    }
}

TEST(Utf8Test, ASequenceIsReadWhereItStartsAndNeverPastTheText) {
    const std::string text = "a\xe6\x97\xa5";
    EXPECT_EQ(readUtf8Strict(text, 1).point, char32_t(0x65E5));
    EXPECT_EQ(readUtf8Strict(text, 2).length, 0u) << "a continuation byte starts nothing";
    // The view ends after 0x97 although 0xA5 still follows in memory; a reader that ignored the
    // view's size would return length 3 here.
    EXPECT_EQ(readUtf8Lax(std::string_view(text).substr(0, 3), 1).length, 0u) << "cut by the view's end";
}

TEST(Utf8Test, DecodingMarksEachByteThatStartsNoSequenceAndWritesBack) {
    // Decoding is lax and moves on by one byte after a failure: nine bytes give six code points,
    // the stray 80 and the cut F4 90 making three U+FFFD. The literal is split before the b
    // because "\xafb" would be read as one hex escape.
    EXPECT_EQ(tessark::decodeUtf8("\xc0\xaf"
                                  "b\xed\xa0\x80\x80\xf4\x90"),
              (std::u32string{U'/', U'b', 0xD800, 0xFFFD, 0xFFFD, 0xFFFD}));
    // One point for each encoded length from one to four bytes; the last three are the largest
    // that fit in two, three and four.
    for (const char32_t point : {char32_t(0x24), char32_t(0x7FF), char32_t(0xFFFF), char32_t(0x10FFFF)}) {
        std::string out;
        tessark::appendUtf8(out, point);
        const Utf8Sequence back = readUtf8Strict(out, 0);
        EXPECT_EQ(back.point, point);
        EXPECT_EQ(back.length, out.size());
    }
}

TEST(Utf8Test, ControlAndBidiCharactersAreNamedOnce) {
    struct Case {
        char32_t point;
        bool control;
        bool bidi;
    };
    // Most rows sit on both sides of a range's end, such as 0x1F and 0x20, 0x9F and 0xA0, or
    // 0x202E and 0x202F, so a bound that is off by one fails.
    const Case cases[] = {
        {0x00, true, false},   {0x09, true, false},    {0x1B, true, false},    {0x1F, true, false},
        {0x20, false, false},  {0x7E, false, false},   {0x7F, true, false},    {0x80, true, false},
        {0x9F, true, false},   {0xA0, false, false},   {0x061C, false, true},  {0x200D, false, false},
        {0x200E, false, true}, {0x200F, false, true},  {0x2029, false, false}, {0x202A, false, true},
        {0x202E, false, true}, {0x202F, false, false}, {0x2065, false, false}, {0x2066, false, true},
        {0x2069, false, true}, {0x206A, false, false}, {0xFEFF, false, false}, {0x65E5, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tessark::isControlCharacter(c.point), c.control) << std::hex << uint32_t(c.point);
        EXPECT_EQ(tessark::isBidiControl(c.point), c.bidi) << std::hex << uint32_t(c.point);
    }
    // This one judges bytes, not code points: 0x80 to 0x9F must be false here although U+0080 to
    // U+009F are controls above, since those bytes also occur inside longer sequences, like the
    // 0x97 in E6 97 A5.
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(tessark::isAsciiControl(static_cast<unsigned char>(byte)), byte < 0x20 || byte == 0x7F)
            << byte;
}

}  // namespace
