// The device clock check: one GET of /ntpjson/?<device seconds>, the member "st" of the JSON answer.
#include "DeviceTimeChecker.h"

#include <cmath>

#include "NativeCodeLauncher.h"
#include "ServerAddress.h"
#include "common/JsonText.h"
#include "engine/network/HttpClient.h"
#include "engine/support/WallClock.h"

DeviceTimeChecker* DeviceTimeChecker::getInstance() {
    static DeviceTimeChecker checker;
    return &checker;
}

void DeviceTimeChecker::check(const Continuation& continuation) {
    // Stored before the network test, because the offline branch reports through the same member.
    pending = continuation;
    if (!NativeCodeLauncher::isNetworkConnected()) {
        if (pending) pending(NetworkWarning);
        return;
    }
    tk::HttpClient* client = tk::HttpClient::getInstance();
    client->setTimeoutForConnect(CONNECT_TIMEOUT_SECONDS);
    tk::HttpRequest request;
    request.url = ServerAddress::get() + "/ntpjson/?" + std::to_string(tk::WallClock::now());
    request.headers = {"Content-Type: application/json; charset=utf-8"};
    client->send(std::move(request), [this](const tk::HttpResponse& answer) { onAnswer(answer); });
}

void DeviceTimeChecker::onAnswer(const tk::HttpResponse& answer) {
    // The device clock is read afresh when the answer arrives, so the verdict does not use the
    // time sent in the request.
    const DeviceTimeCheckerResult result = judge(answer, static_cast<double>(tk::WallClock::now()));
    // Copied: the continuation may start another check, which replaces the stored one.
    Continuation continuation = pending;
    if (continuation) continuation(result);
}

DeviceTimeCheckerResult DeviceTimeChecker::judge(const tk::HttpResponse& answer, double deviceNow) {
    if (!answer.succeeded) return NetworkWarning;
    picojson::value json;
    if (!tessark::parseJson(answer.body, json) || !json.is<picojson::object>()) return NetworkWarning;
    const picojson::value& st = json.get("st");
    // A missing or non-numeric "st" counts as 0. With the device at 1,700,000,000 the difference
    // is then 1,700,000,000 s, which gives DeviceTimeWarning, whereas an unreadable answer gives
    // NetworkWarning above.
    const double serverTime = st.is<double>() ? st.get<double>() : 0;
    // The absolute difference treats a fast and a slow clock alike: 299 s either way is TimeOk,
    // exactly 300 s is DeviceTimeWarning.
    return std::fabs(serverTime - deviceNow) < MAX_DIFFERENCE_SECONDS ? TimeOk : DeviceTimeWarning;
}
