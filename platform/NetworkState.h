// Whether the machine has a network connection up now.
#pragma once

namespace tk::platform {

// True when an interface other than loopback is up and running with an IPv4 or IPv6 address.
bool hasNetworkConnection();

}  // namespace tk::platform
