// What the load programs share: their server flags (read with the project's command-line parser), a
// tessark-server process started on a free loopback port (read from its log line "serving
// http://127.0.0.1:PORT") and stopped with SIGTERM (SIGKILL after 10 s), SQL straight on its database (SQLite
// or PostgreSQL), a timed call, and percentiles.
#pragma once

#include <fcntl.h>
#include <libpq-fe.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/CommandLine.h"

extern char** environ;

// The flags every load program takes: --server-binary PATH, --db sqlite:PATH|postgresql://..., and
// --server-flag F (repeated, passed on to every server).
struct ServerOptions {
    std::string serverBinary;
    std::string db;
    std::vector<std::string> serverFlags;
};

// Takes a flag's text as it stands into `into`.
inline tessark::CommandLine::Take textInto(std::string& into) {
    return [&into](const std::string& value) { return into = value, std::string(); };
}

// Reads a load program's command line: the server's flags into `server`, the program's own as the caller
// declared them on `line`. The status to exit with at once (0 after --help; 2, with `usage`, for a bad
// argument or a missing --server-binary or --db), or nothing when the program goes on.
inline std::optional<int> readLoadFlags(tessark::CommandLine& line, ServerOptions& server, int argc,
                                        char** argv, const std::string& usage) {
    line.option("--server-binary", textInto(server.serverBinary))
        .option("--db", textInto(server.db))
        .option("--server-flag", [&server](const std::string& flag) {
            return server.serverFlags.push_back(flag), std::string();
        });
    if (const auto status = line.exitStatus(argc, argv, usage)) return status;
    if (!server.serverBinary.empty() && !server.db.empty()) return std::nullopt;
    std::fprintf(stderr, "%s: --server-binary and --db are needed\n\n%s",
                 std::filesystem::path(argv[0]).filename().c_str(), usage.c_str());
    return 2;
}

inline bool isSqlite(const std::string& db) { return db.rfind("sqlite:", 0) == 0; }

// Runs `sql` (one statement or several) on the database `db` names, each row it answers to `row` (NULL as
// ""); SQLite is opened read-only unless `write`. False with the database's message in `error` on failure.
inline bool runSql(const std::string& db, const std::string& sql, bool write,
                   const std::function<void(const std::vector<std::string>&)>& row, std::string& error) {
    if (isSqlite(db)) {
        sqlite3* handle = nullptr;
        const int mode = write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        auto each = [](void* to, int count, char** values, char**) {
            std::vector<std::string> columns;
            for (int i = 0; i < count; ++i) columns.emplace_back(values[i] ? values[i] : "");
            (*static_cast<const std::function<void(const std::vector<std::string>&)>*>(to))(columns);
            return 0;
        };
        const bool ok = sqlite3_open_v2(db.c_str() + 7, &handle, mode, nullptr) == SQLITE_OK &&
                        sqlite3_exec(handle, sql.c_str(), each,
                                     const_cast<void*>(static_cast<const void*>(&row)), nullptr) == SQLITE_OK;
        if (!ok) error = sqlite3_errmsg(handle);
        sqlite3_close(handle);
        return ok;
    }
    PGconn* connection = PQconnectdb(db.c_str());
    PGresult* result = PQexec(connection, sql.c_str());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ok) error = PQerrorMessage(connection);
    for (int at = 0; ok && at < PQntuples(result); ++at) {
        std::vector<std::string> columns;
        for (int column = 0; column < PQnfields(result); ++column)
            columns.emplace_back(PQgetvalue(result, at, column));
        row(columns);
    }
    PQclear(result);
    PQfinish(connection);
    return ok;
}

// Runs `call` and returns what it returned, its wall time in `ms`.
template <typename Call>
auto timedCall(Call&& call, double& ms) {
    const auto start = std::chrono::steady_clock::now();
    auto result = call();
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

struct Process {
    pid_t pid = 0;
    int port = 0;
};

// Starts `binary --listen 127.0.0.1:0 --db DB FLAGS...`, its log in `log`; waits up to `waitSeconds` for it
// to serve (a migration of a large database takes a while). The port is 0 when it did not.
inline Process startServerProcess(const std::string& binary, const std::string& db,
                                  const std::vector<std::string>& flags, const std::filesystem::path& log,
                                  int waitSeconds) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {binary, "--listen", "127.0.0.1:0", "--db", db};
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    Process process;
    if (posix_spawn(&process.pid, argv[0], &files, nullptr, argv.data(), environ) != 0) process.pid = 0;
    posix_spawn_file_actions_destroy(&files);
    const std::regex serving("serving http://127\\.0\\.0\\.1:([0-9]+)");
    for (int tries = 0; process.pid && tries < waitSeconds * 20 && !process.port; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        std::smatch found;
        const std::string written = text.str();
        if (std::regex_search(written, found, serving)) process.port = std::stoi(found[1]);
        if (waitpid(process.pid, nullptr, WNOHANG) == process.pid) break;
    }
    return process;
}

inline void stopServerProcess(const Process& process) {
    if (!process.pid) return;
    kill(process.pid, SIGTERM);
    for (int tries = 0; tries < 200; ++tries) {
        if (waitpid(process.pid, nullptr, WNOHANG) == process.pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(process.pid, SIGKILL);
    waitpid(process.pid, nullptr, 0);
}

// The value below which `fraction` of `values` lie; 0 for none.
inline double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}
