// Engine services: Base64, property lists, the settings store, file utilities, device language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/support/Base64.h"
#include "engine/support/Device.h"
#include "engine/support/FileUtils.h"
#include "engine/support/PlistReader.h"
#include "engine/support/UserDefault.h"

using namespace tk;

namespace {
// A private writable directory per test.
class ServicesTest : public ::testing::Test {
  protected:
    // The test's name picks the directory, and remove_all clears what an earlier run left there.
    // The old writable path has to be read before it is replaced, or TearDown could not put it
    // back. The store is destroyed last, so the first getInstance() of the test makes a new one
    // under the new path.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::string(TESSARK_TEST_OUTPUT) + "/engine_core/" + info->name();
        std::filesystem::remove_all(dir);
        previousWritable = FileUtils::getInstance()->getWritablePath();
        FileUtils::getInstance()->setWritablePath(dir);
        UserDefault::destroyInstance();
    }
    // The store goes first, while the writable path is still this test's own; only then does the
    // path from before come back.
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath(previousWritable);
    }
    // Plain concatenation, so it relies on getWritablePath() ending in a slash although SetUp
    // passes a directory without one.
    std::string path(const std::string& name) const {
        return FileUtils::getInstance()->getWritablePath() + name;
    }
    std::string dir, previousWritable;
};

// Copies by range, so zero bytes are kept and do not end the text.
std::string bytesToString(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}
}  // namespace

TEST(Base64, MatchesTheVectorsOfRfc4648BothWays) {
    // The lengths cover each remainder of a division by three: "f" leaves one byte over and takes
    // two padding signs, "fo" leaves two and takes one, "foo" fills its group and takes none. The
    // longer words repeat this after a full group.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::encode(std::string_view(plain)), encoded);
        auto decoded = Base64::decode(encoded);
        // An assertion that ends the test, since the next check dereferences the result. The empty
        // text must pass here too: it decodes to no bytes, which is not the same as failing.
        ASSERT_TRUE(decoded);
        EXPECT_EQ(bytesToString(*decoded), plain);
    }
    // Every byte value once, including zero and those above 127. As 256 is 85 groups of three and
    // one byte more, the round trip also ends in a padded group.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    EXPECT_EQ(Base64::decode(Base64::encode(all)), all);
}

TEST(Base64, RejectsTextThatIsNotStrictBase64) {
    // Besides missing or misplaced padding, white space and foreign signs, this covers leftover
    // bits. In "Zh==" only the top two bits of h (100001) belong to the byte, and the rest are not
    // zero; "Zm9=" has the same trouble in its last two bits. "Zm-_" uses the URL alphabet.
    for (const char* bad : {"Zg", "Zg=", "Zm9v\n", "Zm 9v", "Zm9*", "=Zm9",
                            "Zg==Zg==", "Z===", "====", "Zh==", "Zm9=", "Zm-_"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Base64::decode(bad));
    }
}

TEST(PlistReader, ReadsEveryValueKind) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>name</key><string>a &amp; b</string>
  <key>count</key><integer>-42</integer>
  <key>big</key><integer>8589934592</integer>
  <key>ratio</key><real>0.25</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>when</key><date>2020-01-02T03:04:05Z</date>
  <key>blob</key><data>
    Zm9v
    YmFy</data>
  <key>list</key><array><integer>1</integer><dict><key>k</key><string>v</string></dict></array>
  <key>empty</key><string/>
