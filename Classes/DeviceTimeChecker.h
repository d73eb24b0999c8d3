// Asks the game's server for its time and judges the device clock against it, so that a daily bonus
// cannot be had by setting the clock forward. The verdict reaches a continuation on the main thread.
#pragma once

#include <functional>

namespace tk {
struct HttpResponse;
}

enum DeviceTimeCheckerResult {
    NetworkWarning = 0,     // no network, the request failed, or the answer cannot be read
    TimeOk = 1,             // the device clock is less than 300 s from the server's
    DeviceTimeWarning = 2,  // 300 s or more away, or the answer carried no numeric server time
};

class DeviceTimeChecker {
  public:
    using Continuation = std::function<void(DeviceTimeCheckerResult)>;
    static constexpr double MAX_DIFFERENCE_SECONDS = 300;
    static constexpr int CONNECT_TIMEOUT_SECONDS = 5;

    static DeviceTimeChecker* getInstance();

    // Stores `continuation` (replacing an earlier one) and sends the device time to the server; with no
    // network the continuation gets NetworkWarning before this returns. The stored continuation stays
    // until the next check replaces it, so every answer goes to the latest one.
    void check(const Continuation& continuation);

    // The verdict of an answer given the device's time in epoch seconds.
    static DeviceTimeCheckerResult judge(const tk::HttpResponse& answer, double deviceNow);

  private:
    DeviceTimeChecker() = default;
    void onAnswer(const tk::HttpResponse& answer);

    Continuation pending;
};
