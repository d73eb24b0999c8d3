// Server start-up, limits, logging, the not-found answer and the clean stop.
#include "server/Server.h"

#include <httplib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>

#include "server/ConnectionGate.h"
#include "server/DailyReplay.h"
#include "server/DailyRoutes.h"
#include "server/FeedSource.h"
#include "server/GameServicesRoutes.h"
#include "server/RequestLog.h"
#include "server/Routes.h"
#include "server/StoreLocation.h"

namespace tessark::server {

namespace {

double systemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void setError(httplib::Response& response, int status, const char* message) {
    response.status = status;
    response.set_content(std::string("{\"error\":\"") + message + "\"}", "application/json; charset=utf-8");
}

}  // namespace

std::unique_ptr<Server> Server::start(ServerConfig config, std::string& error) {
    if (config.port < 0 || config.port > 65535) {
        error = "port " + std::to_string(config.port) + " is out of range";
        return nullptr;
    }
    std::unique_ptr<Server> server(new Server());
    server->config_ = std::move(config);
    const ServerConfig& settings = server->config_;
    if (!settings.clock) server->config_.clock = systemSeconds;

    server->store_ = openStore(settings.database, settings.dataDir, settings.threads, error);
    if (!server->store_) return nullptr;
    server->feed_ = std::make_unique<FeedSource>(
        settings.feedFile, [raw = server.get()](const std::string& line) { raw->log(line); });

    server->services_ =
        std::make_unique<GameServicesRoutes>(*server->store_, settings.services, settings.clock);
    // The daily secret is made at the first start and shared by every server of the database.
    const std::optional<std::string> secret = server->store_->dailySecret(newDailySecret());
    if (!secret) {
        error = "cannot read or keep the daily board's secret in the database";
        return nullptr;
    }
    server->daily_ =
        std::make_unique<DailyRoutes>(*server->store_, *server->services_, *secret, settings.clock,
                                      settings.proveDaily ? settings.proveDaily : proveDailyRecord);
    server->daily_->claimOpenDaysGames();
    server->http_ = std::make_unique<httplib::Server>();
    httplib::Server& http = *server->http_;
    server->configureLimits();
    addTimeRoutes(http, settings.clock);
    addFeedRoutes(http, *server->feed_);
    addHealthRoutes(http, *server->store_);
    server->services_->install(http);
    server->daily_->install(http);

    if (!settings.unixSocket.empty()) {
        if (!server->bindUnixSocket(error)) return nullptr;
    } else {
        server->port_ = settings.port == 0
                            ? http.bind_to_any_port(settings.host)
                            : (http.bind_to_port(settings.host, settings.port) ? settings.port : -1);
    }
    if (server->port_ <= 0) {
        server->listenSocket_ = -1;  // closed by the library
        error = "cannot listen on " + settings.host + ":" + std::to_string(settings.port) +
                " (address in use or not of this machine)";
        return nullptr;
    }
    // The library listens with a backlog of 5: a burst of new connections would be dropped and retried a
    // second later. Listening again on the same socket raises the backlog.
    ::listen(server->listenSocket_, SOMAXCONN);
    ConnectionLimits limits = settings.connections;
    limits.workers = std::max(1, settings.threads);
    limits.unlimited = settings.services.trustedProxies;
    server->gate_ = std::make_unique<ConnectionGate>(http, server->listenSocket_, limits);
    return server;
}

// Listens on the socket file, first removing a socket that a killed run left there (never any other file);
// only the owner may connect to it.
bool Server::bindUnixSocket(std::string& error) {
    const std::string& path = config_.unixSocket;
    if (path.size() >= sizeof(sockaddr_un::sun_path)) {
        error = "the socket path " + path + " is too long";
        return false;
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) ::unlink(path.c_str());
    http_->set_address_family(AF_UNIX);
    unixSocketBound_ = http_->bind_to_port(path, 80);
    if (!unixSocketBound_ || ::chmod(path.c_str(), 0600) != 0) {
        error = "cannot listen on " + path;
        return false;
    }
    port_ = 80;
    return true;
}

bool Server::isForeignHost(const std::string& hostHeader) const {
    if (!config_.checkHost) return false;
    const std::string& host = config_.host;
    return hostHeader != host && hostHeader != host + ":" + std::to_string(port_);
}

void Server::configureLimits() {
    httplib::Server& http = *http_;
    // Address reuse for a quick restart, but no port sharing: a second server on a busy port must fail.
    // The socket is remembered so that its backlog can be raised once it listens.
    http.set_socket_options([this](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = socket;
    });
    http.set_tcp_nodelay(true);  // small answers go out at once, not after a delayed acknowledgement
    http.set_payload_max_length(std::max(config_.maxBodyBytes, services_->maxBodyBytes()));
    http.set_read_timeout(5, 0);
    http.set_write_timeout(5, 0);
    http.set_keep_alive_timeout(1);
    http.set_keep_alive_max_count(100);
    const size_t maxTarget = config_.maxTargetBytes;
    http.set_pre_routing_handler(
        [this, maxTarget](const httplib::Request& request, httplib::Response& response) {
            if (isForeignHost(request.get_header_value("Host"))) {
                setError(response, 421, "not this server's name");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (request.target.size() <= maxTarget) return httplib::Server::HandlerResponse::Unhandled;
            setError(response, 414, "request target too long");
            return httplib::Server::HandlerResponse::Handled;
        });
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        setError(response, response.status, response.status == 404 ? "not found" : "bad request");
    });
    http.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (gate_) gate_->answered();
        log(requestLogLine(request, response, static_cast<std::time_t>(config_.clock())));
    });
}

void Server::log(const std::string& line) const {
    if (config_.log) config_.log(line);
}

std::string Server::baseUrl() const {
    if (!config_.unixSocket.empty()) return "http://" + config_.host;
    const bool ipv6 = config_.host.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + config_.host + "]" : config_.host) + ":" + std::to_string(port_);
}

void Server::stop() {
    if (gate_) gate_->stop();
    // The library closes its listening socket only from its own accept loop, which never runs here.
    if (listenSocket_ >= 0) ::close(listenSocket_);
    listenSocket_ = -1;
    if (unixSocketBound_) ::unlink(config_.unixSocket.c_str());
    unixSocketBound_ = false;
}

Server::~Server() { stop(); }

}  // namespace tessark::server
