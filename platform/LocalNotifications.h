// Local notifications the game has scheduled, kept in a JSON file of the writable directory so that they
// survive the process (one entry per id; scheduling an id again replaces it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tk::platform {

struct LocalNotification {
    int id = 0;
    std::string message;
    int64_t dueEpochSeconds = 0;
    bool operator==(const LocalNotification&) const = default;
};

class LocalNotifications {
  public:
    explicit LocalNotifications(std::string filePath);

    // Records (or replaces) notification `id`; false when the file could not be written.
    bool schedule(const LocalNotification& notification);
    // Withdraws notification `id`; nothing pending is fine.
    bool cancel(int id);
    // The pending notifications in id order; a missing or unreadable file reads as none.
    std::vector<LocalNotification> pending() const;

  private:
    bool write(const std::vector<LocalNotification>& notifications) const;
    std::string filePath_;
};

}  // namespace tk::platform
