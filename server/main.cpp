// The tessark-server program: serves until SIGINT or SIGTERM, then stops cleanly (running requests
// finish, the database is closed).
#include <pthread.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>

#include "server/LogSink.h"
#include "server/Server.h"
#include "server/ServerOptions.h"
#include "server/StoreLocation.h"

int main(int argc, char** argv) {
    using namespace tessark::server;
    std::string error;
    auto options = parseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "tessark-server: %s\n\n%s", error.c_str(), serverUsage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(serverUsage().c_str(), stdout);
        return 0;
    }

    // The signals are taken by sigwait below, never by a handler: every thread started from here on
    // inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // Waiting connections hold a descriptor each, not a thread: allow as many as the hard limit does.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    LogSink log(options->logFile, options->logMaxBytes, options->logKeep);
    if (!log.ready(error)) {
        std::fprintf(stderr, "tessark-server: %s\n", error.c_str());
        return 1;
    }
    options->config.log = [&log](const std::string& line) { log.write(line); };
    auto server = Server::start(options->config, error);
    if (!server) {
        std::fprintf(stderr, "tessark-server: %s\n", error.c_str());
        return 1;
    }
    const std::string data = options->config.database.empty()
                                 ? options->config.dataDir
                                 : redactedStoreLocation(options->config.database);
    std::fprintf(stderr, "tessark-server: serving %s (data %s)\n", server->baseUrl().c_str(), data.c_str());

    int received = 0;
    sigwait(&stopSignals, &received);
    std::fprintf(stderr, "tessark-server: %s, stopping\n", received == SIGINT ? "SIGINT" : "SIGTERM");
    server->stop();
    return 0;
}
