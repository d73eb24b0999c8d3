// Writes Apple-style XML property lists (the atlas frame lists and particle emitters of the package).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace content {

// A property-list value: text, integer, real, boolean or a dictionary (keys kept sorted, so output is
// stable).
struct PlistValue;
using PlistDict = std::map<std::string, PlistValue>;
struct PlistValue {
    std::variant<std::string, long long, double, bool, std::shared_ptr<PlistDict>> value;
    PlistValue(std::string s) : value(std::move(s)) {}
    PlistValue(const char* s) : value(std::string(s)) {}
    PlistValue(int i) : value(static_cast<long long>(i)) {}
    PlistValue(long long i) : value(i) {}
    PlistValue(double d) : value(d) {}
    PlistValue(bool b) : value(b) {}
    PlistValue(PlistDict d) : value(std::make_shared<PlistDict>(std::move(d))) {}
};

std::string plistToXml(const PlistDict& root);

}  // namespace content
