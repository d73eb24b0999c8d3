// Shared set-up of the rules tests.
#include "RulesFixture.h"

#include <unistd.h>

#include <filesystem>

#include "Utils.h"
#include "engine/support/FileUtils.h"
#include "engine/support/WallClock.h"

void RulesTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Unique per process too: several builds may run the same test at once.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tessark-rules" /
                                      (std::string(info->test_suite_name()) + "." + info->name() + "." +
                                       std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    dataDir = dir.string() + "/";
    tk::FileUtils::getInstance()->setWritablePath(dataDir);
    DataManager::destroyInstance();
    dm = DataManager::getInstance();
}

void RulesTest::TearDown() {
    DataManager::destroyInstance();
    tk::WallClock::pin(std::nullopt);
    std::filesystem::remove_all(dataDir);
}

void RulesTest::layBoard(const std::vector<std::string>& tokens) {
    dm->clearBoard();
    for (int cell = 0; cell < static_cast<int>(tokens.size()); ++cell) {
        const std::string& token = tokens[cell];
        if (token == "--") continue;
        const CardType type = token[0] == 'B'   ? CardType::Blue
                              : token[0] == 'Y' ? CardType::Yellow
                                                : CardType::Red;
        dm->addCardStruct(cell, type, std::stoi(token.substr(1)));
    }
}

void RulesTest::setUnitLevels(const std::vector<int>& levels) {
    for (int unit = 0; unit < static_cast<int>(levels.size()); ++unit) dm->setUnitLv(unit, levels[unit]);
}
