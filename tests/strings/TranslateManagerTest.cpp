// TranslateManager over hand-written tables in a scratch package: key lookups and line breaks, the locale
// of the stored (or, at first launch, the device) language, reloading, broken tables, labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DataManager.h"
#include "TranslateManager.h"
#include "engine/base/Ref.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/Label.h"
#include "engine/support/FileUtils.h"
#include "support/GameFixture.h"
#include "support/ScopedLocale.h"

namespace fs = std::filesystem;

namespace {

// The tests write small plist tables into a scratch package, choose a language through
// DataManager, and check what TranslateManager then returns. Both managers are process-wide, so
// the fixture points the file search and the save store at scratch directories and puts the search
// paths back afterwards. The usual order is to write the table first and then call useLanguage,
// which stores the language and loads the table. The last test links the shipped tables into the
// package instead.
const fs::path kShippedTables = fs::path(TESSARK_TEST_FIXTURES) / ".." / ".." / "content" / "strings";

}  // namespace

class TranslateManagerTest : public GameFixture<> {
  protected:
    void SetUp() override {
        // Has to come first: it creates the directory that dataDir names and that everything below
        // builds on.
        GameFixture::SetUp();
        root = dataDir;
        fs::create_directories(root / "package" / "plist");
        savedSearchPaths = files->getSearchPaths();
        files->setSearchPaths({(root / "package").string()});
        useFreshStore("data");
        tm = TranslateManager::getInstance();  // first use loads from the scratch store, not the user's
    }

    void TearDown() override {
        // The base tear-down leaves the search paths alone, so they are restored here.
        files->setSearchPaths(savedSearchPaths);
        // Emptied before the base tear-down, so that objects still in the pool go while the game's
        // singletons exist.
        tk::AutoreleasePool::getInstance().clear();
        GameFixture::TearDown();
    }

    // A new, empty save store: the next DataManager starts as at first launch.
    void useFreshStore(const std::string& name) {
        // A live manager would go on holding the data of the previous directory; without one, the
        // next getInstance() builds from the new path.
        DataManager::destroyInstance();
        files->setWritablePath((root / name).string());
    }

    void writeFile(const std::string& locale, const std::string& contents) {
        // The temporary stream is closed at the end of the statement, so the contents are on disk
        // before a following load(). An existing table is replaced, not appended to.
        std::ofstream(root / "package" / TranslateManager::tablePath(locale)) << contents;
    }
    // The entries go into the XML as they are, so a caller must escape markup itself, as in
    // "&lt;b&gt;".
    void writeTable(const std::string& locale, const std::string& entries) {
        writeFile(locale, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                              entries + "</dict></plist>\n");
    }
    static std::string entry(const std::string& key, const std::string& text) {
        return "<key>" + key + "</key><string>" + text + "</string>";
    }

    // Setting the language alone does not exchange the texts; load() reads the table for the new
    // locale.
    void useLanguage(int type) {
        DataManager::getInstance()->setLanguageType(type);
        tm->load();
    }

    tk::FileUtils* files = tk::FileUtils::getInstance();
    TranslateManager* tm = nullptr;
    fs::path root;
    std::vector<std::string> savedSearchPaths;
};

TEST_F(TranslateManagerTest, MissingKeyComesBackUnchanged) {
    writeTable("en", entry("hello", "Hello"));
    useLanguage(0);
    EXPECT_EQ(tm->getString("no_such_key"), "no_such_key");
    EXPECT_EQ(tm->getString("no\\nbreak"), "no\\nbreak");  // a key is never converted
    EXPECT_EQ(tm->getString(""), "");
}

