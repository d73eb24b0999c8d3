// Loopback server for tests.
#include "network/LoopbackServer.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/Director.h"

namespace fs = std::filesystem;

// Starts the game's server over a fresh temporary folder and tears both down again. The
// configuration is filled with test defaults first and passed to `adjust` last, so a test can
// override them; port 0 lets the system choose a free one. Log lines and log() share a mutex.
// stepUntil() supplies the frames that deliver answers.
LoopbackServer::LoopbackServer(double serverTime,
                               const std::function<void(tessark::server::ServerConfig&)>& adjust) {
    std::string pattern = (fs::temp_directory_path() / "tessark-loopback-XXXXXX").string();
    // mkdtemp fills in the X's in place; if it fails, the server stays null and running() is
    // false.
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    tessark::server::ServerConfig config;
    config.port = 0;
    config.dataDir = (dir_ / "data").string();
    config.feedFile = (dir_ / "feed" / "info.json").string();
    fs::create_directories(dir_ / "feed" / "images");
    config.clock = [serverTime] { return serverTime; };
    config.threads = 8;
    config.log = [this](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        log_.push_back(line);
    };
    if (adjust) adjust(config);
    std::string error;
    server_ = tessark::server::Server::start(config, error);
    if (server_) baseUrl_ = server_->baseUrl();
    EXPECT_TRUE(server_) << error;
}

LoopbackServer::~LoopbackServer() {
    // The server goes first, as it uses the folder and writes to the log.
    server_.reset();
    // With an error code the removal reports failure without throwing from the destructor.
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
}

std::vector<std::string> LoopbackServer::log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

void LoopbackServer::setFeed(const std::string& json) {
    std::ofstream(dir_ / "feed" / "info.json", std::ios::trunc | std::ios::binary) << json;
}

void LoopbackServer::addFeedImage(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / "feed" / "images" / name, std::ios::trunc | std::ios::binary) << bytes;
}

bool stepUntil(const std::function<bool()>& done, const std::function<void()>& frame) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the deadline, so one that already holds runs no frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (frame) {
            frame();
        } else {
            tk::Director::getInstance()->mainLoop(1.0f / 30);
        }
    }
    return true;
}
