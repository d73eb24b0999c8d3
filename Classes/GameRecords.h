// The records of finished games kept in the data folder: the best game (records/best.record) and the last
// 20 finished (records/recent-01.record, the newest, to recent-20.record), in the format of
// rules/GameRecord.h. The record of the game in progress is kept with the save instead (DataManager).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/GameRecord.h"

class GameRecords {
  public:
    static constexpr int RECENT_COUNT = 20;

    // Keeps a finished game's record (its final score set): the newest of the recent ones, and the best
    // when it beats the best kept. False when the folder cannot be written.
    static bool keepFinished(const rules::GameRecord& record);
    // The best game's record, or nothing with `error` saying why (none yet, or unreadable).
    static std::optional<rules::GameRecord> best(std::string& error);
    // The recent game `index` (0: the newest), or nothing with `error` saying why.
    static std::optional<rules::GameRecord> recent(int index, std::string& error);
    // How many recent records there are (the unreadable included).
    static int recentCount();

  private:
    static std::string folder();
    static std::string recentPath(int index);
    static std::optional<rules::GameRecord> read(const std::string& path, std::string& error);
};
