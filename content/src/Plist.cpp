// XML property-list writer: escapes text, prints reals without locale, indents with tabs.
#include "Plist.h"

#include <cstdio>

namespace content {
namespace {

// Works on one input character at a time, so the ampersands it emits are not escaped again. Quotes
// stay as they are because the results are used only as element text, not in attributes. UTF-8
// multi-byte sequences pass through, as none of their bytes equals an escaped character.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Keeps six significant digits. A whole number such as 90 prints as "90" and gains ".0" so that it
// still reads as a real, while 1e+06 already holds an "e" and stays unchanged.
std::string formatReal(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    std::string s = buf;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

// Declared ahead because writeValue and writeDict call each other for nested dictionaries.
void writeDict(std::string& out, const PlistDict& dict, int depth);

void writeValue(std::string& out, const PlistValue& v, int depth) {
    const std::string indent(depth, '\t');
    if (auto* s = std::get_if<std::string>(&v.value)) {
        out += indent + "<string>" + escapeXml(*s) + "</string>\n";
    } else if (auto* i = std::get_if<long long>(&v.value)) {
        out += indent + "<integer>" + std::to_string(*i) + "</integer>\n";
    } else if (auto* d = std::get_if<double>(&v.value)) {
        out += indent + "<real>" + formatReal(*d) + "</real>\n";
    } else if (auto* b = std::get_if<bool>(&v.value)) {
        out += indent + (*b ? "<true/>\n" : "<false/>\n");
    } else {
        // The only alternative left is a nested dictionary, which PlistValue's constructor wraps
        // in a newly made shared pointer.
        writeDict(out, *std::get<std::shared_ptr<PlistDict>>(v.value), depth);
    }
}

// Keys and values sit one tab deeper than the dict tags.
void writeDict(std::string& out, const PlistDict& dict, int depth) {
    const std::string indent(depth, '\t');
    out += indent + "<dict>\n";
    for (const auto& [key, value] : dict) {
        out += indent + "\t<key>" + escapeXml(key) + "</key>\n";
        writeValue(out, value, depth + 1);
    }
    out += indent + "</dict>\n";
}

}  // namespace

std::string plistToXml(const PlistDict& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeDict(out, root, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace content
