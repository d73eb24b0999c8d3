#include "engine/support/Log.h"

#include <cstdio>
#include <set>

namespace tk {

void warnOnce(const std::string& message) {
    static std::set<std::string> said;
    if (!said.insert(message).second) return;
    std::fprintf(stderr, "warning: %s\n", message.c_str());
}

}  // namespace tk
