// A host for tests: answers chosen host methods with fixed results and records every call with its
// arguments. Removes its methods from the registry when destroyed.
#pragma once

#include <string>
#include <vector>

#include "platform/HostMethods.h"

namespace tk::platform {

class RecordingHost {
  public:
    struct Call {
        std::string name;
        HostArgs args;
    };

    RecordingHost(HostMethods& registry, std::string classPath);
    ~RecordingHost();
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // Offers method `id`, answering `result` to every call.
    void answer(const HostMethodId& id, HostValue result = {});

    const std::vector<Call>& calls() const { return calls_; }
    // The calls of the method `name`, in order.
    std::vector<Call> callsOf(const std::string& name) const;

  private:
    HostMethods& registry_;
    std::string classPath_;
    std::vector<HostMethodId> offered_;
    std::vector<Call> calls_;
};

}  // namespace tk::platform
