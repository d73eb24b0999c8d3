// The hostile server's answers.
#include "network/HostileServer.h"

#include <httplib.h>

#include <chrono>

namespace {

// A 1 x 1 picture; what follows its end is padding a decoder never reads.
const std::string kOnePixelPng = std::string(
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\nIDATx\x9c"
    "c\0\x01\0\0\x05\0\x01\r\n-\xb4\0\0\0\0IEND\xae\x42\x60\x82",
    67);

// Builds a JSON array with ranks from 1 up and scores from 1,000,000 down: row 0 has rank 1 and
// score 1000000, row 1 rank 2 and 999999. `name` goes in as it is, so it must already be escaped
// for JSON.
std::string rows(std::size_t count, const std::string& name) {
    std::string body = "[";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) body += ",";
        body += "{\"rank\":" + std::to_string(i + 1) + ",\"name\":\"" + name +
                "\",\"score\":" + std::to_string(1000000 - i) + "}";
    }
    return body + "]";
}

}  // namespace

std::string HostileServer::hostileName(std::size_t bytes) {
    // A right-to-left override, a bell, an escape, a left-to-right isolate, then filler.
    std::string name = "\\u202eevil\\u0007\\u001b[2J\\u2066";
    // Never cuts the fixed part, which would split an escape: 20 still gives its 31 bytes, 200
    // gives those and 169 fillers.
    name.resize(std::max(bytes, name.size()), 'n');
    return name;
}

// Registers the handlers, binds a port and returns once the server is listening. The large
// leaderboard bodies are built once here and captured by the handlers, so a request does not pay
// for building them.
HostileServer::HostileServer(std::size_t topRows, std::size_t nameBytes)
    : http_(std::make_unique<httplib::Server>()) {
    httplib::Server& http = *http_;
    const std::string huge(100000, 'T');
    http.Post("/v1/players/sign-in", [huge](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"token\":\"" + huge + "\",\"name\":\"" + huge + "\"}", "application/json");
    });
    const std::string top = rows(topRows, hostileName(nameBytes));
    http.Get(R"(/v1/leaderboards/[^/]+/top)", [top](const httplib::Request&, httplib::Response& response) {
        response.set_content(top, "application/json");
    });
    // 16 MiB divided by 64 is 262,144 rows.
    const std::string scores = rows(16u << 20 >> 6, hostileName(20));  // some 16 MB
    http.Get(R"(/v1/leaderboards/[^/]+/around-me)",
             [scores](const httplib::Request&, httplib::Response& response) {
                 // Not a type the library compresses: the whole 16 MB goes over the wire.
                 response.set_content(scores, "application/x-scores");
             });
    http.Get("/v1/saved-game", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(
            "{\"name\":\"x\",\"modified\":1,\"data\":\"" + std::string(16u << 20, 'A') + "\"}",
            "application/x-saved-game");
    });
    http.Get("/ntpjson/", [](const httplib::Request&, httplib::Response& response) {
        using namespace std::chrono;
        const double now = duration<double>(system_clock::now().time_since_epoch()).count();
        response.set_content("{\"st\":" + std::to_string(now) + "}", "application/json");
    });
    // url() is called per request because the port is not known until the bind below.
    http.Get("/tessark/info.php", [this](const httplib::Request&, httplib::Response& response) {
        std::string feed = "{\"popupimage\":{\"imageurl\":\"" + url() +
                           "/tessark/images/popup.png\",\"version\":9},"
                           "\"lumoad\":[";
        // Ad number i gets the scheme "a" plus i and a picture path of its own, so no two ads
        // share a picture address.
        for (std::size_t i = 0; i < FEED_ADS; ++i)
            feed += std::string(i > 0 ? "," : "") + "{\"urlschemes\":\"a" + std::to_string(i) +
                    "\",\"imageurl1\":\"" + url() + "/tessark/images/" + std::to_string(i) + ".png\"}";
        response.set_content(feed + "]}", "application/json");
    });
    http.Get(R"(/tessark/images/([^/]+))", [this](const httplib::Request&, httplib::Response& response) {
        ++pictureRequests_;
        const int now = ++atOnce_;
        // Raises the maximum without a lock. A failed exchange reloads `most`: with now = 5 and
        // most = 3, if another thread stores 6 first, `most` becomes 6 and the loop ends without
        // lowering it.
        for (int most = mostAtOnce_; now > most && !mostAtOnce_.compare_exchange_weak(most, now);) {
        }
        // Holds the request for a moment so that requests running together overlap and are counted
        // as such.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::string picture = kOnePixelPng;
        picture.resize(PICTURE_BYTES, '\0');
        response.set_content(picture, "image/png");
        --atOnce_;
    });
    // With 32 workers, at most 32 picture handlers run at once, which also bounds what
    // mostPicturesAtOnce() can report.
    http.new_task_queue = [] { return new httplib::ThreadPool(32); };
    http.set_keep_alive_max_count(1);  // no idle connection holds the stop up
    port_ = http.bind_to_any_port("127.0.0.1");
    // After a failed bind no thread is started and running() stays false; the destructor copes
    // because it checks joinable().
    if (port_ <= 0) return;
    thread_ = std::thread([&http] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HostileServer::~HostileServer() {
    // Stopping makes the listen call return; without it the join would wait for ever. The join
    // comes before the members go, since the handlers use them through `this`.
    http_->stop();
    if (thread_.joinable()) thread_.join();
}
