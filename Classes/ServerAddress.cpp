// The game server's address, held for the run.
#include "ServerAddress.h"

#include "tessark_config.h"

namespace {
std::string& address() {
    static std::string url = TESSARK_GAME_SERVER;
    return url;
}
}  // namespace

const std::string& ServerAddress::get() { return address(); }

void ServerAddress::set(const std::string& url) {
    std::string trimmed = url;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    address() = trimmed;
}