TEST_F(TranslateManagerTest, BackslashNInATextBecomesALineBreak) {
    struct Case {
        std::string written, shown;
    };
    // Both columns are C++ literals, so "\\n" is a backslash and an n in the table. In the fourth
    // row the table holds two backslashes and an n: the second backslash and the n become the
    // break, and the first backslash stays. The last row shows that XML entities are resolved
    // while "%s" is left for the caller to fill.
    const std::vector<Case> cases = {
        {"A\\nB", "A\nB"},
        {"A\\nB\\nC", "A\nB\nC"},
        {"\\n\\n", "\n\n"},
        {"A\\\\nB", "A\\\nB"},
        {"no break", "no break"},
        {"A\\ B", "A\\ B"},
        {"&lt;b&gt; &amp; %s", "<b> & %s"},
    };
    std::string entries;
    for (std::size_t i = 0; i < cases.size(); ++i)
        entries += entry("text_" + std::to_string(i), cases[i].written);
    writeTable("en", entries + "<key>number</key><integer>42</integer>");
    useLanguage(0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(tm->getString("text_" + std::to_string(i)), cases[i].shown) << cases[i].written;
    }
    EXPECT_EQ(tm->getString("number"), "42");
}

TEST_F(TranslateManagerTest, LocaleFollowsTheStoredLanguageAtOnce) {
    // The codes 5, 2 and -1 stand for no language with a table here and fall back to English.
    const std::vector<std::pair<int, std::string>> cases = {{0, "en"}, {1, "zh-tw"}, {8, "ko"}, {9, "ja"},
                                                            {5, "en"}, {2, "en"},    {-1, "en"}};
    for (const auto& [type, locale] : cases) {
        EXPECT_EQ(TranslateManager::localeForLanguage(type), locale) << type;
        DataManager::getInstance()->setLanguageType(type);
        EXPECT_EQ(tm->getLocale(), locale) << type;  // no load() needed
    }
}

TEST_F(TranslateManagerTest, FirstLaunchTakesTheDeviceLanguageAfterwardsTheStoredOne) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ja_JP.UTF-8", "ja"},    {"ko_KR.UTF-8", "ko"}, {"zh_TW.UTF-8", "zh-tw"},
        {"zh_CN.UTF-8", "zh-tw"}, {"fr_FR.UTF-8", "en"}, {"C", "en"},
    };
    for (const auto& [device, locale] : cases) {
        ScopedLocale scoped(device);
        // Each device gets its own empty store, so no language stored in an earlier round can
        // decide the result.
        useFreshStore("first-" + device);
        EXPECT_EQ(tm->getLocale(), locale) << device;
    }

    useFreshStore("chosen");
    DataManager* dm = DataManager::getInstance();
    dm->setTutorialState(23);  // before the tutorial's end nothing is saved
    dm->setLanguageType(8);
    dm->save();
    ScopedLocale japaneseDevice("ja_JP.UTF-8");
    // Dropping the manager forces the next read to come from the saved file. The device now says
    // Japanese, so "ko" can only come from the store.
    DataManager::destroyInstance();
    EXPECT_EQ(tm->getLocale(), "ko");
}

TEST_F(TranslateManagerTest, LoadReplacesTheWholeTable) {
    writeTable("ja", entry("hello", "こんにちは") + entry("ja_only", "日本語だけ"));
    writeTable("en", entry("hello", "Hello"));
    useLanguage(9);
    EXPECT_EQ(tm->getString("hello"), "こんにちは");
    EXPECT_EQ(tm->getString("ja_only"), "日本語だけ");
    useLanguage(0);
    EXPECT_EQ(tm->getString("hello"), "Hello");
    // Had load() merged the tables, the Japanese text would still show here.
    EXPECT_EQ(tm->getString("ja_only"), "ja_only");
    useLanguage(5);  // unknown language: the English table
    EXPECT_EQ(tm->getString("hello"), "Hello");
}

