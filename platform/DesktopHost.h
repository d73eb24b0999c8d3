// The desktop's stand-in for the host activity: the host methods that need nothing drawn (notifications,
// analytics, version, network state, closing the app, installed apps). The overlay methods (alert, busy
// indicator, rewarded video, share) are registered by platform/overlays/DesktopOverlays on the same registry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/HostMethods.h"
#include "platform/LocalNotifications.h"

namespace tk::platform {

struct DesktopHostSettings {
    // The writable directory, ending in '/': holds "notifications.json" and "analytics.log".
    std::string writableDir;
    // Closes the app (the application's quit, which runs the background hook first).
    std::function<void()> finishApplication;
    // The game's server runs on this machine: the network counts as up even with only loopback.
    bool serverOnThisMachine = false;
    // The window: fullscreen on or off, whether it is, and a new windowed size (width, height).
    std::function<void(bool)> setFullscreen{};
    std::function<bool()> isFullscreen{};
    std::function<void(int, int)> setWindowSize{};
};

class DesktopHost {
  public:
    explicit DesktopHost(DesktopHostSettings settings);

    // Registers this host's methods under `classPath`. The host must outlive the registration.
    void install(HostMethods& registry, const std::string& classPath);

    const LocalNotifications& notifications() const { return notifications_; }
    std::string analyticsLogPath() const;

  private:
    void recordScreenView(const std::string& screenName) const;

    DesktopHostSettings settings_;
    LocalNotifications notifications_;
};

}  // namespace tk::platform
