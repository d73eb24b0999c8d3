// The game record's reader: any bytes give a record or a refusal with its reason, never a crash; a record
// read is written back as it reads, and replays (legal or refused) without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rules/GameRecord.h"
#include "rules/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<rules::GameRecord> record = rules::GameRecord::parse(text, error);
    if (!record) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::string again;
    const std::optional<rules::GameRecord> reread = rules::GameRecord::parse(record->write(), again);
    if (!reread || reread->write() != record->write()) std::abort();
    rules::Replay replay(*record);
    replay.playAll();
    return 0;
}