TEST_F(TranslateManagerTest, BrokenOrMissingTableShowsEveryTextAsItsKey) {
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"truncated", "<plist version=\"1.0\"><dict><key>hello</key><string>Hel"},
        {"array root", "<plist version=\"1.0\"><array><string>hello</string></array></plist>"},
        {"not xml", "hello = Hello\n\x01\xff"},
        {"empty", ""},
    };
    for (const auto& [what, contents] : broken) {
        // Each round starts from a working table, so getting the key back afterwards proves that
        // the failed load also dropped the earlier texts.
        writeTable("en", entry("hello", "Hello"));
        useLanguage(0);
        ASSERT_EQ(tm->getString("hello"), "Hello");
        writeFile("en", contents);
        tm->load();
        EXPECT_EQ(tm->getString("hello"), "hello") << what;
    }
    // No Korean table was written in this test; remove() merely returns false when there is
    // nothing to delete.
    fs::remove(root / "package" / TranslateManager::tablePath("ko"));
    useLanguage(8);
    EXPECT_EQ(tm->getString("hello"), "hello");
}

TEST_F(TranslateManagerTest, FontNameIsTheSameInEveryLanguageAndTheEnginesDefault) {
    for (int type : {0, 1, 8, 9}) {
        DataManager::getInstance()->setLanguageType(type);
        EXPECT_EQ(tm->getFontName(), "/system/fonts/Roboto.ttf") << type;
    }
    tk::FontRegistry& fonts = tk::FontRegistry::getInstance();
    EXPECT_EQ(fonts.getDefaultFontName(), tm->getFontName());
    EXPECT_NE(fonts.font(tm->getFontName(), 20), nullptr);  // the packaged face, else the installed one
}

TEST_F(TranslateManagerTest, MissionDetailIsTheTemplateOfTheMissionKind) {
    writeTable("en", entry("mission_1", "Defeat an enemy with %s HP or more"));
    useLanguage(0);
    EXPECT_EQ(tm->getMissionDetail(1), "Defeat an enemy with %s HP or more");
    // The table has no mission_7, so the key built from the number comes back, as for other
    // missing keys.
    EXPECT_EQ(tm->getMissionDetail(7), "mission_7");
}

TEST_F(TranslateManagerTest, LabelsShowTheirTextInTheGivenColour) {
    writeTable("en", entry("hello", "Hello\\nthere"));
    useLanguage(0);

    tk::Label* translated = tm->getTLabel("hello", 26, tk::Color3B(10, 20, 30));
    ASSERT_NE(translated, nullptr);
    EXPECT_EQ(translated->getString(), "Hello\nthere");
    EXPECT_EQ(translated->getSystemFontName(), "/system/fonts/Roboto.ttf");
    EXPECT_FLOAT_EQ(translated->getSystemFontSize(), 26.0f);
    EXPECT_EQ(translated->getHorizontalAlignment(), tk::TextHAlignment::LEFT);
    EXPECT_EQ(translated->getVerticalAlignment(), tk::TextVAlignment::TOP);
    EXPECT_EQ(translated->getDimensions().width, 0.0f);
    EXPECT_EQ(translated->getColor(), tk::Color3B(10, 20, 30));
    // The label comes back unattached; adding it to a node is up to the caller.
    EXPECT_EQ(translated->getParent(), nullptr);

    // getLabel takes the text itself, getTLabel a key. With no colour given, the label gets
    // kTextColor.
    tk::Label* plain = tm->getLabel("hello\\n", 18);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getString(), "hello\\n");  // shown as given
    EXPECT_EQ(plain->getColor(), TranslateManager::kTextColor);
    EXPECT_EQ(tm->getTLabel("missing_key", 18)->getString(), "missing_key");
}

TEST_F(TranslateManagerTest, ShippedTablesAreFoundByLocale) {
    // SetUp made a real directory of this name, and a link can't be created over it.
    fs::remove_all(root / "package" / "plist");
    // The target is made absolute because a relative one would be resolved from the link's own
    // directory. The tear-down's remove_all deletes the link without following it, so the shipped
    // tables stay.
    fs::create_directory_symlink(fs::absolute(kShippedTables), root / "package" / "plist");
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Help"}, {9, "ヘルプ"}, {8, "도움말"}, {1, "說明"}};
    for (const auto& [type, help] : cases) {
        useLanguage(type);
        EXPECT_EQ(tm->getString("setting8"), help) << type;
        EXPECT_NE(tm->getString("unit_warning").find('\n'), std::string::npos) << type;
    }
}
