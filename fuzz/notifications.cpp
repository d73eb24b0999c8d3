// The pending-notifications file: any file reads as some notifications or none, and scheduling then
// rewrites it into one that reads back with the new entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzDirectory.h"
#include "platform/LocalNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = writeFuzzInput("notifications.json", data, size);
    tk::platform::LocalNotifications notifications(file);
    notifications.pending();
    notifications.cancel(2);
    if (!notifications.schedule({1, "come back", 82800})) std::abort();
    bool found = false;
    for (const auto& pending : notifications.pending()) found = found || pending.id == 1;
    if (!found) std::abort();
    return 0;
}
