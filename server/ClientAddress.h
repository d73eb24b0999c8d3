// Who a request comes from: the peer's address, or behind a configured trusted proxy the address that
// proxy put in X-Forwarded-For; and the key under which limits count an address.
#pragma once

#include <string>
#include <vector>

namespace httplib {
struct Request;
}

namespace tessark::server {

// The peer's address unless it is one of `trustedProxies`; then the nearest address in X-Forwarded-For
// that is not a trusted proxy (proxies append, so that is the one the outermost trusted proxy saw). A
// header from any other peer is ignored: anyone can write one.
std::string clientAddress(const httplib::Request& request, const std::vector<std::string>& trustedProxies);
// The address as limits count it: an IPv4 address as it is, an IPv6 address by its /64 network (one
// subscriber's block, which a client can move about in at will).
std::string addressKey(const std::string& address);
// True when `text` is an IPv4 or IPv6 address.
bool isIpAddress(const std::string& text);

}  // namespace tessark::server
