// The game services' outside input on the game's side: the player-centred scores the rank is read from, and
// the session file in the data folder. Either gives a value or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzDirectory.h"
#include "GameServices.h"
#include "platform/services/GameServicesSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    GameServices::parseRank(text);
    tk::platform::readSession(writeFuzzInput("game-services.json", data, size), "http://127.0.0.1:8480");
    return 0;
}
