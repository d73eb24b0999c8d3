// The host's static methods, registered by class path, name and signature; the bridge looks them up here.
// A method that is not registered is simply absent, which the bridge turns into a no-op.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "platform/HostMethodIds.h"

namespace tk::platform {

// One argument or result crossing to or from the host: nothing (void), a boolean, an integer or UTF-8 text.
using HostValue = std::variant<std::monostate, bool, int, std::string>;
using HostArgs = std::vector<HostValue>;
using HostMethod = std::function<HostValue(const HostArgs&)>;

// Whether `args` match, one by one, the arguments of a signature such as "(Ljava/lang/String;II)V"
// (text, integers and booleans; a signature with other argument types matches nothing).
bool argumentsMatchSignature(const std::string& signature, const HostArgs& args);

class HostMethods {
  public:
    // The process-wide registry the bridge calls through.
    static HostMethods& instance();

    void add(const std::string& classPath, const HostMethodId& id, HostMethod method);
    void remove(const std::string& classPath, const HostMethodId& id);
    void clear();

    // The method registered under exactly this class path, name and signature, or null.
    const HostMethod* find(const std::string& classPath, const std::string& name,
                           const std::string& signature) const;

  private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, HostMethod> methods_;
};

}  // namespace tk::platform
