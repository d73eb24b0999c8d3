// The cloud-save payload: the Base64 of the store file as it lies, a restore on another install, and payloads
// that must leave the existing store untouched.
#include <filesystem>

#include "StoreFixture.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/support/Base64.h"
#include "engine/support/FileUtils.h"

namespace {

// Checks the cloud payload in both directions through DataManager. One test compares its output
// with Base64 made here from the raw file bytes, one carries a payload into an empty data
// directory and restores it there, and one feeds in payloads that must be refused. All work on the
// file at dbPath(), which follows dataDir, so changing dataDir moves a test to another install.
std::string base64Of(const std::string& bytes) { return tk::Base64::encode(std::string_view(bytes)); }

}  // namespace

TEST_F(StoreTest, PayloadIsTheBase64OfTheFileAsItLies) {
    restart();
    const std::string store = readFile(dbPath());
    EXPECT_EQ(dm->base64Encode(), base64Of(store));

    // Four characters per three bytes, the last group padded.
    writeFile(dbPath(), std::string(8192, '\x5a'));
    const std::string payload = dm->base64Encode();
    // 8192 bytes are 2730 groups of three with 2 bytes left over, so 2731 groups of four
    // characters: 10924. Two left-over bytes take exactly one '=', which the next two checks pin
    // down.
    EXPECT_EQ(payload.size(), 10924u);
    EXPECT_EQ(payload.back(), '=');
    EXPECT_NE(payload[payload.size() - 2], '=');
}

TEST_F(StoreTest, RestoreOnAFreshInstallYieldsTheSameState) {
    restart();
    playSomeGame(dm);
    dm->save();
    const std::string payload = dm->base64Encode();
    const std::vector<CardStruct> board = dm->getBoard();
    DataManager::destroyInstance();

    const std::string firstDevice = dataDir;
    dataDir = firstDevice + "other-device/";
    std::filesystem::create_directories(dataDir);
    tk::FileUtils::getInstance()->setWritablePath(dataDir);
    restart();
    // Without this check the 1234 diamonds below could come from the first device's store rather
    // than from the payload.
    ASSERT_EQ(dm->getDiamond(), 0);

    int announced = 0;
    tk::EventDispatcher* events = tk::Director::getInstance()->getEventDispatcher();
    auto* listener =
        tk::EventListenerCustom::create("cloudLoadSuccees", [&](tk::EventCustom*) { ++announced; });
    events->addEventListenerWithFixedPriority(listener, 1);
    EXPECT_TRUE(dm->cloudLoad(payload));
    // The lambda holds a reference to the local counter, so the listener must be gone before the
    // test returns.
    events->removeEventListener(listener);
    EXPECT_EQ(announced, 1);

    // Starting again makes the values below come from the restored file, not from memory.
    restart();
    EXPECT_EQ(dm->getDiamond(), 1234);
    EXPECT_EQ(dm->getHighScore().str(), "1234567890123456789012345678901234567890");
    EXPECT_EQ(dm->getUnitLv(3), 100);
    EXPECT_EQ(dm->getUnitSlot(1), 3);
    ASSERT_EQ(dm->getBoard().size(), board.size());
    for (std::size_t i = 0; i < board.size(); ++i) {
        EXPECT_EQ(dm->getBoard()[i].gridNo, board[i].gridNo);
        EXPECT_EQ(dm->getBoard()[i].lv, board[i].lv);
        EXPECT_EQ(dm->getBoard()[i].type, board[i].type);
    }
    dataDir = firstDevice;  // removed as a whole by the fixture
}

TEST_F(StoreTest, BadPayloadLeavesTheStoreUntouched) {
    // Store bytes that decode but are not this game's store.
    restart();
    const std::string sound = readFile(dbPath());
    DataManager::destroyInstance();
    // With the old file still there, execSql would open a store encrypted under the build key
    // instead of creating one under the other key.
    std::filesystem::remove(dbPath());
    execSql("CREATE TABLE params (key TEXT NOT NULL, value TEXT NOT NULL)", "another-key-0000");
    const std::string otherKey = readFile(dbPath());
    std::filesystem::remove(dbPath());
    execSql("CREATE TABLE other (x)");
    const std::string withoutParams = readFile(dbPath());
    std::filesystem::remove(dbPath());

    const std::vector<std::pair<const char*, std::string>> payloads = {
        {"empty", ""},
        {"not Base64", "this is not base64!"},
        {"bad padding", "QUJD=A=="},
        {"a few bytes", base64Of("ABC")},
        {"another key", base64Of(otherKey)},
        {"truncated store", base64Of(sound.substr(0, 5000))},
        {"a store without params", base64Of(withoutParams)},
    };
    restart();
    playSomeGame(dm);
    dm->save();
    // Taken once for all payloads, so a change made by any of them shows in its own pass.
    const std::string before = readFile(dbPath());
    for (const auto& [name, payload] : payloads) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(dm->cloudLoad(payload));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("the store is kept"), std::string::npos);
        EXPECT_EQ(readFile(dbPath()), before);
        EXPECT_FALSE(exists(dbPath() + ".restore"));
        EXPECT_EQ(dm->getDiamond(), 1234);
    }
}
