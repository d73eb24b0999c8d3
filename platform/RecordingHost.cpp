// The recording test host.
#include "platform/RecordingHost.h"

namespace tk::platform {

// Registers callbacks under one class path that log each call and return a preset value. They hold
// a pointer to this object, so the destructor takes them out of the registry, which must outlive
// it.
RecordingHost::RecordingHost(HostMethods& registry, std::string classPath)
    : registry_(registry), classPath_(std::move(classPath)) {}

RecordingHost::~RecordingHost() {
    // An id answered twice is listed twice; the second removal finds nothing and does no harm.
    for (const HostMethodId& id : offered_) registry_.remove(classPath_, id);
}

void RecordingHost::answer(const HostMethodId& id, HostValue result) {
    const std::string name = id.name;
    registry_.add(classPath_, id, [this, name, result](const HostArgs& args) {
        calls_.push_back({name, args});
        return result;
    });
    offered_.push_back(id);
}

std::vector<RecordingHost::Call> RecordingHost::callsOf(const std::string& name) const {
    std::vector<Call> matching;
    for (const Call& call : calls_) {
        if (call.name == name) matching.push_back(call);
    }
    return matching;
}

}  // namespace tk::platform
