// Client addresses behind trusted proxies, and the keys limits count them by.
#include "server/ClientAddress.h"

#include <arpa/inet.h>
#include <httplib.h>

#include <algorithm>
#include <cstring>

namespace tessark::server {

namespace {

// Works out which address a request comes from and the key that stands for an address in limits.
// clientAddress() starts from the connection's peer and reads the forwarded entries, last to
// first, only when that peer is a trusted proxy. Trust is an exact text comparison, so a proxy
// must be listed in the very spelling the peer address or header uses.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The comma-separated entries of every X-Forwarded-For header, in order.
std::vector<std::string> forwardedChain(const httplib::Request& request) {
    std::vector<std::string> chain;
    const size_t headers = request.get_header_value_count("X-Forwarded-For");
    for (size_t i = 0; i < headers; ++i) {
        const std::string value = request.get_header_value("X-Forwarded-For", i);
        size_t start = 0;
        // The <= keeps an empty last entry: "a," gives "a" and "". Without a further comma, min()
        // turns npos into the size, so start passes the end and the loop stops.
        while (start <= value.size()) {
            const size_t comma = std::min(value.find(',', start), value.size());
            chain.push_back(trimmed(value.substr(start, comma - start)));
            start = comma + 1;
        }
    }
    return chain;
}

bool isTrusted(const std::string& address, const std::vector<std::string>& trustedProxies) {
    return std::find(trustedProxies.begin(), trustedProxies.end(), address) != trustedProxies.end();
}

}  // namespace

bool isIpAddress(const std::string& text) {
    unsigned char bytes[16];
    return inet_pton(AF_INET, text.c_str(), bytes) == 1 || inet_pton(AF_INET6, text.c_str(), bytes) == 1;
}

std::string clientAddress(const httplib::Request& request, const std::vector<std::string>& trustedProxies) {
    std::string address = request.remote_addr;
    if (!isTrusted(address, trustedProxies)) return address;
    const std::vector<std::string> chain = forwardedChain(request);
    // With P and Q trusted, peer P and the chain "X, C, Q", the walk passes Q and stops at C; X is
    // never considered. If every hop is trusted, the leftmost one is returned.
    for (auto hop = chain.rbegin(); hop != chain.rend(); ++hop) {
        if (!isIpAddress(*hop)) break;  // damaged beyond here: keep the last good hop
        address = *hop;
        if (!isTrusted(address, trustedProxies)) break;
    }
    return address;
}

std::string addressKey(const std::string& address) {
    unsigned char bytes[16];
    if (inet_pton(AF_INET6, address.c_str(), bytes) != 1) return address;
    // An IPv4 address in mapped form gets the same key as its plain form. Without this, the cut to
    // /64 would clear its last four bytes and put all mapped clients under one key.
    if (IN6_IS_ADDR_V4MAPPED(reinterpret_cast<in6_addr*>(bytes))) {
        char text[INET_ADDRSTRLEN];
        if (inet_ntop(AF_INET, bytes + 12, text, sizeof text)) return text;
    }
    std::memset(bytes + 8, 0, 8);
    char text[INET6_ADDRSTRLEN];
    return inet_ntop(AF_INET6, bytes, text, sizeof text) ? std::string(text) + "/64" : address;
}

}  // namespace tessark::server
