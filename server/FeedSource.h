// The info feed the server hands out: a JSON file read again whenever it changes on disk, so an operator
// edits it without a restart. A missing or damaged file gives an empty object (and one notice per change).
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace tessark::server {

class FeedSource {
  public:
    // `file` may be empty (no feed). `notice` receives one line when the file turns unusable.
    FeedSource(std::string file, std::function<void(const std::string&)> notice);

    // The feed's JSON text.
    std::string body();
    // The file of the feed picture `name`, or nothing when the name is not a plain file name of a picture
    // that is a regular file (not a link) in the folder "images" beside the feed.
    std::optional<std::filesystem::path> imagePath(const std::string& name) const;
    static std::string imageContentType(const std::filesystem::path& file);

  private:
    struct Stamp {
        std::filesystem::file_time_type modified{};
        std::uintmax_t size = 0;
        bool exists = false;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stampNow() const;

    const std::string file_;
    const std::function<void(const std::string&)> notice_;
    std::mutex mutex_;
    std::optional<Stamp> loaded_;
    std::string body_ = "{}";
};

}  // namespace tessark::server
