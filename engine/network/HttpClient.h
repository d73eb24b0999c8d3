// The asynchronous HTTP client: requests run on one worker thread (many at once), and each answer is
// handed to its callback on the main thread by the engine clock, in a later frame. A request whose owner
// has gone by then is dropped without a call.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tk {

struct HttpRequest {
    std::string url;                     // http or https; other schemes fail
    std::string method = "GET";          // "GET" or "POST"
    std::vector<std::string> headers{};  // "Name: value"
    std::string body{};                  // sent with POST
    // Bounds of this request alone; 0 takes the client's setting.
    int connectTimeout = 0;        // seconds
    std::size_t maxBodyBytes = 0;  // a longer answer fails ("answer too large")
};

struct HttpResponse {
    bool succeeded = false;  // an answer came and its status is 2xx
    long status = 0;         // 0 when no answer came
    std::string body;
    std::string error;  // why it did not succeed
};

class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;
    static constexpr int DEFAULT_CONNECT_TIMEOUT = 30;
    static constexpr int DEFAULT_READ_TIMEOUT = 60;
    static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = 16u << 20;

    // The one client, created on first use; its worker stops when the program ends.
    static HttpClient* getInstance();
    // Whether getInstance() has been called (the director asks, so that a reset starts no worker).
    static bool hasInstance();

    // Seconds; they apply to every request sent from now on.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const { return readTimeout_; }
    // A longer answer fails ("answer too large"); applies to requests sent from now on.
    void setMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }
    // Requests to `origin` ("http://name", no trailing slash) and below it go through the Unix socket at
    // `socketPath` (a server of this process's own); an empty path ends that. Applies to requests sent from
    // now on.
    void setUnixSocket(std::string origin, std::string socketPath);

    // Sends `request`; `callback` runs on the main thread when the answer (or the failure) is in.
    void send(HttpRequest request, Callback callback);
    // The same, but the callback is dropped when `owner` has expired by the time the answer is in.
    void send(HttpRequest request, Callback callback, std::weak_ptr<const void> owner);
    // Requests sent whose callbacks have neither run nor been dropped.
    std::size_t pendingCount() const;
    // Forgets every pending request: no callback of theirs will run (the director's reset calls it).
    void cancelAll();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

  private:
    HttpClient();
    struct Worker;
    struct Pending {
        Callback callback;
        std::weak_ptr<const void> owner;
        bool owned = false;
    };
    void enqueue(HttpRequest request, Pending pending);
    // Main thread, every frame while requests are pending: runs the callbacks of the answers that are in.
    void deliver();

    std::unique_ptr<Worker> worker_;
    std::vector<std::pair<unsigned long long, Pending>> pending_;  // main thread only
    unsigned long long nextId_ = 1;
    int connectTimeout_ = DEFAULT_CONNECT_TIMEOUT;
    int readTimeout_ = DEFAULT_READ_TIMEOUT;
    std::size_t maxBodyBytes_ = DEFAULT_MAX_BODY_BYTES;
    std::string socketOrigin_;
    std::string socketPath_;
};

}  // namespace tk
