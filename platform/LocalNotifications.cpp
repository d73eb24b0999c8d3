// Reading and atomic writing of the local-notification file.
#include "platform/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "common/JsonText.h"
#include "engine/support/FileUtils.h"

namespace tk::platform {

namespace {

// A whole number that converts to T without overflow (1e12 does not fit an int id).
template <class T>
bool wholeIn(double value) {
    // The upper bound as a double is a power of two, so the comparison is exact.
    const double limit = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    // For int the limit is 2147483648, so -2147483648 to 2147483647 pass. 1.5 fails the floor
    // test, infinity the range, and NaN the first comparison, since it equals nothing.
    return value == std::floor(value) && value >= -limit && value < limit;
}

}  // namespace

LocalNotifications::LocalNotifications(std::string filePath) : filePath_(std::move(filePath)) {}

bool LocalNotifications::schedule(const LocalNotification& notification) {
    // Nothing is cached: each change reads the whole file, edits the list and writes it back.
    std::vector<LocalNotification> all = pending();
    // Dropping the old entry before appending keeps one entry per id.
    std::erase_if(all, [&](const LocalNotification& n) { return n.id == notification.id; });
    all.push_back(notification);
    // pending() returns entries in file order, so the id order it promises is made here.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return write(all);
}

bool LocalNotifications::cancel(int id) {
    std::vector<LocalNotification> all = pending();
    const size_t removed = std::erase_if(all, [&](const LocalNotification& n) { return n.id == id; });
    // With no match the file is left untouched and the call still succeeds.
    return removed == 0 || write(all);
}

std::vector<LocalNotification> LocalNotifications::pending() const {
    std::ifstream in(filePath_, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    picojson::value root;
    // Text that does not parse, or whose root is not an array, reads as an empty list; the next
    // schedule() then replaces the file with its single entry.
    if (!tessark::parseJson(text.str(), root) || !root.is<picojson::array>()) return {};
    std::vector<LocalNotification> all;
    for (const picojson::value& entry : root.get<picojson::array>()) {
        // get() by key needs an object, so other values are skipped first. A missing key gives a
        // null value, which the type checks below reject, and one bad entry does not cost the
        // others.
        if (!entry.is<picojson::object>()) continue;
        const picojson::value& id = entry.get("id");
        const picojson::value& message = entry.get("message");
        const picojson::value& due = entry.get("due");
        if (!id.is<double>() || !message.is<std::string>() || !due.is<double>()) continue;
        if (!wholeIn<int>(id.get<double>()) || !wholeIn<int64_t>(due.get<double>())) continue;
        all.push_back({static_cast<int>(id.get<double>()), message.get<std::string>(),
                       static_cast<int64_t>(due.get<double>())});
    }
    return all;
}

bool LocalNotifications::write(const std::vector<LocalNotification>& notifications) const {
    picojson::array entries;
    for (const LocalNotification& n : notifications) {
        picojson::object entry;
        // JSON numbers are doubles here: each int id is kept exactly, and so are due times up to
        // 2^53 seconds.
        entry["id"] = picojson::value(static_cast<double>(n.id));
        entry["message"] = picojson::value(n.message);
        entry["due"] = picojson::value(static_cast<double>(n.dueEpochSeconds));
        entries.emplace_back(entry);
    }
    const std::string text = picojson::value(entries).serialize(true);
    // Mode 0600 lets the owner alone read and write the file.
    return writeFileAtomically(filePath_, text.data(), text.size(), 0600);
}

}  // namespace tk::platform
