// The best and the recent records of finished games, as files in the data folder.
#include "GameRecords.h"

#include <cstdio>

#include "engine/support/FileUtils.h"
#include "engine/support/Log.h"

// Finished games rotate through numbered files, newest first, while a separate file holds the best
// score. keepFinished shifts the numbered files before writing, and both lookups go through read,
// which turns a missing or unparsable file into nullopt plus a reason. Nothing is cached, so each
// call goes to the disk.
std::string GameRecords::folder() { return tk::FileUtils::getInstance()->getWritablePath() + "records/"; }

// Indexes count from 0 but file names from 1: index 0 gives recent-01.record, index 19
// recent-20.record.
std::string GameRecords::recentPath(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "recent-%02d.record", index + 1);
    return folder() + name;
}

std::optional<rules::GameRecord> GameRecords::read(const std::string& path, std::string& error) {
    const tk::FileUtils* files = tk::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        error = "no record yet";
        return std::nullopt;
    }
    std::string why;
    std::optional<rules::GameRecord> record = rules::GameRecord::parse(files->getStringFromFile(path), why);
    if (!record) error = "the record " + path + " cannot be read: " + why;
    return record;
}

bool GameRecords::keepFinished(const rules::GameRecord& record) {
    const tk::FileUtils* files = tk::FileUtils::getInstance();
    if (!files->isDirectoryExist(folder()) && !files->createDirectory(folder())) {
        tk::warn("cannot create " + folder() + "; the game's record is not kept");
        return false;
    }
    files->removeFile(recentPath(RECENT_COUNT - 1));
    // Runs from the oldest down, so each target name is already vacated: recent-19 moves to
    // recent-20, then recent-18 to recent-19.
    for (int index = RECENT_COUNT - 2; index >= 0; --index)
        if (files->isFileExist(recentPath(index)))
            files->renameFile(recentPath(index), recentPath(index + 1));
    const std::string text = record.write();
    bool kept = files->writeStringToFile(text, recentPath(0));
    std::string error;
    const std::optional<rules::GameRecord> bestKept = best(error);
    // A missing, unreadable or scoreless best is replaced by any record; otherwise a tie keeps the
    // earlier one.
    const bool better = !bestKept || !bestKept->finalScore ||
                        (record.finalScore && *record.finalScore > *bestKept->finalScore);
    // The write stands before && so that the best is still attempted when the recent write failed.
    if (better) kept = files->writeStringToFile(text, folder() + "best.record") && kept;
    if (!kept) tk::warn("the game's record could not be written into " + folder());
    return kept;
}

std::optional<rules::GameRecord> GameRecords::best(std::string& error) {
    return read(folder() + "best.record", error);
}

std::optional<rules::GameRecord> GameRecords::recent(int index, std::string& error) {
    if (index < 0 || index >= RECENT_COUNT) {
        error = "no such record";
        return std::nullopt;
    }
    return read(recentPath(index), error);
}

// Stops at the first gap: with 01, 02 and 04 present it returns 2.
int GameRecords::recentCount() {
    int count = 0;
    while (count < RECENT_COUNT && tk::FileUtils::getInstance()->isFileExist(recentPath(count))) ++count;
    return count;
}
