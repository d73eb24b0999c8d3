// Registry of the host's static methods and the reading of their signature strings.
#include "platform/HostMethods.h"

namespace tk::platform {

namespace {
// Keeps a process-wide table of callable host methods and checks a call's arguments against a
// signature string. A host adds an entry under class path, name and signature, and a caller finds
// it by the same three strings, so methods that differ in signature alone stay separate. The
// parser reduces a signature's arguments to one letter each, and the matcher compares these
// letters with the type held by each argument.
constexpr const char* kStringType = "Ljava/lang/String;";

// Argument kinds of a signature, in order: 'S' text, 'I' integer, 'Z' boolean.
bool parseSignatureArguments(const std::string& signature, std::string& kinds) {
    kinds.clear();
    if (signature.empty() || signature[0] != '(') return false;
    const std::string stringType = kStringType;
    size_t i = 1;
    // "(Ljava/lang/String;II)V" gives "SII". Reading stops at ')', so the result type after it is
    // not checked.
    while (i < signature.size() && signature[i] != ')') {
        if (signature.compare(i, stringType.size(), stringType) == 0) {
            kinds += 'S';
            i += stringType.size();
        } else if (signature[i] == 'I' || signature[i] == 'Z') {
            kinds += signature[i];
            ++i;
        } else {
            return false;
        }
    }
    return i < signature.size();  // the closing parenthesis was found
}

}  // namespace

bool argumentsMatchSignature(const std::string& signature, const HostArgs& args) {
    std::string kinds;
    // The counts must agree before the loop, which uses one index for both sequences.
    if (!parseSignatureArguments(signature, kinds) || kinds.size() != args.size()) return false;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const bool matches = (kinds[i] == 'S' && std::holds_alternative<std::string>(args[i])) ||
                             (kinds[i] == 'I' && std::holds_alternative<int>(args[i])) ||
                             (kinds[i] == 'Z' && std::holds_alternative<bool>(args[i]));
        if (!matches) return false;
    }
    return true;
}

HostMethods& HostMethods::instance() {
    static HostMethods registry;
    return registry;
}

void HostMethods::add(const std::string& classPath, const HostMethodId& id, HostMethod method) {
    // Adding under a key already in use replaces the earlier method.
    methods_[Key{classPath, id.name, id.signature}] = std::move(method);
}

void HostMethods::remove(const std::string& classPath, const HostMethodId& id) {
    methods_.erase(Key{classPath, id.name, id.signature});
}

void HostMethods::clear() { methods_.clear(); }

const HostMethod* HostMethods::find(const std::string& classPath, const std::string& name,
                                    const std::string& signature) const {
    auto it = methods_.find(Key{classPath, name, signature});
    // The pointer leads into the map itself: other entries may come and go, but removing this one
    // or clearing the registry leaves it dangling.
    return it == methods_.end() ? nullptr : &it->second;
}

}  // namespace tk::platform
