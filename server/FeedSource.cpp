// Feed file cache and the picture folder beside it.
#include "server/FeedSource.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/JsonText.h"

namespace fs = std::filesystem;

namespace tessark::server {

namespace {

// Keeps the feed's text in memory and compares the file's time and size on each request, reading
// it again only when they differ. The cached stamp and text are shared between requests and
// guarded by the mutex; picture lookups touch only the constant path and take no lock.
constexpr std::uintmax_t kMaxFeedBytes = 1 << 20;

// Letters, digits, '.', '_' and '-', not starting with '.': no folder can be named.
bool isPlainFileName(const std::string& name) {
    // Refusing a leading '.' rules out "..", as well as hidden files.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; });
}

}  // namespace

FeedSource::FeedSource(std::string file, std::function<void(const std::string&)> notice)
    : file_(std::move(file)), notice_(std::move(notice)) {}

FeedSource::Stamp FeedSource::stampNow() const {
    // A missing file gives the default stamp, so two looks at a missing file compare equal.
    Stamp stamp;
    std::error_code error;
    if (file_.empty() || !fs::is_regular_file(file_, error)) return stamp;
    stamp.modified = fs::last_write_time(file_, error);
    stamp.size = fs::file_size(file_, error);
    stamp.exists = !error;
    return stamp;
}

std::string FeedSource::body() {
    // Taken before the file is read: a change made during the read shows up as a different stamp
    // on the next call.
    const Stamp stamp = stampNow();
    std::lock_guard<std::mutex> lock(mutex_);
    if (loaded_ && *loaded_ == stamp) return body_;
    // Remembered even if the file proves unusable, so it is not read and reported again until it
    // changes.
    loaded_ = stamp;
    body_ = "{}";
    if (file_.empty()) return body_;
    std::string problem;
    if (!stamp.exists) {
        problem = "is missing";
    } else if (stamp.size > kMaxFeedBytes) {
        // The limit is 1,048,576 bytes; a file of exactly that size is still read.
        problem = "is larger than 1 MiB";
    } else {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        picojson::value parsed;
        if (!in || !tessark::parseJson(text.str(), parsed) || !parsed.is<picojson::object>()) {
            problem = "is not a JSON object";
        } else {
            body_ = text.str();
        }
    }
    if (!problem.empty() && notice_) notice_("feed " + file_ + " " + problem + "; serving {}");
    return body_;
}

std::optional<fs::path> FeedSource::imagePath(const std::string& name) const {
    if (file_.empty() || !isPlainFileName(name)) return std::nullopt;
    const fs::path folder = fs::path(file_).parent_path() / "images";
    const fs::path path = folder / name;
    // A regular file itself, not a link, in the folder itself: nothing the folder links to is served.
    std::error_code error;
    if (imageContentType(path).empty() || !fs::is_regular_file(fs::symlink_status(path, error)))
        return std::nullopt;
    // Both sides are resolved, so the folder itself may be reached through a link.
    const fs::path real = fs::canonical(path, error);
    if (error || real.parent_path() != fs::canonical(folder, error) || error) return std::nullopt;
    return real;
}

std::string FeedSource::imageContentType(const fs::path& file) {
    std::string extension = file.extension().string();
    // Lower case first, so "A.PNG" counts as a picture.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".gif") return "image/gif";
    if (extension == ".webp") return "image/webp";
    return "";
}

}  // namespace tessark::server
