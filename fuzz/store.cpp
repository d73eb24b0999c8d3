// The key/value store file. An input starting with byte 0 is the file itself (the rest of it); any other
// input is rows planted into a keyed store, one a line: "p KEY VALUE" for the table "params", "b KEY VALUE"
// for "board". The game then starts over the store, plays with what it read and saves; a board it resumes
// is always whole and sound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "DataManager.h"
#include "FuzzDirectory.h"
#include "support/StoreProbe.h"

namespace {

void plantRows(const std::string& store, const std::string& text) {
    std::vector<keyValue> params, board;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 3 || line[1] != ' ' || (line[0] != 'p' && line[0] != 'b')) continue;
        const std::size_t space = line.find(' ', 2);
        const keyValue row{line.substr(2, space - 2),
                           space == std::string::npos ? "" : line.substr(space + 1)};
        (line[0] == 'p' ? params : board).push_back(row);
    }
    storeInsert(store, "params", params);
    storeInsert(store, "board", board);
}

void expectSoundBoard(const DataManager& data) {
    const std::vector<CardStruct> board = data.getBoard();
    const int cells = data.getGrid() * data.getGrid();
    if (!board.empty() && static_cast<int>(board.size()) != cells) std::abort();
    std::set<int> taken;
    for (const CardStruct& card : board) {
        if (card.gridNo < 0 || card.gridNo >= cells || !taken.insert(card.gridNo).second) std::abort();
        if (card.lv < 1 || card.lv > DataManager::MAX_CARD_LV) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string& dir = fuzzDirectory();
    std::filesystem::remove_all(dir);  // with the files an unreadable store was moved aside to
    std::filesystem::create_directories(dir);
    const std::string store = dir + "data.sqlite";
    if (size > 0 && bytes[0] == 0) {
        writeFuzzInput("data.sqlite", bytes + 1, size - 1);
    } else {
        plantRows(store, std::string(reinterpret_cast<const char*>(bytes), size));
    }
    DataManager* data = DataManager::getInstance();
    expectSoundBoard(*data);
    data->getBlinkCardGrids();
    data->getEnemyLv();
    data->setMoveNum(data->getMoveNum() + 1);
    data->setTutorialState(23);
    data->save();
    DataManager::destroyInstance();
    expectSoundBoard(*DataManager::getInstance());  // what was saved reads back sound
    DataManager::destroyInstance();
    return 0;
}
