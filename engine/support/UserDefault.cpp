// UserDefault: values kept as text, stored as <entry key=".." value=".."/> elements of one XML file.
#include "engine/support/UserDefault.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "engine/support/FileUtils.h"

namespace tk {

namespace {
// Keeps settings as a map from key to text and mirrors them in one XML file. getInstance() builds
// the single object on first use and loads the file into the map. The typed getters parse the
// stored text and fall back to the caller's default when it is missing or does not parse in full;
// the typed setters turn the value into text and pass it to set(), which rewrites the file. The
// path is fixed at construction, so the writable directory has to be set before the first
// getInstance().
const char* const FILE_NAME = "UserDefault.xml";
const char* const ROOT = "userDefault";
std::unique_ptr<UserDefault> instance;

// The number must fill the text: "12px" stops at 'p' and is refused.
template <class T>
bool parseWhole(const std::string& text, T& value) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!instance) {
        instance.reset(new UserDefault(FileUtils::getInstance()->getWritablePath() + FILE_NAME));
        instance->load();
    }
    return instance.get();
}

// Pointers handed out by getInstance() before this call dangle afterwards.
void UserDefault::destroyInstance() { instance.reset(); }

UserDefault::UserDefault(std::string path) : path_(std::move(path)) {}

void UserDefault::load() {
    std::string text = FileUtils::getInstance()->getStringFromFile(path_);
    pugi::xml_document document;
    if (text.empty() || !document.load_buffer(text.data(), text.size())) return;
    for (pugi::xml_node entry : document.child(ROOT).children("entry")) {
        pugi::xml_attribute key = entry.attribute("key");
        // An entry without a key is skipped; one without a value loads as empty text.
        if (key) values_[key.value()] = entry.attribute("value").value();
    }
}

// Builds the document afresh from values_, in key order, so anything else that stood in the file
// is not carried over.
bool UserDefault::flush() {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(ROOT);
    for (const auto& [key, value] : values_) {
        pugi::xml_node entry = root.append_child("entry");
        entry.append_attribute("key") = key.c_str();
        entry.append_attribute("value") = value.c_str();
    }
    std::ostringstream out;
    document.save(out, "  ");
    return FileUtils::getInstance()->writeStringToFile(out.str(), path_);
}

// Null tells a missing key from one stored with empty text. The pointer leads into the map and
// holds until that key is erased.
const std::string* UserDefault::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    flush();
}

// Only the exact words count; "1" or "True" gives the default.
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    if (*text == "true") return true;
    if (*text == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const std::string* text = find(key);
    int value = 0;
    return text && parseWhole(*text, value) ? value : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const std::string* text = find(key);
    // Empty text would otherwise pass the end test below and read as 0.
    if (!text || text->empty()) return defaultValue;
    char* end = nullptr;
    double value = std::strtod(text->c_str(), &end);
    return end == text->c_str() + text->size() ? value : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, std::to_string(value)); }
// Widening to double loses nothing, so getFloatForKey() narrows back to the same float.
void UserDefault::setFloatForKey(const std::string& key, float value) { setDoubleForKey(key, value); }

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    char buffer[32];
    // Without a precision, std::to_chars writes the shortest text that reads back as the same
    // double, at most 24 characters, so the buffer is large enough.
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    set(key, std::string(buffer, ptr));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

void UserDefault::deleteValueForKey(const std::string& key) {
    // The file is rewritten only when the key was there.
    if (values_.erase(key)) flush();
}

}  // namespace tk
