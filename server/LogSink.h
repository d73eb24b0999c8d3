// Where the server program's log lines go: standard error (for a service manager's journal) or a file
// that rotates at a size cap, keeping a few old files. Lines are gathered in memory and written at most
// every 100 ms or 64 KiB, so a line costs a copy rather than a system call.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace tessark::server {

class LogSink {
  public:
    // Standard error when `file` is empty; otherwise `file`, renamed to file.1 (file.1 to file.2, ...,
    // up to `keep` old files) whenever it would pass `maxBytes`.
    LogSink(std::string file, std::size_t maxBytes, int keep);
    ~LogSink();  // writes what is left
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

    // False with `error` set when the file cannot be opened.
    bool ready(std::string& error) const;
    void write(const std::string& line);

  private:
    void flushLoop();
    void writeOut(const std::string& text);
    void rotate();

    const std::string file_;
    const std::size_t maxBytes_;
    const int keep_;
    std::FILE* out_ = nullptr;
    std::size_t size_ = 0;
    std::string openError_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;
    bool stopping_ = false;
    std::mutex writeMutex_;  // the file and its rotation
    std::thread flusher_;
};

}  // namespace tessark::server
