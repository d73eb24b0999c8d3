// Accepting, waiting for whole requests in one epoll set, handing them to the workers, and the deadlines.
#include "server/ConnectionGate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "server/ClientAddress.h"

namespace tessark::server {

namespace {

// cpp-httplib serves a connection (its keep-alive requests, then closing it) in a private member that only
// its own accept loop calls. An explicit instantiation may name a private member, which gives this one
// accept loop the same entry.
using ServeSocket = bool (httplib::Server::*)(socket_t);
ServeSocket serveSocketMember();
template <ServeSocket Member>
struct ServeSocketAccess {
    friend ServeSocket serveSocketMember() { return Member; }
};
template struct ServeSocketAccess<&httplib::Server::process_and_close_socket>;

constexpr size_t kPeekBytes = 64 * 1024;
constexpr auto kTick = std::chrono::milliseconds(100);
thread_local int currentSocket = -1;

// The Content-Length of a request head, 0 when it has none.
size_t contentLength(const char* head, size_t size) {
    static const char kName[] = "\r\ncontent-length:";
    const char* end = head + size;
    const char* found = std::search(head, end, kName, kName + sizeof kName - 1, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    if (found == end) return 0;
    return size_t(std::strtoull(found + sizeof kName - 1, nullptr, 10));
}

}  // namespace

ConnectionGate::ConnectionGate(httplib::Server& http, int listenSocket, ConnectionLimits limits)
    : http_(http), listen_(listenSocket), limits_(std::move(limits)) {
    fcntl(listen_, F_SETFL, fcntl(listen_, F_GETFL) | O_NONBLOCK);
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = listen_;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, listen_, &event);
    event.data.fd = wake_;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    for (int i = 0; i < std::max(1, limits_.workers); ++i) workers_.emplace_back([this] { work(); });
    acceptor_ = std::thread([this] { acceptLoop(); });
}

ConnectionGate::~ConnectionGate() {
    stop();
    if (epoll_ >= 0) close(epoll_);
    if (wake_ >= 0) close(wake_);
}

void ConnectionGate::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t woken = write(wake_, &one, sizeof one);
    if (acceptor_.joinable()) acceptor_.join();
    {
        std::lock_guard lock(mutex_);
        for (const auto& [socket, waiting] : waiting_) close(socket);
        waiting_.clear();
        for (const auto& [socket, deadline] : active_) shutdown(socket, SHUT_RD);
    }
    ready_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    for (const Ready& ready : queue_) close(ready.socket);  // waiting their turn when the server stopped
    queue_.clear();
}

void ConnectionGate::acceptLoop() {
    epoll_event events[256];
    auto nextSweep = std::chrono::steady_clock::now() + kTick;
    for (;;) {
        const int count = epoll_wait(epoll_, events, 256, int(kTick.count()));
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        for (int i = 0; i < count; ++i) {
            const int socket = events[i].data.fd;
            if (socket == listen_) {
                acceptAll();
            } else if (socket != wake_) {
                bool closed = false;
                if (requestArrived(socket, closed)) {
                    handOver(socket);
                } else if (closed || (events[i].events & (EPOLLHUP | EPOLLERR))) {
                    closeWaiting(socket);
                }
            }
        }
        // Deadlines are kept to the tick: under steady traffic the loop wakes far more often than that.
        if (const auto now = std::chrono::steady_clock::now(); now >= nextSweep) {
            enforceDeadlines();
            nextSweep = now + kTick;
        }
    }
}

std::string ConnectionGate::keyOf(const sockaddr_storage& peer, std::string* address) {
    char text[INET6_ADDRSTRLEN] = "";
    if (peer.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
    else if (peer.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr, text, sizeof text);
    if (address) *address = text;
    return addressKey(text);
}

void ConnectionGate::acceptAll() {
    for (;;) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int socket = accept4(listen_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
        if (socket < 0) return;  // none left, or out of descriptors: the rest wait in the backlog
        std::string address;
        const std::string key = keyOf(peer, &address);
        // Trusted proxies are named by their exact addresses.
        const bool unlimited =
            std::find(limits_.unlimited.begin(), limits_.unlimited.end(), address) != limits_.unlimited.end();
        std::lock_guard lock(mutex_);
        int& held = perAddress_[key];
        if (open_ >= limits_.total || (!unlimited && held >= limits_.perAddress)) {
            if (held == 0) perAddress_.erase(key);
            close(socket);
            continue;
        }
        ++held;
        ++open_;
        int yes = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        waiting_[socket] = {key, unlimited, std::chrono::steady_clock::now() + limits_.headTimeout};
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
        event.data.fd = socket;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, socket, &event);
    }
}