</dict></plist>)";
    ValueMap map = PlistReader::parseDictionary(xml);
    // Counts the top level only: the dictionary inside the list is part of one entry, and the
    // self-closed string still counts as an entry.
    ASSERT_EQ(map.size(), 10u);
    EXPECT_EQ(map["name"].asString(), "a & b");
    EXPECT_EQ(map["count"].asInt(), -42);
    // 8589934592 is 2 to the power 33, so a reader that went through 32 bits would lose it.
    EXPECT_EQ(map["big"].asInt64(), 8589934592LL);
    EXPECT_DOUBLE_EQ(map["ratio"].asDouble(), 0.25);
    EXPECT_TRUE(map["on"].asBool());
    EXPECT_FALSE(map["off"].asBool());
    // A date is handed over as its text, unparsed.
    EXPECT_EQ(map["when"].asString(), "2020-01-02T03:04:05Z");
    // The line break and indentation inside the data element are accepted, whereas Base64::decode
    // refuses such white space when called directly.
    EXPECT_EQ(bytesToString(map["blob"].asData()), "foobar");
    const ValueVector& list = map["list"].asValueVector();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asValueMap().at("k").asString(), "v");
    EXPECT_EQ(map["empty"].asString(), "");
    EXPECT_EQ(PlistReader::parseArray("<plist><array><string>x</string></array></plist>").size(), 1u);
}

TEST(PlistReader, CorruptDocumentsGiveAnEmptyResult) {
    // One defect costs the whole document, with no partial dictionary returned. "12x" shows that a
    // number must be read to its end, not just as far as its digits go. The last two are
    // well-formed XML with the wrong root for parseDictionary.
    const char* corrupt[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>unclosed</dict></plist>",
        "<plist><dict><key>a</key></dict></plist>",        // key without value
        "<plist><dict><string>v</string></dict></plist>",  // value without key
        "<plist><dict><key>n</key><integer>12x</integer></dict></plist>",
        "<plist><dict><key>r</key><real>abc</real></dict></plist>",
        "<plist><dict><key>d</key><data>!!!</data></dict></plist>",
        "<plist><dict><key>u</key><unknown/></dict></plist>",
        "<dict><key>a</key><string>no plist root</string></dict>",
        "<plist><array><string>root is an array</string></array></plist>",
    };
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(PlistReader::parseDictionary(text).empty());
    }
    // Thousands of arrays opened and none closed: the reader has to come back with an empty result
    // instead of running out of stack on the nesting.
    std::string deep = "<plist>";
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    EXPECT_TRUE(PlistReader::parseArray(deep + "</plist>").empty());
}

TEST_F(ServicesTest, MissingOrCorruptPlistFileGivesAnEmptyResult) {
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile(path("missing.plist")).empty());
    std::string broken = "<plist><dict><key>a</key><string>x</string>\xff\x00garbage";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(broken, path("broken.plist")));
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile(path("broken.plist")).empty());
}

TEST_F(ServicesTest, UserDefaultSurvivesAReload) {
    UserDefault* store = UserDefault::getInstance();
    // The directory is new, so the key is absent and the default comes back. The value stored next
    // is 0, which cannot be mistaken for that default.
    EXPECT_EQ(store->getIntegerForKey("key_sound", 1), 1);
    store->setIntegerForKey("key_sound", 0);
    store->setBoolForKey("flag", true);
    store->setFloatForKey("volume", 0.7f);
    // These signs have a meaning in XML, so they must be escaped when saved and restored when
    // loaded.
    store->setStringForKey("name", "<a & \"b\">");
    // Without this the reads below could be answered from memory. It also ends the life of the
    // object behind the old pointer, so store is fetched again.
    UserDefault::destroyInstance();

    store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("key_sound", 1), 0);
    EXPECT_TRUE(store->getBoolForKey("flag"));
    EXPECT_FLOAT_EQ(store->getFloatForKey("volume"), 0.7f);
    EXPECT_EQ(store->getStringForKey("name"), "<a & \"b\">");
    EXPECT_EQ(store->getIntegerForKey("name", 5), 5);  // not a number: the default
    // The flag was saved as true, so a deletion that did not outlast the reload would show up as
    // true below.
    store->deleteValueForKey("flag");
    UserDefault::destroyInstance();
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("flag", false));
}

