// The desktop host's answers to the host methods that need no overlay.
#include "platform/DesktopHost.h"

#include <algorithm>
#include <fstream>

#include "common/Utf8.h"
#include "engine/support/FileUtils.h"
#include "engine/support/WallClock.h"
#include "platform/InstalledApps.h"
#include "platform/NetworkState.h"
#include "tessark_config.h"

namespace tk::platform {

namespace {

// Gives a reference into `args`, good only while `args` lives. A missing argument or one of
// another type gives the static empty string, which has to outlive the call because a reference to
// it is returned.
const std::string& textArg(const HostArgs& args, size_t index) {
    static const std::string empty;
    return index < args.size() && std::holds_alternative<std::string>(args[index])
               ? std::get<std::string>(args[index])
               : empty;
}

// Zero stands for a missing argument as well as one of another type; a bool is not converted.
int intArg(const HostArgs& args, size_t index) {
    return index < args.size() && std::holds_alternative<int>(args[index]) ? std::get<int>(args[index]) : 0;
}

}  // namespace

// The file name is built from `settings_`, not from the parameter, which has been moved from by
// then. `settings_` must therefore stay declared before `notifications_`.
DesktopHost::DesktopHost(DesktopHostSettings settings)
    : settings_(std::move(settings)), notifications_(settings_.writableDir + "notifications.json") {}

// Most handlers capture `this`, so the host must outlive every call made through the registry.
void DesktopHost::install(HostMethods& registry, const std::string& classPath) {
    registry.add(classPath, host::kShowLocalNotification, [this](const HostArgs& args) {
        // Arguments arrive as text, delay, id. The delay becomes a clock time: 60 at clock 1000 is
        // stored as 1060.
        notifications_.schedule({intArg(args, 2), textArg(args, 0), WallClock::now() + intArg(args, 1)});
        return HostValue{};
    });
    registry.add(classPath, host::kCancelLocalNotification, [this](const HostArgs& args) {
        notifications_.cancel(intArg(args, 0));
        return HostValue{};
    });
    registry.add(classPath, host::kSendScreen, [this](const HostArgs& args) {
        recordScreenView(textArg(args, 0));
        return HostValue{};
    });
    registry.add(classPath, host::kGetVersionName,
                 [](const HostArgs&) { return HostValue{std::string(TESSARK_VERSION_NAME)}; });
    registry.add(classPath, host::kIsNetworkConnected, [this](const HostArgs&) {
        return HostValue{settings_.serverOnThisMachine || hasNetworkConnection()};
    });
    registry.add(classPath, host::kApplicationFinish, [this](const HostArgs&) {
        if (settings_.finishApplication) settings_.finishApplication();
        return HostValue{};
    });
    registry.add(classPath, host::kSetFullscreen, [this](const HostArgs& args) {
        // A missing or non-bool argument gives null and changes nothing, whereas a default of
        // false would leave fullscreen.
        const bool* on = args.empty() ? nullptr : std::get_if<bool>(&args[0]);
        if (on && settings_.setFullscreen) settings_.setFullscreen(*on);
        return HostValue{};
    });
    registry.add(classPath, host::kIsFullscreen, [this](const HostArgs&) {
        return HostValue{settings_.isFullscreen ? settings_.isFullscreen() : false};
    });
    registry.add(classPath, host::kSetWindowSize, [this](const HostArgs& args) {
        // Both sizes must be ints and the only arguments, or the window keeps its size.
        const int* width = args.size() == 2 ? std::get_if<int>(&args[0]) : nullptr;
        const int* height = args.size() == 2 ? std::get_if<int>(&args[1]) : nullptr;
        if (width && height && settings_.setWindowSize) settings_.setWindowSize(*width, *height);
        return HostValue{};
    });
    registry.add(classPath, host::kIsInstalled, [](const HostArgs& args) {
        return HostValue{isAppInstalled(textArg(args, 0), AppSearchPaths::fromEnvironment())};
    });
}

std::string DesktopHost::analyticsLogPath() const { return settings_.writableDir + "analytics.log"; }

// One line per view, "<epoch seconds>\t<screen>"; kept on this machine, never sent anywhere.
void DesktopHost::recordScreenView(const std::string& screenName) const {
    std::string name = screenName;
    // A tab or newline in the name would split the line into extra fields or rows: "Menu\nShop" is
    // logged as "Menu Shop".
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return tessark::isAsciiControl(c); }, ' ');
    // Comes before the stream, which would itself create a missing file with default permissions.
    ensurePrivateFile(analyticsLogPath());
    std::ofstream log(analyticsLogPath(), std::ios::app);
    log << WallClock::now() << '\t' << name << '\n';
}

}  // namespace tk::platform