bool ConnectionGate::requestArrived(int socket, bool& closed) {
    static thread_local std::vector<char> buffer(kPeekBytes);
    const ssize_t size = recv(socket, buffer.data(), buffer.size(), MSG_PEEK | MSG_DONTWAIT);
    if (size <= 0) {
        closed = size == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        return false;
    }
    const char* begin = buffer.data();
    static const char kEnd[] = "\r\n\r\n";
    const char* headEnd = std::search(begin, begin + size, kEnd, kEnd + 4);
    // A head larger than the library takes: it answers that itself.
    if (headEnd == begin + size) return size_t(size) >= CPPHTTPLIB_HEADER_MAX_LENGTH;
    const size_t head = size_t(headEnd - begin) + 4;
    const size_t body = contentLength(begin, head);
    // A large body is read by the worker, within the request's deadline.
    return head + body > kPeekBytes || head + body <= size_t(size);
}

void ConnectionGate::closeWaiting(int socket) {
    std::string key;
    {
        std::lock_guard lock(mutex_);
        const auto found = waiting_.find(socket);
        if (found == waiting_.end()) return;
        key = found->second.key;
        waiting_.erase(found);
    }
    epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
    close(socket);
    release(key);
}

void ConnectionGate::handOver(int socket) {
    epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
    {
        std::lock_guard lock(mutex_);
        const auto found = waiting_.find(socket);
        if (found == waiting_.end()) return;
        queue_.push_back({socket, found->second.key, found->second.unlimited});
        waiting_.erase(found);
    }
    ready_.notify_one();
}

void ConnectionGate::work() {
    const ServeSocket serve = serveSocketMember();
    // The first waiting request whose address (key) may take one more worker (a finishing worker looks again
    // itself, so a freed turn is never missed).
    auto eligible = [this] {
        return std::find_if(queue_.begin(), queue_.end(), [this](const Ready& ready) {
            const auto found = working_.find(ready.key);
            return ready.unlimited || found == working_.end() || found->second < limits_.perAddressWorking;
        });
    };
    for (;;) {
        Ready next;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return stopping_ || eligible() != queue_.end(); });
            const auto found = eligible();
            if (found == queue_.end()) return;
            next = std::move(*found);
            queue_.erase(found);
            ++working_[next.key];
            active_[next.socket] = std::chrono::steady_clock::now() + limits_.requestTimeout;
        }
        // The library closes the socket it serves; it is given a duplicate, so that this number stays
        // this connection's (no new one can take it) until its entry is gone.
        const int served = dup(next.socket);
        currentSocket = next.socket;
        if (served >= 0) (http_.*serve)(served);  // serves its requests, then closes `served`
        currentSocket = -1;
        {
            std::lock_guard lock(mutex_);
            active_.erase(next.socket);
            if (--working_[next.key] <= 0) working_.erase(next.key);
        }
        close(next.socket);
        release(next.key);
    }
}

void ConnectionGate::answered() {
    if (currentSocket < 0) return;
    std::lock_guard lock(mutex_);
    const auto found = active_.find(currentSocket);
    if (found != active_.end()) found->second = std::chrono::steady_clock::now() + limits_.requestTimeout;
}

void ConnectionGate::release(const std::string& key) {
    std::lock_guard lock(mutex_);
    --open_;
    if (--perAddress_[key] <= 0) perAddress_.erase(key);
}

void ConnectionGate::enforceDeadlines() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<int> late;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [socket, waiting] : waiting_)
            if (waiting.deadline <= now) late.push_back(socket);
        // The reading side only: an answer being written still goes out, then the connection ends.
        for (auto& [socket, deadline] : active_) {
            if (deadline > now) continue;
            shutdown(socket, SHUT_RD);
            deadline = std::chrono::steady_clock::time_point::max();
        }
    }
    for (int socket : late) closeWaiting(socket);
}

}  // namespace tessark::server
