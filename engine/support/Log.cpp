// Failure messages and notes on standard error, one line each.
#include "engine/support/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace tk {

namespace {

std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& programName() {
    static std::string name;
    return name;
}

// Messages quote outside text (file names, URLs from a feed): control characters in it become '?', so one
// message stays one line and cannot forge another or steer the terminal.
std::string printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text;
}

void say(const char* level, const std::string& message) {
    const std::string& program = programName();
    const std::string line =
        (program.empty() ? "" : program + ": ") + level + ": " + printable(message) + "\n";
    std::fputs(line.c_str(), stderr);
}

}  // namespace

void setLogProgramName(std::string name) {
    std::lock_guard lock(logMutex());
    programName() = std::move(name);
}

void note(const std::string& message) {
    std::lock_guard lock(logMutex());
    say("note", message);
}

void warn(const std::string& message) {
    std::lock_guard lock(logMutex());
    say("warning", message);
}

void warnOnce(const std::string& message) {
    std::lock_guard lock(logMutex());
    static std::set<std::string> said;
    if (said.insert(message).second) say("warning", message);
}

void error(const std::string& message) {
    std::lock_guard lock(logMutex());
    say("error", message);
}

}  // namespace tk
