// The signed-in player of the desktop game services as kept in the data folder: the server it belongs to,
// the player's name and the session token (never the password), in a file only the user can read.
#pragma once

#include <optional>
#include <string>

namespace tk::platform {

struct GameServicesSession {
    std::string server;
    std::string name;
    std::string token;
};

// The session in `path` when it belongs to `server`; nothing for a missing, damaged or foreign file.
std::optional<GameServicesSession> readSession(const std::string& path, const std::string& server);
// Writes the session atomically with mode 0600; false when it could not be written.
bool writeSession(const std::string& path, const GameServicesSession& session);
void forgetSession(const std::string& path);

}  // namespace tk::platform
