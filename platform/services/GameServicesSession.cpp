// The session file: a small JSON object, replaced atomically and readable by the player alone.
#include "platform/services/GameServicesSession.h"

#include <picojson.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/JsonText.h"
#include "engine/support/FileUtils.h"
#include "platform/services/AnswerBounds.h"

namespace tk::platform {

// Keeps one session as a JSON object: writeSession stores the fields as given, and readSession
// checks them on the way back, so a file edited by hand cannot bring in a malformed token. Once
// forgetSession has removed the file, reading gives nothing.
std::optional<GameServicesSession> readSession(const std::string& path, const std::string& server) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    picojson::value root;
    if (!tessark::parseJson(text.str(), root) || !root.is<picojson::object>()) return std::nullopt;
    auto member = [&root](const char* key) {
        const picojson::value& value = root.get(key);
        return value.is<std::string>() ? value.get<std::string>() : std::string{};
    };
    GameServicesSession session{member("server"), member("name"), member("token")};
    // A missing field reads as "" and an empty token fails here. A session of another server is
    // ignored but not deleted; it stays until the file is next written or forgotten.
    if (session.server != server || !isSessionToken(session.token)) return std::nullopt;
    session.name = shownName(session.name);
    return session;
}

bool writeSession(const std::string& path, const GameServicesSession& session) {
    const std::string text = picojson::value(picojson::object{{"server", picojson::value(session.server)},
                                                              {"name", picojson::value(session.name)},
                                                              {"token", picojson::value(session.token)}})
                                 .serialize();
    return writeFileAtomically(path, text.data(), text.size(), 0600);
}

// The result is ignored, as the file may well not exist, for example when signing out twice.
void forgetSession(const std::string& path) { std::remove(path.c_str()); }

}  // namespace tk::platform
