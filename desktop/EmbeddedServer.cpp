// Embedded server start.
#include "EmbeddedServer.h"

#include <fstream>
#include <mutex>

namespace tessark {

std::unique_ptr<server::Server> startEmbeddedServer(const std::string& dataDir, std::string& error) {
    struct LogFile {
        std::mutex mutex;
        std::ofstream out;
    };
    auto logFile = std::make_shared<LogFile>();
    logFile->out.open(dataDir + "server.log", std::ios::trunc);
    server::ServerConfig config;
    config.host = "127.0.0.1";
    config.port = 0;
    config.dataDir = dataDir;
    config.threads = 8;  // one player
    // One player on this machine: the name alone signs in.
    config.services.requirePassword = false;
    config.services.proveScores = true;  // as a shared server does: scores come with their game's record
    config.log = [logFile](const std::string& line) {
        std::lock_guard<std::mutex> lock(logFile->mutex);
        logFile->out << line << '\n';
        logFile->out.flush();
    };
    return server::Server::start(config, error);
}

}  // namespace tessark
