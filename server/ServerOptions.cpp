// Flag parsing of the server program; the data folder defaults beside the player data of this user.
#include "server/ServerOptions.h"

#include <cstdlib>

#include "common/CommandLine.h"
#include "server/ClientAddress.h"
#include "server/StoreLocation.h"

namespace tessark::server {

namespace {

// Turns the program's arguments into a ServerOptions, or into an error text and no value.
// parseServerOptions sets the defaults first, then registers one callback per flag, and the parse
// at its end runs them over the arguments. The callbacks write straight into the options; one that
// takes a value returns an empty string to accept it, or the message that refuses it.
std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset. XDG_DATA_HOME=/srv/data gives /srv/data/tessark-server;
    // with neither variable set the folder is ./.local/share/tessark-server, relative to the
    // working directory.
    if (xdg && *xdg) return std::string(xdg) + "/tessark-server";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tessark-server";
}

bool parsePort(const std::string& text, int& port) {
    const auto value = parseWholeNumber(text, 0, 65535);
    // On a refused text the caller's port keeps its value.
    if (value) port = static_cast<int>(*value);
    return value.has_value();
}

}  // namespace

bool parseListenAddress(const std::string& text, std::string& host, int& port) {
    // The last colon parts host from port, so in [::1]:8480 the colons within the brackets stay
    // with the host. A text with no colon, or with nothing before it as in :8480, is refused.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string name = text.substr(0, colon);
    if (name.front() == '[') {
        // Fewer than three characters means empty brackets, or a lone one.
        if (name.size() < 3 || name.back() != ']') return false;
        // The host is kept without brackets, ::1 for [::1]; Server::baseUrl puts them back for any
        // host with a colon.
        name = name.substr(1, name.size() - 2);
    } else if (name.find(':') != std::string::npos) {
        return false;  // an IPv6 address needs its brackets
    }
    // The port is parsed before the host is assigned, so a refused address changes neither.
    if (!parsePort(text.substr(colon + 1), port)) return false;
    host = name;
    return true;
}

std::string serverUsage() {
    // The defaults in this text are written by hand: a change to the host or port in ServerConfig,
    // or to defaultDataDir, must be repeated here.
    return "Usage: tessark-server [options]\n"
           "  --listen HOST:PORT   address to serve on (default 127.0.0.1:8480; port 0 takes a free one;\n"
           "                       0.0.0.0:8480 or [::]:8480 serve other machines too)\n"
           "  --data DIR           folder of the server's database\n"
           "                       (default $XDG_DATA_HOME/tessark-server)\n"
           "  --db LOCATION        where the data lives: sqlite:PATH (one machine), or a PostgreSQL\n"
           "                       URI postgresql://USER@HOST:PORT/DBNAME shared by several servers\n"
           "                       (give its password in PGPASSWORD or ~/.pgpass, not here)\n"
           "                       (default: sqlite in the --data folder)\n"
           "  --feed FILE          the info feed (JSON); its pictures are served from the folder\n"
           "                       'images' beside it (default: none, an empty feed)\n"
           "  --trusted-proxy ADDR a reverse proxy in front of the server (repeatable): from it alone\n"
           "                       the client's address is taken from X-Forwarded-For\n"
           "  --sign-ups-per-hour N accounts one client address may make in an hour (default 10)\n"
           "  --log FILE           write the log to FILE, renamed FILE.1 (and so on, 3 kept) at 16 MiB\n"
           "                       (default: standard error, for the service manager's journal)\n"
           "  --unproven-scores    rank a bare score too (by default a score comes with the record of\n"
           "                       its game, which the server replays; for a board no one can cheat on)\n"
           "  --hand-out-seeds     rank only games dealt from a seed this server handed the player\n"
           "                       (GET /v1/seeds), each seed good for one score\n"
           "  --help               show this help and exit\n"
           "Stops cleanly on SIGINT or SIGTERM. One log line per request.\n";
}

std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args, std::string& error) {
    ServerOptions options;
    options.config.dataDir = defaultDataDir();
    // Set before the flags are parsed, so that --unproven-scores can still turn it off.
    options.config.services.proveScores = true;  // a shared board ranks only what a replay reaches
    ServerConfig& config = options.config;
    // One line a flag: a new flag is one more .option (or .flag), and one more line in serverUsage().
    CommandLine flags;
    // The callbacks hold references to this function's locals, so they may run only while it does:
    // flags must not outlive the call.
    flags.flag({"--help", "-h"}, [&] { options.help = true; })
        .flag({"--unproven-scores"}, [&] { config.services.proveScores = false; })
        .flag({"--hand-out-seeds"}, [&] { config.services.handOutSeeds = true; })
        .option("--listen",
                [&](const std::string& value) {
                    return parseListenAddress(value, config.host, config.port)
                               ? std::string()
                               : "--listen wants HOST:PORT, for example 127.0.0.1:8480 or [::1]:8480";
                })
        .option("--data", [&](const std::string& value) { return config.dataDir = value, std::string(); })
        .option("--db",
                [&](const std::string& value) {
                    if (!isStoreLocation(value))
                        return std::string("--db wants sqlite:PATH or postgresql://USER@HOST:PORT/DBNAME");
                    // Stored beside dataDir, not over it: a database named here takes precedence
                    // whichever of --db and --data comes first.
                    config.database = value;
                    return std::string();
                })
        .option("--feed", [&](const std::string& value) { return config.feedFile = value, std::string(); })
        .option("--log", [&](const std::string& value) { return options.logFile = value, std::string(); })
        .option(
            "--trusted-proxy",
            [&](const std::string& value) {
                if (!isIpAddress(value))
                    return std::string("--trusted-proxy wants an IP address, for example 127.0.0.1 or ::1");
                // Each use adds an address, where the other options overwrite their single value.
                config.services.trustedProxies.push_back(value);
                return std::string();
            })
        .option("--sign-ups-per-hour", [&](const std::string& value) {
            // Zero is accepted, and the upper bound keeps the cast to int below from overflowing.
            const auto perHour = parseWholeNumber(value, 0, 999999);
            if (!perHour) return std::string("--sign-ups-per-hour wants a number from 0 to 999999");
            config.services.maxSignUpsPerHour = static_cast<int>(*perHour);
            return std::string();
        });
    if (!flags.parse(args, error)) return std::nullopt;
    return options;
}

}  // namespace tessark::server