TEST_F(ServicesTest, CorruptUserDefaultFileGivesDefaults) {
    // Has to be written before the test's first getInstance(), so that the store meets the damaged
    // file when it loads. The text breaks off inside a tag.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("<userDefault><entry key=\"key_se\" val",
                                                            path("UserDefault.xml")));
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("key_se", 1), 1);
    store->setIntegerForKey("key_se", 0);  // and the store is usable again
    UserDefault::destroyInstance();
    // The default is 1, so a 0 can only come from the value saved after the damaged load.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("key_se", 1), 0);
}

TEST_F(ServicesTest, FilesResolveThroughSearchPathsAndWritesReplaceWhole) {
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->getWritablePath().back(), '/');
    // Both directories must exist before the writes, because writing does not create missing ones,
    // as the end of this test checks.
    files->createDirectory(path("first"));
    files->createDirectory(path("second"));
    ASSERT_TRUE(files->writeStringToFile("second", path("second/a.txt")));
    ASSERT_TRUE(files->writeStringToFile("first", path("first/a.txt")));
    ASSERT_TRUE(files->writeStringToFile("only", path("second/b.txt")));
    // FileUtils is shared by the tests, so its search paths are put back below. Only non-fatal
    // checks stand in between, so a failed one cannot skip the restore.
    auto saved = files->getSearchPaths();
    // Both directories hold a.txt and the earlier path wins; b.txt is only in the second, so the
    // search has to go on past the first.
    files->setSearchPaths({path("first"), path("second")});
    EXPECT_EQ(files->getStringFromFile("a.txt"), "first");
    EXPECT_EQ(files->getStringFromFile("b.txt"), "only");
    EXPECT_EQ(files->fullPathForFilename("none.txt"), "");
    EXPECT_FALSE(files->isFileExist("none.txt"));
    files->setSearchPaths(saved);

    // The second write is shorter, so any tail of the first would show. Its zero byte checks that
    // the length decides, not a terminator.
    ASSERT_TRUE(files->writeStringToFile("a much longer first version", path("f.bin")));
    ASSERT_TRUE(files->writeDataToFile({'n', 0, 'w'}, path("f.bin")));
    EXPECT_EQ(files->getDataFromFile(path("f.bin")), (std::vector<uint8_t>{'n', 0, 'w'}));
    EXPECT_TRUE(files->renameFile(dir, "f.bin", "g.bin"));
    EXPECT_FALSE(files->isFileExist(path("f.bin")));
    EXPECT_TRUE(files->removeFile(path("g.bin")));
    // No temp files are left behind, and a write into a missing directory fails cleanly.
    EXPECT_FALSE(files->writeStringToFile("x", path("no/such/dir/file")));
    // Looks at the top level only, where f.bin was written twice, and does not descend into the
    // two subdirectories.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(Device, LanguageComesFromTheLocaleEnvironment) {
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        LanguageType expected;
    };
    // The first variable that is not empty decides, in the order LC_ALL, LC_MESSAGES, LANG. The
    // French case shows that an unsupported language there gives English at once and does not fall
    // through to the Japanese LANG.
    const Case cases[] = {
        {"ja_JP.UTF-8", "", "", LanguageType::JAPANESE},
        {"", "ko_KR.UTF-8", "en_US.UTF-8", LanguageType::KOREAN},
        {"", "", "zh_TW.UTF-8", LanguageType::CHINESE},
        {"fr_FR.UTF-8", "", "ja_JP", LanguageType::ENGLISH},
        {"", "", "C", LanguageType::ENGLISH},
        {"", "", "", LanguageType::ENGLISH},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[3];
    // Kept apart from the saved text because a variable that was unset and one that was empty must
    // be restored differently.
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* value = std::getenv(names[i]);
        had[i] = value != nullptr;
        if (value) saved[i] = value;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lcAll << "|" << c.lcMessages << "|" << c.lang);
        setenv("LC_ALL", c.lcAll, 1);
        setenv("LC_MESSAGES", c.lcMessages, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Device::getCurrentLanguage(), c.expected);
    }
    for (int i = 0; i < 3; ++i) {
        if (had[i])
            setenv(names[i], saved[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}
