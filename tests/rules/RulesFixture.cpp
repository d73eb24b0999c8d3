// Shared set-up of the rules tests.
#include "RulesFixture.h"

// Lets the base fixture finish its set-up before taking the DataManager, which the helpers then
// use to lay a board from short tokens and to set unit levels.
void RulesTest::SetUp() {
    GameFixture::SetUp();
    dm = DataManager::getInstance();
}

void RulesTest::layBoard(const std::vector<std::string>& tokens) {
    dm->clearBoard();
    for (int cell = 0; cell < static_cast<int>(tokens.size()); ++cell) {
        const std::string& token = tokens[cell];
        if (token == "--") continue;
        // A first letter other than B or Y gives a red card, so a mistyped token is not reported.
        const CardType type = token[0] == 'B'   ? CardType::Blue
                              : token[0] == 'Y' ? CardType::Yellow
                                                : CardType::Red;
        dm->addCardStruct(cell, type, std::stoi(token.substr(1)));
    }
}

void RulesTest::setUnitLevels(const std::vector<int>& levels) {
    // Units past the end of the list keep the level they had.
    for (int unit = 0; unit < static_cast<int>(levels.size()); ++unit) dm->setUnitLv(unit, levels[unit]);
}
