// Flag parsing of the server program; the data folder defaults beside the player data of this user.
#include "server/ServerOptions.h"

#include <cstdlib>

#include "server/StoreLocation.h"

namespace tessark::server {

namespace {

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/tessark-server";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tessark-server";
}

bool parsePort(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::stoi(text);
    return port <= 65535;
}

}  // namespace

bool parseListenAddress(const std::string& text, std::string& host, int& port) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string name = text.substr(0, colon);
    if (name.front() == '[') {
        if (name.size() < 3 || name.back() != ']') return false;
        name = name.substr(1, name.size() - 2);
    } else if (name.find(':') != std::string::npos) {
        return false;  // an IPv6 address needs its brackets
    }
    if (!parsePort(text.substr(colon + 1), port)) return false;
    host = name;
    return true;
}

std::string serverUsage() {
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
           "  --unproven-scores    rank a bare score too (by default a score comes with the record of\n"
           "                       its game, which the server replays; for a board no one can cheat on)\n"
           "  --hand-out-seeds     rank only games dealt from a seed this server handed the player\n"
           "                       (GET /v1/seeds), each seed good for one score\n"
           "  --help               show this help and exit\n"
           "Stops cleanly on SIGINT or SIGTERM. One log line per request on standard error.\n";
}

std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args, std::string& error) {
    ServerOptions options;
    options.config.dataDir = defaultDataDir();
    options.config.services.proveScores = true;  // a shared board ranks only what a replay reaches
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        if (flag == "--unproven-scores") {
            options.config.services.proveScores = false;
            continue;
        }
        if (flag == "--hand-out-seeds") {
            options.config.services.handOutSeeds = true;
            continue;
        }
        if (flag != "--listen" && flag != "--data" && flag != "--db" && flag != "--feed") {
            error = "unknown option '" + flag + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = "option '" + flag + "' needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--listen") {
            if (!parseListenAddress(value, options.config.host, options.config.port)) {
                error = "--listen wants HOST:PORT, for example 127.0.0.1:8480 or [::1]:8480";
                return std::nullopt;
            }
        } else if (flag == "--data") {
            options.config.dataDir = value;
        } else if (flag == "--db") {
            if (!isStoreLocation(value)) {
                error = "--db wants sqlite:PATH or postgresql://USER@HOST:PORT/DBNAME";
                return std::nullopt;
            }
            options.config.database = value;
        } else {
            options.config.feedFile = value;
        }
    }
    return options;
}

}  // namespace tessark::server
