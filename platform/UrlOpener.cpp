// Link checking and the detached start of the desktop's URL opener.
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "common/Utf8.h"

// Turns a link into one the browser may receive and hands it to xdg-open in a process of its own.
// Each link goes through browserUrlFor first, and an empty result stops it before a program is
// started. The start itself goes through one process-wide launcher slot, which can be swapped and
// falls back to spawnDetached.
extern char** environ;

namespace tk::platform {

namespace {

constexpr const char* kMarketPrefix = "market://";
constexpr const char* kStoreWebPrefix = "https://play.google.com/store/apps/";

ProgramLauncher& currentLauncher() {
    static ProgramLauncher launcher = spawnDetached;
    return launcher;
}

std::string lowerScheme(const std::string& url) {
    const size_t colon = url.find("://");
    // Without "://" the scheme is empty and matches no accepted case, so such a link is refused.
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

bool hasSpaceOrControl(const std::string& url) {
    return std::any_of(url.begin(), url.end(),
                       [](unsigned char c) { return c == ' ' || tessark::isAsciiControl(c); });
}

}  // namespace

std::string browserUrlFor(const std::string& url) {
    if (hasSpaceOrControl(url)) return {};
    const std::string scheme = lowerScheme(url);
    if (scheme == "http" || scheme == "https") {
        return url.size() > scheme.size() + 3 ? url : std::string{};
    }
    if (scheme == "market") {
        const std::string rest = url.substr(std::char_traits<char>::length(kMarketPrefix));
        return rest.empty() ? std::string{} : kStoreWebPrefix + rest;
    }
    return {};
}

bool openUrlInBrowser(const std::string& url) {
    const std::string link = browserUrlFor(url);
    if (link.empty()) return false;
    return currentLauncher()({"xdg-open", link});
}

ProgramLauncher setProgramLauncher(ProgramLauncher launcher) {
    ProgramLauncher previous = std::move(currentLauncher());
    // An empty launcher restores the default, so openUrlInBrowser can call the slot without
    // testing it.
    currentLauncher() = launcher ? std::move(launcher) : ProgramLauncher(spawnDetached);
    return previous;
}

bool spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow the strings of argv, which outlive the spawn call; the null after them
    // marks the end of the array.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Someone must wait for the child or it stays a zombie after it exits. The thread does so
    // without blocking the caller, and the exit status is dropped.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace tk::platform
