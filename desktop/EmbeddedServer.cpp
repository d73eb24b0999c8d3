// Embedded server start: the socket's place, the private log, the server's settings.
#include "EmbeddedServer.h"

#include <fcntl.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <mutex>

#include "engine/support/FileUtils.h"

namespace tessark {

std::unique_ptr<EmbeddedServer> EmbeddedServer::start(const std::string& dataDir, std::string& error) {
    std::unique_ptr<EmbeddedServer> embedded(new EmbeddedServer());
    embedded->socketPath_ = dataDir + "server.sock";
    if (embedded->socketPath_.size() >= sizeof(sockaddr_un::sun_path)) {
        embedded->folderFd_ = ::open(dataDir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (embedded->folderFd_ < 0) {
            error = "cannot open the data folder " + dataDir;
            return nullptr;
        }
        embedded->socketPath_ = "/proc/self/fd/" + std::to_string(embedded->folderFd_) + "/server.sock";
    }

    struct LogFile {
        std::mutex mutex;
        std::ofstream out;
    };
    auto logFile = std::make_shared<LogFile>();
    tk::ensurePrivateFile(dataDir + "server.log");
    logFile->out.open(dataDir + "server.log", std::ios::trunc);
    server::ServerConfig config;
    config.host = HOST_NAME;
    config.unixSocket = embedded->socketPath_;
    config.checkHost = true;
    config.dataDir = dataDir;
    config.threads = 8;  // one player
    // Only the player's account can open the socket: the name alone signs in.
    config.services.requirePassword = false;
    config.services.proveScores = true;  // as a shared server does: scores come with their game's record
    config.log = [logFile](const std::string& line) {
        std::lock_guard<std::mutex> lock(logFile->mutex);
        logFile->out << line << '\n';
        logFile->out.flush();
    };
    embedded->server_ = server::Server::start(config, error);
    if (!embedded->server_) return nullptr;
    return embedded;
}

EmbeddedServer::~EmbeddedServer() {
    server_.reset();
    if (folderFd_ >= 0) ::close(folderFd_);
}

}  // namespace tessark
