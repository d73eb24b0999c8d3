// A recording host for one test under the game's host class: the host methods' registry is cleared before
// it is made and again when it goes, so that no test sees another's methods.
#pragma once

#include <memory>

#include "platform/HostMethods.h"
#include "platform/RecordingHost.h"
#include "tessark_config.h"

struct ClearingHostDelete {
    void operator()(tk::platform::RecordingHost* host) const {
        delete host;
        tk::platform::HostMethods::instance().clear();
    }
};
using TestHost = std::unique_ptr<tk::platform::RecordingHost, ClearingHostDelete>;

inline TestHost makeTestHost() {
    tk::platform::HostMethods::instance().clear();
    return TestHost(
        new tk::platform::RecordingHost(tk::platform::HostMethods::instance(), TESSARK_HOST_CLASS));
}
