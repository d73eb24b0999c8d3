// What the load programs share: a tessark-server process started on a free loopback port (read from its log
// line "serving http://127.0.0.1:PORT") and stopped with SIGTERM (SIGKILL after 10 s), and percentiles.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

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
