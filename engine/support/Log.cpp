// Failure messages and notes on standard error, one line each.
#include "engine/support/Log.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "common/Utf8.h"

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
        if (tessark::isAsciiControl(static_cast<unsigned char>(c))) c = '?';
    return text;
}

// " (engine/support/Log.cpp:12)": `file` from the repository's root, which this file's own path gives.
std::string place(const char* file, int line) {
    static const std::string thisFile = __FILE__;
    static const std::string root =
        thisFile.substr(0, thisFile.size() - std::strlen("engine/support/Log.cpp"));
    std::string path = file;
    if (path.compare(0, root.size(), root) == 0) path.erase(0, root.size());
    return " (" + path + ":" + std::to_string(line) + ")";
}

void say(const char* level, const std::string& message, const std::string& where = {}) {
    const std::string& program = programName();
    const std::string line =
        (program.empty() ? "" : program + ": ") + level + ": " + printable(message) + where + "\n";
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

void error(const std::string& message, const char* file, int line) {
    std::lock_guard lock(logMutex());
    say("error", message, place(file, line));
}

void guardFailed(const std::string& message, const char* file, int line) {
    std::lock_guard lock(logMutex());
    say("warning", message, place(file, line));
}

}  // namespace tk
