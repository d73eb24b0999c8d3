// Property-list reading with pugixml; any structural error rejects the whole document.
#include "engine/support/PlistReader.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <pugixml.hpp>

#include "engine/support/Base64.h"

namespace tk {

namespace {
// Turns property-list XML into a tree of Values by recursive descent. parse() has pugixml build
// the document, takes the first element under "plist" and hands it to convert(), which picks a
// converter by element name; the dict and array converters call convert() again for their
// children, one level deeper. A converter that meets bad content returns std::nullopt, which
// passes up through the levels above it, so parse() ends with a null Value. The depth limit bounds
// that recursion: the root has depth 0, so an element at depth 256 is read and one at 257 rejects
// the document.
constexpr int MAX_DEPTH = 256;

std::optional<Value> convert(const pugi::xml_node& node, int depth);

// Reads the children in pairs: an element that must be a key, then the next element as its value.
// A key given twice keeps the later value.
std::optional<Value> convertDict(const pugi::xml_node& node, int depth) {
    ValueMap map;
    for (pugi::xml_node key = node.first_child(); key; key = key.next_sibling()) {
        if (key.type() != pugi::node_element) continue;
        if (std::strcmp(key.name(), "key") != 0) return std::nullopt;
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // A key with no element after it rejects the document.
        if (!value) return std::nullopt;
        std::optional<Value> converted = convert(value, depth + 1);
        if (!converted) return std::nullopt;
        map[key.child_value()] = std::move(*converted);
        // Moves the loop onto the value, so that its own step goes on to the next key.
        key = value;
    }
    return Value(std::move(map));
}

std::optional<Value> convertArray(const pugi::xml_node& node, int depth) {
    ValueVector vector;
    for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) continue;
        std::optional<Value> converted = convert(item, depth + 1);
        if (!converted) return std::nullopt;
        vector.push_back(std::move(*converted));
    }
    return Value(std::move(vector));
}

// The result is a view into `text` and lives no longer than it. For " 42\n", first is 1 and the
// last kept index is 2, so two characters remain: "42".
std::string_view trimmed(const char* text) {
    std::string_view view(text);
    const char* space = " \t\r\n";
    size_t first = view.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return view.substr(first, view.find_last_not_of(space) - first + 1);
}

std::optional<Value> convertInteger(const char* text) {
    std::string_view digits = trimmed(text);
    // std::from_chars accepts a minus sign but no plus sign, so "+7" has to become "7" first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Text left over ("12abc" stops at 'a'), no digits, or a number beyond 64 bits all end here.
    if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
    return Value(value);
}

std::optional<Value> convertReal(const char* text) {
    // std::strtod needs a terminated string, which a view does not promise, hence the copy.
    std::string number(trimmed(text));
    char* end = nullptr;
    double value = std::strtod(number.c_str(), &end);
    // For empty text strtod stops at the start, which is also the end, so only the explicit test
    // refuses it.
    if (number.empty() || end != number.c_str() + number.size()) return std::nullopt;
    return Value(value);
}

// Base64 text may be wrapped and indented inside its element, so white space is dropped before
// decoding.
std::optional<Value> convertData(const char* text) {
    std::string compact;
    for (const char* c = text; *c; ++c)
        if (!std::strchr(" \t\r\n", *c)) compact += *c;
    std::optional<std::vector<uint8_t>> bytes = Base64::decode(compact);
    if (!bytes) return std::nullopt;
    return Value(std::move(*bytes));
}

std::optional<Value> convert(const pugi::xml_node& node, int depth) {
    if (depth > MAX_DEPTH) return std::nullopt;
    std::string_view name = node.name();
    if (name == "dict") return convertDict(node, depth);
    if (name == "array") return convertArray(node, depth);
    if (name == "string" || name == "date") return Value(std::string(node.child_value()));
    if (name == "integer") return convertInteger(node.child_value());
    if (name == "real") return convertReal(node.child_value());
    if (name == "true") return Value(true);
    if (name == "false") return Value(false);
    if (name == "data") return convertData(node.child_value());
    // An unknown element name fails the whole document instead of being skipped.
    return std::nullopt;
}
}  // namespace

Value PlistReader::parse(std::string_view xml) {
    if (xml.empty()) return {};
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!result) return {};
    pugi::xml_node plist = document.child("plist");
    if (!plist) return {};
    pugi::xml_node root = plist.first_child();
    while (root && root.type() != pugi::node_element) root = root.next_sibling();
    if (!root) return {};
    std::optional<Value> value = convert(root, 0);
    return value ? std::move(*value) : Value();
}

ValueMap PlistReader::parseDictionary(std::string_view xml) {
    Value root = parse(xml);
    // A failed parse gives a null Value, which is not a MAP, so failure and a root of another kind
    // take the same branch.
    return root.getType() == Value::Type::MAP ? root.asValueMap() : ValueMap{};
}

ValueVector PlistReader::parseArray(std::string_view xml) {
    Value root = parse(xml);
    return root.getType() == Value::Type::VECTOR ? root.asValueVector() : ValueVector{};
}

}  // namespace tk
