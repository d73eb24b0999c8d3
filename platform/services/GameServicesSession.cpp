// The session file: a small JSON object, written to a private temporary file and renamed into place.
#include "platform/services/GameServicesSession.h"

#include <fcntl.h>
#include <picojson.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/JsonText.h"

namespace tk::platform {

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
    if (session.server != server || session.token.empty()) return std::nullopt;
    return session;
}

bool writeSession(const std::string& path, const GameServicesSession& session) {
    const std::string text = picojson::value(picojson::object{{"server", picojson::value(session.server)},
                                                              {"name", picojson::value(session.name)},
                                                              {"token", picojson::value(session.token)}})
                                 .serialize();
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void forgetSession(const std::string& path) { std::remove(path.c_str()); }

}  // namespace tk::platform
