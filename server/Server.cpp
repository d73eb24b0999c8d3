// Server start-up, limits, logging, the not-found answer and the clean stop.
#include "server/Server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>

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

    server->services_ = std::make_unique<GameServicesRoutes>(*server->store_, settings.services);
    // The daily secret is made at the first start and shared by every server of the database.
    const std::optional<std::string> secret = server->store_->dailySecret(newDailySecret());
    if (!secret) {
        error = "cannot read or keep the daily board's secret in the database";
        return nullptr;
    }
    server->daily_ =
        std::make_unique<DailyRoutes>(*server->store_, *server->services_, *secret, settings.clock,
                                      settings.proveDaily ? settings.proveDaily : proveDailyRecord);
    server->http_ = std::make_unique<httplib::Server>();
    httplib::Server& http = *server->http_;
    server->configureLimits();
    addTimeRoutes(http, settings.clock);
    addFeedRoutes(http, *server->feed_);
    addHealthRoutes(http, *server->store_);
    server->services_->install(http);
    server->daily_->install(http);

    server->port_ = settings.port == 0
                        ? http.bind_to_any_port(settings.host)
                        : (http.bind_to_port(settings.host, settings.port) ? settings.port : -1);
    if (server->port_ <= 0) {
        error = "cannot listen on " + settings.host + ":" + std::to_string(settings.port) +
                " (address in use or not of this machine)";
        return nullptr;
    }
    // The library listens with a backlog of 5: a burst of new connections would be dropped and retried a
    // second later. Listening again on the same socket raises the backlog.
    if (server->listenSocket_ >= 0) ::listen(server->listenSocket_, SOMAXCONN);
    // The socket already listens: clients connecting before the accept loop runs simply wait. stop() only
    // takes effect once the loop runs, so start returns after that.
    server->listener_ = std::thread([&http] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server;
}

void Server::configureLimits() {
    httplib::Server& http = *http_;
    const int threads = std::max(1, config_.threads);
    http.new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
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
    http.set_pre_routing_handler([maxTarget](const httplib::Request& request, httplib::Response& response) {
        if (request.target.size() <= maxTarget) return httplib::Server::HandlerResponse::Unhandled;
        setError(response, 414, "request target too long");
        return httplib::Server::HandlerResponse::Handled;
    });
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        setError(response, response.status, response.status == 404 ? "not found" : "bad request");
    });
    http.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        log(requestLogLine(request, response));
    });
}

void Server::log(const std::string& line) const {
    if (config_.log) config_.log(line);
}

std::string Server::baseUrl() const {
    const bool ipv6 = config_.host.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + config_.host + "]" : config_.host) + ":" + std::to_string(port_);
}

void Server::stop() {
    if (http_) http_->stop();
    if (listener_.joinable()) listener_.join();
}

Server::~Server() { stop(); }

}  // namespace tessark::server
