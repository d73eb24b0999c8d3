// The address of the game's server ("http://host:port", no trailing slash) that the clock check and the
// info feed speak to: the build setting, or what the program set at start (a flag, the environment, or
// the server it started itself). Empty when there is none; requests then fail like an unreachable server.
#pragma once

#include <string>

class ServerAddress {
  public:
    ServerAddress() = delete;
    static const std::string& get();
    // A trailing slash is dropped.
    static void set(const std::string& url);
};
