// The server's clock answer: any bytes give one of the three verdicts, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DeviceTimeChecker.h"
#include "engine/network/HttpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tk::HttpResponse answer;
    answer.succeeded = true;
    answer.status = 200;
    answer.body.assign(reinterpret_cast<const char*>(data), size);
    const DeviceTimeCheckerResult verdict = DeviceTimeChecker::judge(answer, 1706724200.0);
    if (verdict != NetworkWarning && verdict != TimeOk && verdict != DeviceTimeWarning) std::abort();
    return 0;
}
