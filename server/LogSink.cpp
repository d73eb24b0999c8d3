// Buffered log output with size-capped rotation.
#include "server/LogSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tessark::server {

namespace {

// Callers append lines to a buffer in memory, and one background thread swaps it out and writes it
// to the file, rotating first when the cap would be passed. mutex_ guards the buffer and the stop
// flag, so callers do not wait for the disk under it. The destructor sets the flag, joins the
// thread after its last write, and only then closes the file.
constexpr std::size_t kFlushBytes = 64 * 1024;
constexpr auto kFlushEvery = std::chrono::milliseconds(100);

std::FILE* openLog(const std::string& file, std::size_t& size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0640);
    if (fd < 0) return nullptr;
    struct stat info {};
    // The size starts at what the file already holds, so lines from an earlier run count towards
    // the cap.
    size = fstat(fd, &info) == 0 ? std::size_t(info.st_size) : 0;
    std::FILE* out = fdopen(fd, "a");
    if (!out) ::close(fd);
    return out;
}

}  // namespace

LogSink::LogSink(std::string file, std::size_t maxBytes, int keep)
    : file_(std::move(file)), maxBytes_(maxBytes), keep_(keep < 1 ? 1 : keep) {
    if (file_.empty()) {
        out_ = stderr;
    } else if (!(out_ = openLog(file_, size_))) {
        openError_ = "cannot open the log " + file_ + ": " + std::strerror(errno);
        return;
    }
    // Started last, so the thread finds the file and its size already set.
    flusher_ = std::thread([this] { flushLoop(); });
}

LogSink::~LogSink() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (flusher_.joinable()) flusher_.join();
    if (out_ && out_ != stderr) std::fclose(out_);
}

bool LogSink::ready(std::string& error) const {
    error = openError_;
    return out_ != nullptr;
}

void LogSink::write(const std::string& line) {
    bool full = false;
    {
        std::lock_guard lock(mutex_);
        pending_.append(line).push_back('\n');
        full = pending_.size() >= kFlushBytes;
    }
    if (full) wake_.notify_one();
}

void LogSink::flushLoop() {
    std::string text;
    for (;;) {
        bool last = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, kFlushEvery, [this] { return stopping_ || pending_.size() >= kFlushBytes; });
            text.swap(pending_);
            // Read under the same lock as the swap, so lines added before the stop are in this
            // last batch.
            last = stopping_;
        }
        if (!text.empty()) writeOut(text);
        text.clear();
        if (last) return;
    }
}

void LogSink::writeOut(const std::string& text) {
    std::lock_guard lock(writeMutex_);
    if (!out_) return;
    // An empty file is not rotated, so a batch above the cap is written whole. With a cap of 1000,
    // 900 + 200 rotates first.
    if (out_ != stderr && size_ > 0 && size_ + text.size() > maxBytes_) rotate();
    if (!out_) return;
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fflush(out_);
    size_ += text.size();
}

void LogSink::rotate() {
    std::fclose(out_);
    // Goes from the oldest down so no rename overwrites a file still to be moved: with keep_ 3, .2
    // replaces .3, then .1 becomes .2.
    for (int n = keep_ - 1; n >= 1; --n)
        std::rename((file_ + "." + std::to_string(n)).c_str(), (file_ + "." + std::to_string(n + 1)).c_str());
    std::rename(file_.c_str(), (file_ + ".1").c_str());
    out_ = openLog(file_, size_);
}

}  // namespace tessark::server
