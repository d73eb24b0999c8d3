// The shipped string tables: each of the four holds exactly the keys of keys.txt, with a text for each,
// and every template keeps the placeholders the code fills in, in every language.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/support/FileUtils.h"

namespace {

// The tests hold the tables up against keys.txt, both found relative to the fixtures directory.
// One helper turns the key list into a map from key to placeholder set, one loads a locale's
// plist, and one counts the tokens in a text. The tests share no loaded data: whichever needs the
// files reads them itself. The scanner has a test of its own, since the template check rests on
// its counts.
const std::string kStringsDir = std::string(TESSARK_TEST_FIXTURES) + "/../../content/strings/";
const std::vector<std::string> kLocales = {"en", "ja", "ko", "zh-tw"};

// keys.txt: key -> the placeholders its text must hold once each.
std::map<std::string, std::set<std::string>> readKeyList() {
    std::map<std::string, std::set<std::string>> keys;
    // If the file can't be opened, the loop reads nothing and the map stays empty, which the
    // exact-keys test rejects up front.
    std::ifstream in(kStringsDir + "keys.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key, placeholder;
        words >> key;
        // Indexing creates the entry, so a key alone on its line is still listed, with an empty
        // set.
        std::set<std::string>& placeholders = keys[key];
        while (words >> placeholder) placeholders.insert(placeholder);
    }
    return keys;
}

// Every placeholder token of a text ("%s2", "%s", "%d") with its count.
std::map<std::string, int> placeholdersIn(const std::string& text) {
    std::map<std::string, int> found;
    for (std::size_t pos = text.find('%'); pos != std::string::npos; pos = text.find('%', pos + 1)) {
        // The longer token has to be tried first, or "%s2" would be counted as "%s". compare()
        // clamps at the end of the text, so a trailing '%' matches nothing.
        if (text.compare(pos, 3, "%s2") == 0) {
            ++found["%s2"];
        } else if (text.compare(pos, 2, "%s") == 0 || text.compare(pos, 2, "%d") == 0) {
            ++found[text.substr(pos, 2)];
        }
    }
    return found;
}

tk::ValueMap readTable(const std::string& locale) {
    return tk::FileUtils::getInstance()->getValueMapFromFile(kStringsDir + "strings_" + locale + ".plist");
}

}  // namespace

TEST(StringTables, KeyListNamesEveryFamilyTheCodeAsksFor) {
    const auto keys = readKeyList();
    std::vector<std::string> expected = {"score", "moves", "push1", "push2", "share_text1", "comp_per"};
    // The bounds are inclusive: i <= 6 gives the seven keys skill_0 to skill_6. The list may hold
    // further keys; this test only asks that these are present.
    for (int i = 0; i <= 6; ++i) expected.push_back("skill_" + std::to_string(i));
    for (int i = 0; i <= 6; ++i) expected.push_back("mission_" + std::to_string(i));
    for (int i = 0; i <= 10; ++i) expected.push_back("tutorial_" + std::to_string(i));
    for (int i = 0; i <= 8; ++i) expected.push_back("status_" + std::to_string(i));
    for (int i = 0; i <= 11; ++i) expected.push_back("setting" + std::to_string(i));
    for (int i = 0; i <= 9; ++i) expected.push_back("help_puzzle_" + std::to_string(i));
    for (int i = 0; i <= 4; ++i) expected.push_back("help_unit_" + std::to_string(i));
    for (const std::string& key : expected) EXPECT_TRUE(keys.count(key)) << key;
}

TEST(StringTables, EachTableHoldsExactlyTheListedKeysWithText) {
    const auto keys = readKeyList();
    ASSERT_FALSE(keys.empty());
    for (const std::string& locale : kLocales) {
        const tk::ValueMap table = readTable(locale);
        for (const auto& [key, placeholders] : keys) {
            const auto entry = table.find(key);
            // ASSERT rather than EXPECT, because the lines below dereference the entry.
            ASSERT_NE(entry, table.end()) << locale << ": missing " << key;
            EXPECT_EQ(entry->second.getType(), tk::Value::Type::STRING) << locale << ": " << key;
            EXPECT_FALSE(entry->second.asString().empty()) << locale << ": " << key;
        }
        // The reverse direction: together with the loop above it makes the two key sets equal.
        for (const auto& [key, value] : table) EXPECT_TRUE(keys.count(key)) << locale << ": unlisted " << key;
    }
}

TEST(StringTables, TemplatesKeepTheirPlaceholdersInEveryLanguage) {
    const auto keys = readKeyList();
    for (const std::string& locale : kLocales) {
        const tk::ValueMap table = readTable(locale);
        for (const auto& [key, placeholders] : keys) {
            const auto entry = table.find(key);
            if (entry == table.end()) continue;  // reported by the key test
            std::map<std::string, int> expected;
            for (const std::string& placeholder : placeholders) expected[placeholder] = 1;
            // Whole maps are compared, so a missing, repeated or additional token fails. A text
            // with "%s" twice gives {"%s": 2} against the expected {"%s": 1}.
            EXPECT_EQ(placeholdersIn(entry->second.asString()), expected) << locale << ": " << key;
        }
    }
}

TEST(StringTables, PlaceholderScanTellsTheTokensApart) {
    using Counts = std::map<std::string, int>;
    EXPECT_EQ(placeholdersIn("best %s2, now %s"), (Counts{{"%s2", 1}, {"%s", 1}}));
    // A '%' followed by anything but s or d is plain text.
    EXPECT_EQ(placeholdersIn("30% more"), Counts{});
    EXPECT_EQ(placeholdersIn("%d and %s and %s"), (Counts{{"%d", 1}, {"%s", 2}}));
}
